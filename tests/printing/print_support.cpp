/*
 * Renders a PDF to page images with pdftoppm, reads its page data with pdfinfo, and measures ink,
 * colours and dark runs in the images. Both tools are started by name and must be on the search
 * path; without them the results are an empty list and a default PdfInfo.
 */
#include "print_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// One channel below 200 is enough, so strong yellow counts as ink while pale grey from smoothed
// edges does not.
bool inked(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }
}  // namespace

// Reads scan lines as 32-bit pixels, the format rasterize delivers. The edges are inclusive, and
// an area without ink gives a null rectangle.
QRect inkBox(const QImage &page, const QRect &area) {
  const QRect a = area.intersected(page.rect());
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    for (int x = a.left(); x <= a.right(); ++x) {
      if (!inked(row[x])) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (left == INT_MAX) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect inkBox(const QImage &page) { return inkBox(page, page.rect()); }

int countColour(const QImage &page, const QRect &area, QRgb colour) {
  const QRect a = area.intersected(page.rect());
  int n = 0;
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if ((page.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

QList<QImage> rasterize(const QString &pdf, int dpi) {
  QTemporaryDir dir;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                                       dir.filePath(QStringLiteral("page"))});
  p.waitForFinished(120000);
  // Letter at 600 dpi is 5100 x 6600 pixels of 4 bytes. The limit is in megabytes and holds for
  // the whole process.
  QImageReader::setAllocationLimit(1024);  // a Letter page at 600 dpi is 134 MB
  QList<QImage> pages;
  const QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
  for (const QString &f : files) pages << QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32);
  return pages;
}

PdfInfo pdfInfo(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(60000);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  PdfInfo info;
  const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
  if (size.hasMatch()) info.pointSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return info;
}

// Lengths of dark stretches from x0 to x1 inclusive: light, three dark, light, one dark gives 3,
// 1. The line must lie inside the page.
QList<int> darkRuns(const QImage &page, int y, int x0, int x1) {
  QList<int> runs;
  int run = 0;
  for (int x = x0; x <= x1; ++x) {
    if (qGray(page.pixel(x, y)) < 128) {
      ++run;
    } else if (run) {
      runs << run;
      run = 0;
    }
  }
  // A run that reaches x1 has no light pixel after it to close it.
  if (run) runs << run;
  return runs;
}
