#pragma once

#include "platform/screen.h"

namespace platform {
class Ui;
}

// One sizing handle: a small black box on the page surface that reports a press. Its place
// is inches of its own: the stretch routines compute from it.
class HandleBox : public platform::PlacedWidget {
  Q_OBJECT
 public:
  HandleBox(int index, platform::Ui &ui, QWidget *parent);

  int index() const { return index_; }
  void setBackColor(int32_t bgr);
  int32_t backColor() const { return back_; }

 signals:
  void MouseDown(int index, int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;

 private:
  int index_;
  platform::Ui &ui_;
  int32_t back_ = 0;
};

// The run time's mouse-pointer numbers the handles use.
inline constexpr int PointerSizeAll = 5;
inline constexpr int PointerSizeNESW = 6;
inline constexpr int PointerSizeNS = 7;
inline constexpr int PointerSizeNWSE = 8;
inline constexpr int PointerSizeWE = 9;
Qt::CursorShape cursor_for_pointer(int pointer);
