// The sizing handles: setting up, showing, hiding, and the press that starts a handle drag.
#include "app/handles.h"

#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/forms/shapes.h"
#include "platform/mouse.h"

#include <QMouseEvent>
#include <QPainter>

HandleBox::HandleBox(int index, platform::Ui &ui, QWidget *parent)
    : PlacedWidget(parent, 195, 195), index_(index), ui_(ui) {
  setTwipsPerPixel(ui.twipsPerPixelX(), ui.twipsPerPixelY());
  setObjectName(QStringLiteral("Handles"));
  setProperty("Index", index);
  setCursor(Qt::SizeHorCursor);
  hide();
}

void HandleBox::setBackColor(int32_t bgr) {
  back_ = bgr;
  update();
}

void HandleBox::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), platform::bgrColor(back_)); }

void HandleBox::mousePressEvent(QMouseEvent *e) {
  const platform::MouseArgs m = platform::mouseArgs(e, ui_.twipsPerPixelX(), ui_.twipsPerPixelY());
  e->accept();
  emit MouseDown(index_, m.button, m.shift, m.x, m.y);
}

Qt::CursorShape cursor_for_pointer(int pointer) {
  switch (pointer) {
    case PointerSizeAll:
      return Qt::SizeAllCursor;
    case PointerSizeNESW:
      return Qt::SizeBDiagCursor;
    case PointerSizeNS:
      return Qt::SizeVerCursor;
    case PointerSizeNWSE:
      return Qt::SizeFDiagCursor;
    case PointerSizeWE:
      return Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
}

void wysiwyg::setup_handles() {
  const ErrorTrap t = trap(QStringLiteral("setup_handles"));
  for (int i = 2; i <= 12; ++i) t([&] { Handles.load(i); });
  for (int i = 0; i <= 12; ++i)
    t([&] {
      setObjWidth(Handles[i], 75.0 / 1440);
      setObjHeight(Handles[i], 75.0 / 1440);
    });
}

void wysiwyg::hidehandles() {
  const ErrorTrap t = trap(QStringLiteral("hidehandles"));
  for (int i = 1; i <= 12; ++i) t([&] { Handles[i].hide(); });
}

void wysiwyg::showhandles(const QString &handletype) {
  const ErrorTrap t = trap(QStringLiteral("show_handles"));
  const auto show = [&](int i, int pointer) {
    t([&] {
      HandleBox &h = Handles[i];
      h.setProperty("MousePointer", pointer);
      h.setCursor(cursor_for_pointer(pointer));
      h.show();
      h.raise();
    });
  };
  if (handletype == QLatin1String("barcode")) {
    int pointer = PointerSizeNS;
    t([&] { pointer = BarCode1[dg.cur_index].rotation() == 1 ? PointerSizeWE : PointerSizeNS; });
    for (int i : {1, 2, 4, 5}) show(i, pointer);
  } else if (handletype == QLatin1String("picture") || handletype == QLatin1String("text")) {
    show(1, PointerSizeNWSE);
    show(5, PointerSizeNWSE);
    show(2, PointerSizeNESW);
    show(4, PointerSizeNESW);
  } else if (handletype == QLatin1String("line")) {
    for (int i : {3, 7}) {
      show(i, PointerSizeAll);
      t([&] { Handles[i].setBackColor(platform::QBColorGreen); });
    }
  } else if (handletype == QLatin1String("shape")) {
    show(9, PointerSizeNWSE);
    show(12, PointerSizeNWSE);
    show(10, PointerSizeNESW);
    show(11, PointerSizeNESW);
  }
}

void wysiwyg::placeHandle(int i, double left, double top) {
  setObjLeft(Handles[i], left);
  setObjTop(Handles[i], top);
}

void wysiwyg::placeCornerHandles(int first, const QRectF &object, double offset) {
  // first, first + 1, first + 3, first + 4 for 1, 2, 4, 5; the shape's 9 to 12 are in order.
  const int tl = first, bl = first + 1, tr = first == 1 ? 4 : first + 2, br = first == 1 ? 5 : first + 3;
  placeHandle(tl, object.left() - offset, object.top() - offset);
  placeHandle(bl, object.left() - offset, object.top() + object.height() - offset);
  placeHandle(tr, object.left() + object.width() - offset, object.top() - offset);
  placeHandle(br, object.left() + object.width() - offset, object.top() + object.height() - offset);
}

void wysiwyg::display_line_handles() {
  const LineObject &l = Line1[edit_line];
  placeHandle(3, l.X1 - 50.0 / 1440, l.Y1 - 50.0 / 1440);
  placeHandle(7, l.X2 - 50.0 / 1440, l.Y2 - 50.0 / 1440);
  showhandles(QStringLiteral("line"));
}

void wysiwyg::Handles_MouseDown(int index, int, int, float, float) {
  drag_handle = static_cast<int16_t>(index);
  hidehandles();
  handle_drag = true;
  prog.ui.doEvents();
  Picture1->grabMouse();
}
