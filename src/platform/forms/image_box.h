#pragma once

#include "platform/screen.h"

#include <QImage>

namespace platform {

// The image control: shows a picture, stretched to its own size or at the picture's size.
// Its place and size are inches of its own (PlacedWidget). Reports the mouse with x and y in
// twips from its corner.
class ImageBox : public PlacedWidget {
  Q_OBJECT
  Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
  Q_PROPERTY(QString Tag READ tag WRITE setTag)
 public:
  explicit ImageBox(QWidget *parent = nullptr);

  const QImage &picture() const { return picture_; }
  void setPicture(const QImage &image);
  bool stretch() const { return stretch_; }
  void setStretch(bool s);
  const QString &tag() const { return tag_; }
  void setTag(const QString &t) { tag_ = t; }

 signals:
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  void emitMouse(QMouseEvent *e, void (ImageBox::*signal)(int, int, float, float));
  QImage picture_;
  bool stretch_ = false;
  QString tag_;
};

}  // namespace platform
