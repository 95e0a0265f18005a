#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>

// The bounding box of the pixels in `area` that are not white (every channel below 200);
// empty when there are none.
QRect inkBox(const QImage &page, const QRect &area);
QRect inkBox(const QImage &page);
// The pixels in `area` of exactly this colour.
int countColour(const QImage &page, const QRect &area, QRgb colour);

// A PDF file's pages drawn by poppler at `dpi`, in order; none if it cannot be read.
QList<QImage> rasterize(const QString &pdf, int dpi);
// The size of a PDF file's first page in points, and its page count (pdfinfo).
struct PdfInfo {
  int pages = 0;
  QSizeF pointSize;
};
PdfInfo pdfInfo(const QString &pdf);

// The widths in dots of the dark runs along row `y` from x0 to x1.
QList<int> darkRuns(const QImage &page, int y, int x0, int x1);
