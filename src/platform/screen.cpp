#include "platform/screen.h"

#include "platform/error.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {
double twipsPerPixel(bool horizontal) {
  const QScreen *s = QGuiApplication::primaryScreen();
  const double dpi = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Far beyond any page (about 1000 inches), yet well inside the window system's range.
constexpr double kFarInches = 1000;

void requirePlace(double inches) {
  if (!(std::fabs(inches) <= kFarInches))
    throw RuntimeError(err::InvalidProperty, QStringLiteral("Invalid property value"));
}

void requireSize(double inches) {
  if (!(inches >= 0 && inches <= kFarInches))
    throw RuntimeError(err::InvalidProperty, QStringLiteral("Invalid property value"));
}

int pixels(double inches, double twipsPerPixel) { return int(std::lround(inches * 1440.0 / twipsPerPixel)); }
}  // namespace

double screenTwipsPerPixelX() { return twipsPerPixel(true); }
double screenTwipsPerPixelY() { return twipsPerPixel(false); }

PlacedWidget::PlacedWidget(QWidget *parent, double widthTwips, double heightTwips)
    : QWidget(parent),
      place_{0, 0, widthTwips / 1440.0, heightTwips / 1440.0},
      tppX_(screenTwipsPerPixelX()),
      tppY_(screenTwipsPerPixelY()) {
  place();
}

void PlacedWidget::setLeftInches(double v) {
  requirePlace(v);
  place_.left = v;
  place();
}

void PlacedWidget::setTopInches(double v) {
  requirePlace(v);
  place_.top = v;
  place();
}

void PlacedWidget::setWidthInches(double v) {
  requireSize(v);
  sizeAsked(v, place_.height);
}

void PlacedWidget::setHeightInches(double v) {
  requireSize(v);
  sizeAsked(place_.width, v);
}

void PlacedWidget::setPlacement(const Placement &p) {
  requirePlace(p.left);
  requirePlace(p.top);
  requireSize(p.width);
  requireSize(p.height);
  place_.left = p.left;
  place_.top = p.top;
  place();
  sizeAsked(p.width, p.height);
}

void PlacedWidget::setTwipsPerPixel(double x, double y) {
  tppX_ = x;
  tppY_ = y;
  place();
  update();
}

QRect PlacedWidget::pixelRect(const Placement &p) const {
  return QRect(pixels(p.left, tppX_), pixels(p.top, tppY_), pixels(p.width, tppX_), pixels(p.height, tppY_));
}

void PlacedWidget::sizeAsked(double width, double height) { setSizeInches(width, height); }

void PlacedWidget::setSizeInches(double width, double height) {
  place_.width = width;
  place_.height = height;
  place();
}

void PlacedWidget::place() {
  const QRect r = pixelRect(place_);
  if (r != geometry()) setGeometry(r);
}

}  // namespace platform
