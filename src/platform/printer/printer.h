#pragma once

#include "platform/forms/shapes.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <cstdint>

class QPaintDevice;
class QPrinter;

namespace platform {

// The printer object of the forms run time. Positions are in the scale mode's units (1 twips,
// 2 points, 3 device dots, 5 inches, 6 millimetres, 7 centimetres) from the paper's top-left
// corner. A document begins with the first drawing (a Print of a blank is the usual way) and
// lasts until EndDoc, which hands it to the device, or KillDoc, which discards it: a killed
// document leaves nothing behind, and ending it afterwards does nothing.
//
// Widths of lines and borders (DrawWidth) are screen pixels of 15 twips (1/96 inch), so that
// what the page draws one pixel wide prints 1/96 inch wide on any printer.
class Printer {
 public:
  Printer();
  // Implementations kill an open document in their own destructor, while their device lives.
  virtual ~Printer();
  Printer(const Printer &) = delete;
  Printer &operator=(const Printer &) = delete;

  int ScaleMode = 1;
  int Copies = 1;  // taken when a document begins
  int DrawWidth = 1;
  int FillStyle = 1;  // 0 solid, 1 transparent
  int32_t FillColor = 0;
  int32_t ForeColor = 0;
  double CurrentX = 0;
  double CurrentY = 0;
  QFont Font;

  // Draws `text` at (CurrentX, CurrentY) and moves to the start of the next line.
  void Print(const QString &text);
  void Line(double x1, double y1, double x2, double y2, int32_t color);
  // A box with corners (x1, y1) and (x2, y2): its border in `color`, its inside filled as
  // FillStyle and FillColor say, or all of it in `color` when `filled`.
  void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled = false);
  // An ellipse centred at (x, y): `radius` is the longer half-axis; `aspect` is height / width.
  // Its outline in `color`, its inside filled as FillStyle and FillColor say.
  void Circle(double x, double y, double radius, int32_t color, double aspect = 1.0);
  void PaintPicture(const QImage &picture, double x, double y, double width, double height);
  // A shape drawn as the shape control draws it on the page, its border 15 twips per pixel.
  void Shape(const ShapeStyle &style, double left, double top, double width, double height);

  // The device context: a painter on the current page in whole device dots from the paper's
  // corner, for controls that draw themselves. Begins the document if none is open.
  QPainter *hDC();
  void NewPage();
  void EndDoc();
  void KillDoc();
  bool documentOpen() const { return open_; }

  // The paper the next documents are laid out on, in inches.
  virtual void setPaperSize(const QSizeF &inches) = 0;
  virtual QSizeF paperSize() const = 0;
  // The Qt printer the print dialog sets up; none for devices that have no dialog.
  virtual QPrinter *dialogPrinter() { return nullptr; }
  // A print run begins (after the print dialog): documents are counted from one again.
  // False when the user does not want the run (nothing was changed).
  virtual bool startRun() { return true; }

  // Device dots per unit of the current scale mode.
  double dotsX(double v) const;
  double dotsY(double v) const;

 protected:
  // Opens a document and returns the device of its first page.
  virtual QPaintDevice *beginDocument() = 0;
  // The painter is active on the current page; it moves to a fresh page (ending and beginning
  // it again on another device if the device needs that).
  virtual void nextPage(QPainter &painter) = 0;
  // The painter has ended; the document goes to its device.
  virtual void endDocument() = 0;
  // The painter has ended; the document is thrown away.
  virtual void killDocument() = 0;

 private:
  QPainter &page();
  double unitsPerInch() const;
  double penDots(int width) const;

  QPainter painter_;
  bool open_ = false;
};

}  // namespace platform
