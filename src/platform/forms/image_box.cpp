#include "platform/forms/image_box.h"

#include "platform/mouse.h"
#include "platform/screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

ImageBox::ImageBox(QWidget *parent) : PlacedWidget(parent, 0, 0) { setMouseTracking(true); }

void ImageBox::setPicture(const QImage &image) {
  picture_ = image;
  update();
}

void ImageBox::setStretch(bool s) {
  stretch_ = s;
  update();
}

void ImageBox::paintEvent(QPaintEvent *) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretch_)
    p.drawImage(QRectF(rect()), picture_);
  else
    p.drawImage(0, 0, picture_);
}

void ImageBox::emitMouse(QMouseEvent *e, void (ImageBox::*signal)(int, int, float, float)) {
  const MouseArgs m = mouseArgs(e, twipsPerPixelX(), twipsPerPixelY());
  emit(this->*signal)(m.button, m.shift, m.x, m.y);
  e->accept();
}

void ImageBox::mousePressEvent(QMouseEvent *e) { emitMouse(e, &ImageBox::MouseDown); }
void ImageBox::mouseMoveEvent(QMouseEvent *e) { emitMouse(e, &ImageBox::MouseMove); }
void ImageBox::mouseReleaseEvent(QMouseEvent *e) { emitMouse(e, &ImageBox::MouseUp); }

}  // namespace platform
