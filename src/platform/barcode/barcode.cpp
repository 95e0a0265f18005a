#include "platform/barcode/barcode.h"

#include "platform/barcode/encoding.h"
#include "platform/barcode/render.h"
#include "platform/error.h"
#include "platform/forms/shapes.h"
#include "platform/mouse.h"
#include "platform/screen.h"

#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kTemplateWidthTwips = 1095;
constexpr double kMaxNarrowTwips = 1440;
constexpr int kScaleTwips = 1;
constexpr int kScaleInches = 5;
constexpr int kAutoSizeBoth = 3;

using barcode::detail::refuse;

void requireRange(int v, int low, int high, const char *name) {
  if (v < low || v > high)
    refuse(QStringLiteral("%1 must be %2 to %3, not %4").arg(QLatin1StringView(name)).arg(low).arg(high).arg(v));
}

bool sameSize(QSizeF a, QSizeF b) {
  return std::fabs(a.width() - b.width()) < 1e-9 && std::fabs(a.height() - b.height()) < 1e-9;
}

int nearest(double v) { return int(std::lround(v)); }

}  // namespace

BarCode::BarCode(QWidget *parent) : PlacedWidget(parent, kTemplateWidthTwips, 255) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  // Moves without a button held report too: the page shows what is under the pointer.
  setMouseTracking(true);
}

void BarCode::setBarCodeType(int v) {
  requireRange(v, 0, 18, "BarCodeType");
  const QSizeF before = sizeNow();
  type_ = v;
  symbol_ = encoded(type_, text_);
  fit(before);
}

void BarCode::setText(const QString &v) {
  if (v.size() > kMaxText) refuse(QStringLiteral("Text can hold at most %1 characters").arg(kMaxText));
  // Encoded before anything changes, so refused data leaves the last good symbol.
  std::optional<barcode::Symbol> symbol;
  if (!v.isEmpty()) symbol = barcode::encode(type_, v);
  const QSizeF before = sizeNow();
  text_ = v;
  symbol_ = std::move(symbol);
  fit(before);
}

void BarCode::setRatio(int v) {
  requireRange(v, 0, 2, "Ratio");
  const QSizeF before = sizeNow();
  ratio_ = v;
  fit(before);
}

void BarCode::setRotation(int v) {
  requireRange(v, 0, 3, "Rotation");
  const QSizeF before = sizeNow();
  rotation_ = v;
  fit(before);
}

float BarCode::scaleNarrowBarWidth() const {
  return float(scaleMode_ == kScaleInches ? narrowTwips_ / 1440.0 : narrowTwips_);
}

void BarCode::setScaleNarrowBarWidth(float v) {
  const double twips = scaleMode_ == kScaleInches ? double(v) * 1440.0 : double(v);
  if (!(twips > 0 && twips <= kMaxNarrowTwips))
    refuse(QStringLiteral("ScaleNarrowBarWidth must be more than 0 and at most one inch"));
  const QSizeF before = sizeNow();
  narrowTwips_ = twips;
  fit(before);
}

void BarCode::setScaleMode(int v) {
  if (v != kScaleTwips && v != kScaleInches) refuse(QStringLiteral("ScaleMode must be 1 (twips) or 5 (inches)"));
  scaleMode_ = v;
}

void BarCode::setAutoSize(int v) {
  requireRange(v, 0, 3, "AutoSize");
  const QSizeF before = sizeNow();
  autoSize_ = v;
  fit(before);
}

void BarCode::setForeColor(int32_t v) {
  foreColor_ = v;
  update();
}

double BarCode::symbolLengthTwips() const {
  return symbol_ ? barcode::nominalExtent(*symbol_, ratio_, narrowTwips_, barHeightTwips_).along : 0;
}

std::optional<barcode::Symbol> BarCode::encoded(int type, const QString &text) const {
  if (text.isEmpty()) return std::nullopt;
  try {
    return barcode::encode(type, text);
  } catch (const RuntimeError &) {
    return std::nullopt;
  }
}

QSizeF BarCode::wantedTwips() const {
  double along = alongTwips_, across = barHeightTwips_;
  if (autoSize_ == kAutoSizeBoth && symbol_) {
    const barcode::Extent e = barcode::nominalExtent(*symbol_, ratio_, narrowTwips_, barHeightTwips_);
    along = e.along;
    across = e.across;
  }
  return upright() ? QSizeF(across, along) : QSizeF(along, across);
}

void BarCode::fit(QSizeF before) {
  update();
  if (autoSize_ != kAutoSizeBoth) return;
  const QSizeF wanted = wantedTwips();
  // What the control chose becomes its own: the bar height the box shows (Postnet's within
  // its range) and the length it keeps when no symbol sets one.
  alongTwips_ = upright() ? wanted.height() : wanted.width();
  barHeightTwips_ = upright() ? wanted.width() : wanted.height();
  const QSizeF inches = wanted / 1440.0;
  setSizeInches(inches.width(), inches.height());
  if (!sameSize(inches, before)) emit Resized();
}

void BarCode::sizeAsked(double width, double height) {
  alongTwips_ = (upright() ? height : width) * 1440.0;
  barHeightTwips_ = (upright() ? width : height) * 1440.0;
  if (autoSize_ != kAutoSizeBoth) {
    setSizeInches(width, height);
    update();
    return;
  }
  fit(QSizeF(width, height));
}

void BarCode::setPrinterHDC(QPainter *dc) {
  if (!dc || !dc->device() || !symbol_) return;
  const double dpiX = dc->device()->logicalDpiX(), dpiY = dc->device()->logicalDpiY();
  // The symbol starts at the dot holding the box's corner and keeps within the box's length
  // and bar height in whole dots.
  const double left = printerLeft_ * dpiX / 1440.0, top = printerTop_ * dpiY / 1440.0;
  const QPoint origin(int(std::floor(left + 1e-6)), int(std::floor(top + 1e-6)));
  const int boxWidth = std::max(1, int(std::floor(widthInches() * dpiX + 1e-6)));
  const int boxHeight = std::max(1, int(std::floor(heightInches() * dpiY + 1e-6)));
  const barcode::Dots dots =
      barcode::printDots(*symbol_, ratio_, narrowTwips_, barHeightTwips_, upright() ? boxHeight : boxWidth,
                         upright() ? boxWidth : boxHeight, upright() ? dpiY : dpiX, upright() ? dpiX : dpiY);
  dc->save();
  dc->setRenderHint(QPainter::Antialiasing, false);
  barcode::paintDots(*dc, dots, origin, rotation_, bgrColor(foreColor_));
  dc->restore();
}

void BarCode::paintEvent(QPaintEvent *) {
  if (!symbol_) return;
  QPainter p(this);
  const double dpiX = 1440.0 / twipsPerPixelX(), dpiY = 1440.0 / twipsPerPixelY();
  const barcode::Dots dots =
      barcode::screenDots(*symbol_, ratio_, narrowTwips_, barHeightTwips_, upright() ? width() : height(),
                          upright() ? dpiY : dpiX, upright() ? dpiX : dpiY);
  barcode::paintDots(p, dots, QPoint(0, 0), rotation_, bgrColor(foreColor_));
}

void BarCode::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) leftPressed_ = true;
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseDown(m.button, m.shift, m.x, m.y);
}

void BarCode::mouseMoveEvent(QMouseEvent *e) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseMove(m.button, m.shift, m.x, m.y);
}

void BarCode::mouseReleaseEvent(QMouseEvent *e) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseUp(m.button, m.shift, m.x, m.y);
  if (e->button() != Qt::LeftButton) return;
  const bool click = leftPressed_ && rect().contains(e->position().toPoint());
  leftPressed_ = false;
  if (click) emit Click();
}

}  // namespace platform
