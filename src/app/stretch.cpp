// Stretching the selection by its handles: pictures, texts and shapes follow their handles,
// barcodes move one edge, lines move one end. Called from mouse moves, so nothing here ever
// raises a message box.
#include "app/handles.h"
#include "app/page_mouse.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/image_box.h"
#include "shared/grid.h"

#include <array>

namespace {
constexpr double d = 0.025;
}

QPointF wysiwyg::snapped(float x, float y) const {
  return QPointF(snap_to_grid(twips16(x), dg.grid_x) / 1440.0, snap_to_grid(twips16(y), dg.grid_y) / 1440.0);
}

// Moves the dragged corner's handles to (X, Y) and gives the rectangle they now mark; false
// when the move would make the rectangle empty. `first` is 1 (handles 1, 2, 4, 5) or 9.
bool wysiwyg::stretch_handles(int first, int handle, QPointF p, QRectF &rect) {
  const int tl = first, bl = first + 1, tr = first == 1 ? 4 : first + 2, br = first == 1 ? 5 : first + 3;
  const auto left = [this](int h) { return objLeft(Handles[h]); };
  const auto top = [this](int h) { return objTop(Handles[h]); };
  const double hx = p.x() - d, hy = p.y() - d;
  if (handle == tl && (hx >= left(tr) || hy >= top(bl))) return false;
  if (handle == tr && (hx <= left(tl) || hy >= top(br))) return false;
  if (handle == bl && (hy <= top(tl) || hx >= left(br))) return false;
  if (handle == br && (hy <= top(tr) || hx <= left(bl))) return false;
  const bool topEdge = handle == tl || handle == tr;
  const bool leftEdge = handle == tl || handle == bl;
  const std::array<int, 2> horizontal = topEdge ? std::array{tl, tr} : std::array{bl, br};
  const std::array<int, 2> vertical = leftEdge ? std::array{tl, bl} : std::array{tr, br};
  for (int h : horizontal) setObjTop(Handles[h], hy);
  for (int h : vertical) setObjLeft(Handles[h], hx);
  rect = QRectF(left(tl) + d, top(tl) + d, left(tr) - left(tl), top(bl) - top(tl));
  return true;
}

void wysiwyg::stretch_widget(QWidget &w, int handle, float x, float y, double topShift, double heightGrow) {
  QRectF r;
  if (!stretch_handles(1, handle, snapped(x, y), r)) return;
  setObjTop(w, r.top() + topShift);
  setObjLeft(w, r.left());
  setObjWidth(w, r.width());
  setObjHeight(w, r.height() + heightGrow);
  w.update();
}

void wysiwyg::StretchPicTop(float x, float y, int handle) {
  if (platform::ImageBox *p = mhpicture1.get(dg.cur_index)) stretch_widget(*p, handle, x, y, 0, 0);
}
void wysiwyg::StretchPicBottom(float x, float y, int handle) { StretchPicTop(x, y, handle); }

void wysiwyg::STRETCHTEXTTOP(float x, float y, int handle) {
  if (platform::XLabel *t = text1.get(dg.cur_index)) stretch_widget(*t, handle, x, y, 0, d / 2 - 0.00661);
}
void wysiwyg::STRETCHTEXTBOTTOM(float x, float y, int handle) {
  if (platform::XLabel *t = text1.get(dg.cur_index))
    stretch_widget(*t, handle, x, y, -(d / 2 - 0.00661), d / 2 + 0.00661);
}

void wysiwyg::stretchshapetop(float x, float y, int handle) {
  ShapeObject *s = Shape1.get(dg.cur_shape);
  QRectF r;
  if (!s || !stretch_handles(9, handle, snapped(x, y), r)) return;
  s->Top = r.top();
  s->Left = r.left();
  s->Width = r.width();
  s->Height = r.height();
  Picture1->update();
}
void wysiwyg::stretchshapebottom(float x, float y, int handle) { stretchshapetop(x, y, handle); }

void wysiwyg::stretch_barcode(float x, float y, bool leadingEdge) {
  platform::BarCode *b = BarCode1.get(dg.cur_index);
  if (!b) return;
  const QPointF p = snapped(x, y);
  // A barcode is never given an empty or negative size: such a move is refused.
  if (b->rotation() == 0) {
    const double top = objTop(*b), height = objHeight(*b);
    const double newHeight = leadingEdge ? height + (top - p.y()) : p.y() - top;
    if (newHeight <= 0) return;
    setObjHeight(*b, newHeight);
    if (leadingEdge) setObjTop(*b, p.y());
  } else if (b->rotation() == 1) {
    const double left = objLeft(*b), width = objWidth(*b);
    const double newWidth = leadingEdge ? width + (left - p.x()) : p.x() - left;
    if (newWidth <= 0) return;
    setObjWidth(*b, newWidth);
    if (leadingEdge) setObjLeft(*b, p.x());
  }
  user_placed(*b);
  b->update();
}

void wysiwyg::stretchbartop(float x, float y) { stretch_barcode(x, y, true); }
void wysiwyg::stretchbarbottom(float x, float y) { stretch_barcode(x, y, false); }

void wysiwyg::MoveEastBorder(int16_t x, int16_t y) {
  if (LineObject *l = Line1.get(edit_line)) {
    l->X1 = snap_to_grid(x, dg.grid_x) / 1440.0;
    l->Y1 = snap_to_grid(y, dg.grid_y) / 1440.0;
    Picture1->update();
  }
}

void wysiwyg::MoveWestBorder(int16_t x, int16_t y) {
  if (LineObject *l = Line1.get(edit_line)) {
    l->X2 = snap_to_grid(x, dg.grid_x) / 1440.0;
    l->Y2 = snap_to_grid(y, dg.grid_y) / 1440.0;
    Picture1->update();
  }
}
