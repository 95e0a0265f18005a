#include "platform/controls/xlabel.h"

#include "platform/controls/textpaint.h"
#include "platform/mouse.h"
#include "platform/screen.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {
constexpr double kTemplateWidthTwips = 1965;
constexpr double kTemplateHeightTwips = 285;

Qt::Alignment alignmentFlags(int h, int v) {
  Qt::Alignment a = h == 1 ? Qt::AlignHCenter : h == 2 ? Qt::AlignRight : Qt::AlignLeft;
  a |= v == 1 ? Qt::AlignVCenter : v == 2 ? Qt::AlignBottom : Qt::AlignTop;
  return a;
}
}  // namespace

XLabel::XLabel(QWidget *parent)
    : PlacedWidget(parent, kTemplateWidthTwips, kTemplateHeightTwips), fontName_(QFont().family()) {
  // Moves without a button held report too: the page shows what is under the pointer.
  setMouseTracking(true);
}

void XLabel::setCaption(const QString &v) {
  caption_ = v;
  update();
}
void XLabel::setFontName(const QString &v) {
  fontName_ = v;
  update();
}
void XLabel::setFontSize(float v) {
  fontSize_ = v;
  update();
}
void XLabel::setFontBold(bool v) {
  bold_ = v;
  update();
}
void XLabel::setFontItalic(bool v) {
  italic_ = v;
  update();
}
void XLabel::setFontUnderline(bool v) {
  underline_ = v;
  update();
}
void XLabel::setFontStrikethru(bool v) {
  strikethru_ = v;
  update();
}
void XLabel::setForeColor(int32_t v) {
  foreColor_ = v;
  update();
}
void XLabel::setBackColor(int32_t v) {
  backColor_ = v;
  update();
}
void XLabel::setAngle(float v) {
  angle_ = v;
  update();
}
void XLabel::setAlignmentH(int v) {
  alignH_ = v;
  update();
}
void XLabel::setAlignmentV(int v) {
  alignV_ = v;
  update();
}
void XLabel::setBorderStyle(int v) {
  borderStyle_ = v;
  update();
}
void XLabel::setBackStyle(int v) {
  backStyle_ = v;
  update();
}

QFont XLabel::captionFont() const { return makeFont(fontName_, fontSize_, bold_, italic_, underline_, strikethru_); }

void XLabel::draw(QPainter &p, const QRectF &rect) const {
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  if (backStyle_ == 1) p.fillRect(rect, bgrColor(backColor_));
  drawRotatedText(p, rect, caption_, captionFont(), bgrColor(foreColor_), angle_, alignmentFlags(alignH_, alignV_));
  if (borderStyle_ == 1) {
    QPen pen(Qt::black, 0);  // cosmetic: one device pixel on every device
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the whole line falls inside the clip.
    p.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  p.restore();
}

void XLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  draw(p, QRectF(rect()));
}

void XLabel::mousePressEvent(QMouseEvent *e) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseDown(m.button, m.shift, m.x, m.y);
}

void XLabel::mouseMoveEvent(QMouseEvent *e) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseMove(m.button, m.shift, m.x, m.y);
}

void XLabel::mouseReleaseEvent(QMouseEvent *e) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit MouseUp(m.button, m.shift, m.x, m.y);
}

QSizeF XLabel::textSizeTwips(const QFont &font, const QString &text) {
  // A scratch device of one dot per twip: its metrics are the font's own at that size, the
  // same on every screen, and no widget's font is set to measure.
  static const QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(1440 / 0.0254));
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    return img;
  }();
  const QFontMetricsF fm(font, &device);
  return fm.boundingRect(QRectF(), Qt::TextExpandTabs, text).size();
}

}  // namespace platform
