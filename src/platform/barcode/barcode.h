#pragma once

#include "platform/barcode/symbol.h"
#include "platform/screen.h"

#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace platform {

// The barcode control: encodes `Text` as symbology `BarCodeType` and draws the symbol, on
// itself and on any painter's device (setPrinterHDC), through one drawing routine.
//
// Sizes: the narrow-bar width is kept in twips (ScaleNarrowBarWidth reads and writes it in
// the control's own scale: ScaleMode 1 twips, 5 inches). The control's place and size are
// inches of its own (PlacedWidget), never read back from pixels.
//
// Self-sizing (AutoSize 3): the extent along the bars' run is the symbol's nominal length:
// its modules, quiet zones included, times the narrow width (a wide element the ratio's
// narrow widths); the extent across the bars is the bar height (255 twips to begin with),
// which is whatever the system last set (Postnet: kept within its published range, which the
// box follows). Rotations 1 and 3 swap the two. A size set by the system sets the bar height
// from the new extent across the bars and snaps the extent along them back to the symbol.
// `Resized` is raised once each time the control changes its own size, and not when a size
// set by the system is the size the control wants. Other AutoSize values leave the size to
// the system. With no symbol the extent along the run stays as the system last set it.
//
// Drawing: on the screen every bar edge lies at the pixel nearest its nominal place, so the
// symbol fills its box at any pixels per narrow bar; on a printer (setPrinterHDC) the symbol
// starts at PrinterLeft and stays within its nominal length, on whole dots (render.h). No
// caption is drawn, so the guard bars of UPC and EAN are as long as the others.
//
// Refused data: setting Text to data the current type cannot encode raises the run-time
// error (380) and leaves Text and the symbol as they were. Empty Text shows no symbol. When a
// change of BarCodeType leaves Text that the new type cannot encode, nothing is raised and no
// symbol is shown (nothing is drawn, ChecksumString is empty, the size stays) until Text or
// BarCodeType make a valid pair again; a wrong symbol is never drawn.
//
// Mouse events report the button (1 left, 2 right, 4 middle), the shift state (1 Shift,
// 2 Ctrl, 4 Alt) and the position in twips from the control's top-left corner; a move is
// reported with no button held too. Click follows
// a press and release of the left button over the control.
class BarCode : public PlacedWidget {
  Q_OBJECT
  Q_PROPERTY(int BarCodeType READ barCodeType WRITE setBarCodeType)
  Q_PROPERTY(QString Text READ text WRITE setText)
  Q_PROPERTY(int Ratio READ ratio WRITE setRatio)
  Q_PROPERTY(int Rotation READ rotation WRITE setRotation)
  Q_PROPERTY(float ScaleNarrowBarWidth READ scaleNarrowBarWidth WRITE setScaleNarrowBarWidth)
  Q_PROPERTY(int ScaleMode READ scaleMode WRITE setScaleMode)
  Q_PROPERTY(int AutoSize READ autoSize WRITE setAutoSize)
  Q_PROPERTY(QString ChecksumString READ checksumString)
  Q_PROPERTY(int32_t ForeColor READ foreColor WRITE setForeColor)
  Q_PROPERTY(float PrinterTop READ printerTop WRITE setPrinterTop)
  Q_PROPERTY(float PrinterLeft READ printerLeft WRITE setPrinterLeft)
  Q_PROPERTY(QString Tag READ tag WRITE setTag)

 public:
  static constexpr qsizetype kMaxText = 60;

  // Starts with the barcode template's settings: Code 3 of 9, no data, ratio 2:1, narrow bar
  // 30 twips, bar height 255 twips, self-sizing, black on white, 1095 x 255 twips.
  explicit BarCode(QWidget *parent = nullptr);

  // The setters raise platform::RuntimeError 380 for a value out of range (and setText for
  // data the type cannot encode), changing nothing.
  int barCodeType() const { return type_; }
  void setBarCodeType(int v);
  const QString &text() const { return text_; }
  void setText(const QString &v);
  int ratio() const { return ratio_; }
  void setRatio(int v);
  int rotation() const { return rotation_; }
  void setRotation(int v);
  float scaleNarrowBarWidth() const;
  void setScaleNarrowBarWidth(float v);
  int scaleMode() const { return scaleMode_; }
  void setScaleMode(int v);
  int autoSize() const { return autoSize_; }
  void setAutoSize(int v);
  QString checksumString() const { return symbol_ ? symbol_->checksum : QString(); }
  int32_t foreColor() const { return foreColor_; }
  void setForeColor(int32_t v);
  float printerTop() const { return printerTop_; }
  void setPrinterTop(float v) { printerTop_ = v; }
  float printerLeft() const { return printerLeft_; }
  void setPrinterLeft(float v) { printerLeft_ = v; }
  const QString &tag() const { return tag_; }
  void setTag(const QString &v) { tag_ = v; }

  // Setting PrinterHDC: draws the symbol on `dc`'s device at (PrinterLeft, PrinterTop) twips,
  // 1440 twips to the device's logical inch, within the control's box from there.
  void setPrinterHDC(QPainter *dc);

  // The bar height in twips: the extent across the bars.
  double barHeightTwips() const { return barHeightTwips_; }
  // The symbol's nominal length in twips, quiet zones included; 0 with no symbol.
  double symbolLengthTwips() const;

 signals:
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void Click();
  void Resized();

 protected:
  void paintEvent(QPaintEvent *) override;
  void sizeAsked(double width, double height) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  bool upright() const { return rotation_ == 1 || rotation_ == 3; }
  std::optional<barcode::Symbol> encoded(int type, const QString &text) const;
  // The size the control wants, in twips: (along, across) turned by the rotation.
  QSizeF wantedTwips() const;
  // Takes the wanted size; raises Resized when it differs from `before` (inches).
  void fit(QSizeF before);
  QSizeF sizeNow() const { return {widthInches(), heightInches()}; }

  int type_ = barcode::Code39;
  QString text_;
  int ratio_ = 2;
  int rotation_ = 0;
  double narrowTwips_ = 30;
  int scaleMode_ = 1;
  int autoSize_ = 3;
  int32_t foreColor_ = 0x000000;
  float printerTop_ = 0;
  float printerLeft_ = 0;
  QString tag_;
  double barHeightTwips_ = 255;
  double alongTwips_ = 1095;  // the extent along the run when the symbol does not set it
  std::optional<barcode::Symbol> symbol_;
  bool leftPressed_ = false;
};

}  // namespace platform
