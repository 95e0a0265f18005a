#include "platform/printer/printer.h"

#include "platform/error.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>

namespace platform {

namespace {
// What the page draws one pixel wide: 1/96 inch.
constexpr double kScreenDpi = 96.0;
}  // namespace

Printer::Printer() = default;

Printer::~Printer() {
  if (painter_.isActive()) painter_.end();
}

double Printer::unitsPerInch() const {
  switch (ScaleMode) {
    case 1:
      return 1440.0;
    case 2:
      return 72.0;
    case 5:
      return 1.0;
    case 6:
      return 25.4;
    case 7:
      return 2.54;
    case 3:
      return 0;  // device dots
    default:
      throw RuntimeError(err::InvalidProperty, QStringLiteral("Invalid property value"));
  }
}

double Printer::dotsX(double v) const {
  const double u = unitsPerInch();
  return u == 0 ? v : v * painter_.device()->logicalDpiX() / u;
}

double Printer::dotsY(double v) const {
  const double u = unitsPerInch();
  return u == 0 ? v : v * painter_.device()->logicalDpiY() / u;
}

double Printer::penDots(int width) const { return std::max(1, width) * painter_.device()->logicalDpiX() / kScreenDpi; }

QPainter &Printer::page() {
  if (!open_) {
    QPaintDevice *device = beginDocument();
    if (!device || !painter_.begin(device)) {
      if (device) killDocument();
      throw RuntimeError(482, QStringLiteral("Printer error"));
    }
    open_ = true;
  }
  return painter_;
}

QPainter *Printer::hDC() {
  QPainter &p = page();
  p.resetTransform();
  return &p;
}

void Printer::Print(const QString &text) {
  QPainter &p = page();
  p.save();
  p.resetTransform();
  p.setFont(Font);
  p.setPen(bgrColor(ForeColor));
  const QFontMetricsF fm(Font, p.device());
  const double x = dotsX(CurrentX), y = dotsY(CurrentY);
  p.drawText(QPointF(x, y + fm.ascent()), text);
  p.restore();
  CurrentX = 0;
  const double u = unitsPerInch();
  const double lineUnits = u == 0 ? fm.height() : fm.height() * u / p.device()->logicalDpiY();
  CurrentY += lineUnits;
}

void Printer::Line(double x1, double y1, double x2, double y2, int32_t color) {
  QPainter &p = page();
  const QPointF a(dotsX(x1), dotsY(y1)), b(dotsX(x2), dotsY(y2));
  p.save();
  p.resetTransform();
  // The page's own line drawing, at 1/96 inch per pixel of width.
  const double k = p.device()->logicalDpiX() / kScreenDpi;
  p.scale(k, k);
  paintLine(p, a / k, b / k, DrawWidth, color);
  p.restore();
}

void Printer::Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
  QPainter &p = page();
  const QRectF r = QRectF(QPointF(dotsX(x1), dotsY(y1)), QPointF(dotsX(x2), dotsY(y2))).normalized();
  p.save();
  p.resetTransform();
  if (filled) {
    p.fillRect(r, bgrColor(color));
  } else {
    p.setPen(QPen(bgrColor(color), penDots(DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(FillStyle == 0 ? QBrush(bgrColor(FillColor)) : Qt::NoBrush);
    p.drawRect(r);
  }
  p.restore();
}

void Printer::Circle(double x, double y, double radius, int32_t color, double aspect) {
  QPainter &p = page();
  double rx = radius, ry = radius;
  if (aspect > 1)
    rx = radius / aspect;
  else
    ry = radius * aspect;
  const QPointF c(dotsX(x), dotsY(y));
  p.save();
  p.resetTransform();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(bgrColor(color), penDots(DrawWidth)));
  p.setBrush(FillStyle == 0 ? QBrush(bgrColor(FillColor)) : Qt::NoBrush);
  p.drawEllipse(c, dotsX(rx), dotsY(ry));
  p.restore();
}

void Printer::PaintPicture(const QImage &picture, double x, double y, double width, double height) {
  QPainter &p = page();
  if (picture.isNull()) return;
  p.save();
  p.resetTransform();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(dotsX(x), dotsY(y), dotsX(width), dotsY(height)), picture);
  p.restore();
}

void Printer::Shape(const ShapeStyle &style, double left, double top, double width, double height) {
  QPainter &p = page();
  const QRectF r(dotsX(left), dotsY(top), dotsX(width), dotsY(height));
  p.save();
  p.resetTransform();
  const double kx = p.device()->logicalDpiX() / kScreenDpi, ky = p.device()->logicalDpiY() / kScreenDpi;
  p.scale(kx, ky);
  paintShape(p, QRectF(r.x() / kx, r.y() / ky, r.width() / kx, r.height() / ky), style);
  p.restore();
}

void Printer::NewPage() {
  if (!open_) {
    page();
    return;
  }
  nextPage(painter_);
  CurrentX = CurrentY = 0;
}

void Printer::EndDoc() {
  if (!open_) return;
  open_ = false;
  painter_.end();
  CurrentX = CurrentY = 0;
  endDocument();
}

void Printer::KillDoc() {
  if (!open_) return;
  open_ = false;
  painter_.end();
  CurrentX = CurrentY = 0;
  killDocument();
}

}  // namespace platform
