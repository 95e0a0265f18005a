// The page objects: their arrays, templates, geometry in inches and clearing.
#include "app/objects.h"

#include "app/handles.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"

#include <QMetaProperty>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A new element takes the template's settings: every property its class declares, in
// declaration order, and its size and position. It starts hidden.
void copy_control(const platform::PlacedWidget &from, platform::PlacedWidget &to) {
  const QMetaObject *mo = from.metaObject();
  for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    if (p.isWritable()) p.write(&to, p.read(&from));
  }
  to.setPlacement(from.placement());
}

template <typename T>
std::unique_ptr<T> make_widget(QWidget *parent, const T *templ) {
  auto w = std::make_unique<T>(parent);
  w->setObjectName(QString());
  if (templ) copy_control(*templ, *w);
  w->hide();
  return w;
}

}  // namespace

void wysiwyg::buildObjects() {
  BarCode1.load(0);
  BarCode1.load(1).setProperty("ScaleMode", 5);
  text1.load(0);
  platform::XLabel &white = text1.load(1);
  white.setBackStyle(1);
  white.setBackColor(platform::ColorWhite);
  platform::ImageBox &pic0 = mhpicture1.load(0);
  pic0.setPlacement({0, 0, 555.0 / 1440, 435.0 / 1440});
  mhpicture1.load(1);
  LineObject &l0 = Line1.load(0);
  l0.BorderWidth = 3;
  l0.X1 = 1290.0 / 1440;
  l0.Y1 = 240.0 / 1440;
  l0.X2 = 2760.0 / 1440;
  l0.Y2 = 240.0 / 1440;
  ShapeObject &s0 = Shape1.load(0);
  s0.Width = s0.Height = 345.0 / 1440;
  Shape1.load(1);
  Handles.load(0);
  Handles.load(1);

  CLIPBAR = new platform::BarCode(Picture1);
  CLIPBAR->setObjectName(QStringLiteral("CLIPBAR"));
  CLIPBAR->hide();
  cliptext = new platform::XLabel(Picture1);
  cliptext->setObjectName(QStringLiteral("cliptext"));
  cliptext->hide();
  Image1 = new platform::ImageBox(Picture1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->hide();
  Picture4 = new platform::ImageBox(Picture1);
  Picture4->setObjectName(QStringLiteral("Picture4"));
  Picture4->hide();
  Picture5 = new platform::ImageBox(Picture1);
  Picture5->setObjectName(QStringLiteral("Picture5"));
  Picture5->hide();
  for (platform::PlacedWidget *w :
       std::initializer_list<platform::PlacedWidget *>{CLIPBAR, cliptext, Image1, Picture4, Picture5})
    w->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  RoText1 = new platform::RoText(this);
  RoText1->setObjectName(QStringLiteral("RoText1"));
  CMDialog1 = new platform::CommonDialog(prog.ui, QStringLiteral("CMDialog1"), this);
  ImageMan1 = new platform::ImageMan(QStringLiteral("ImageMan1"), this);

  Picture1->drawGraphics = [this](QPainter &p) { drawLinesAndShapes(p); };
  connect(Picture1, &PageSurface::MouseDown, this, &wysiwyg::picture1_mousedown);
  connect(Picture1, &PageSurface::MouseMove, this, &wysiwyg::picture1_mousemove);
  connect(Picture1, &PageSurface::MouseUp, this, &wysiwyg::picture1_mouseup);
}

std::unique_ptr<platform::BarCode> wysiwyg::makeBarcode(int i, const platform::BarCode *templ) {
  auto b = make_widget<platform::BarCode>(Picture1, templ);
  b->setObjectName(QStringLiteral("BarCode1"));
  b->setProperty("Index", i);
  b->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  using platform::BarCode;
  connect(b.get(), &BarCode::MouseDown, this,
          [this, i](int b, int s, float x, float y) { barcode_mousedown(i, b, s, x, y); });
  connect(b.get(), &BarCode::MouseMove, this,
          [this, i](int b, int s, float x, float y) { barcode_mousemove(i, b, s, x, y); });
  connect(b.get(), &BarCode::MouseUp, this,
          [this, i](int b, int s, float x, float y) { barcode_mouseup(i, b, s, x, y); });
  connect(b.get(), &BarCode::Click, this, [this, i] { barcode_click(i); });
  connect(b.get(), &BarCode::Resized, this, [this, i] { barcode_resized(i); });
  return b;
}

std::unique_ptr<platform::XLabel> wysiwyg::makeText(int i, const platform::XLabel *templ) {
  auto t = make_widget<platform::XLabel>(Picture1, templ);
  t->setObjectName(QStringLiteral("text1"));
  t->setProperty("Index", i);
  t->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  using platform::XLabel;
  connect(t.get(), &XLabel::MouseDown, this,
          [this, i](int b, int s, float x, float y) { text1_MouseDown(i, b, s, x, y); });
  connect(t.get(), &XLabel::MouseMove, this,
          [this, i](int b, int s, float x, float y) { text1_MouseMove(i, b, s, x, y); });
  connect(t.get(), &XLabel::MouseUp, this, [this, i](int b, int s, float x, float y) { text1_MouseUp(i, b, s, x, y); });
  return t;
}

std::unique_ptr<platform::ImageBox> wysiwyg::makePicture(int i, const platform::ImageBox *templ) {
  auto p = make_widget<platform::ImageBox>(Picture1, templ);
  p->setObjectName(QStringLiteral("mhpicture1"));
  p->setProperty("Index", i);
  p->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  if (templ) p->setPicture(templ->picture());
  using platform::ImageBox;
  connect(p.get(), &ImageBox::MouseDown, this,
          [this, i](int b, int s, float x, float y) { MhPicture1_MouseDown(i, b, s, x, y); });
  connect(p.get(), &ImageBox::MouseMove, this,
          [this, i](int b, int s, float x, float y) { MhPicture1_MouseMove(i, b, s, x, y); });
  connect(p.get(), &ImageBox::MouseUp, this,
          [this, i](int b, int s, float x, float y) { MhPicture1_MouseUp(i, b, s, x, y); });
  return p;
}

std::unique_ptr<HandleBox> wysiwyg::makeHandle(int index, const HandleBox *templ) {
  auto h = std::make_unique<HandleBox>(index, prog.ui, Picture1);
  h->setPlacement(templ ? templ->placement() : platform::Placement{0, 0, 195.0 / 1440, 195.0 / 1440});
  connect(h.get(), &HandleBox::MouseDown, this, &wysiwyg::Handles_MouseDown);
  return h;
}

void wysiwyg::drawLinesAndShapes(QPainter &p) {
  struct Item {
    int z;
    const LineObject *line;
    const ShapeObject *shape;
  };
  std::vector<Item> items;
  Line1.forEach([&](int, const LineObject &l) {
    if (l.Visible) items.push_back({l.z, &l, nullptr});
  });
  Shape1.forEach([&](int, const ShapeObject &s) {
    if (s.Visible) items.push_back({s.z, nullptr, &s});
  });
  std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.z < b.z; });
  for (const Item &it : items) {
    if (it.line) {
      const LineObject &l = *it.line;
      platform::paintLine(p, QPointF(Picture1->xPixels(l.X1), Picture1->yPixels(l.Y1)),
                          QPointF(Picture1->xPixels(l.X2), Picture1->yPixels(l.Y2)), l.BorderWidth, l.BorderColor);
    } else {
      const ShapeObject &s = *it.shape;
      platform::paintShape(p,
                           QRectF(Picture1->xPixels(s.Left), Picture1->yPixels(s.Top), Picture1->xPixels(s.Width),
                                  Picture1->yPixels(s.Height)),
                           s.style);
    }
  }
}

int wysiwyg::bringGraphicToFront() { return ++topGraphicZ_; }

// Page objects and handles hold their inches themselves; the page surface's scale is theirs
// (inches at the program's twips per pixel), so nothing is converted here.
namespace {
template <typename W>
auto &placed(W &w) {
  using Placed = std::conditional_t<std::is_const_v<W>, const platform::PlacedWidget, platform::PlacedWidget>;
  if (auto *p = qobject_cast<Placed *>(&w)) return *p;
  throw platform::RuntimeError(438, QStringLiteral("Object doesn't support this property or method"));
}
}  // namespace

bool shown(const QWidget &w) { return !w.isHidden(); }

double wysiwyg::objLeft(const QWidget &w) const { return placed(w).leftInches(); }
double wysiwyg::objTop(const QWidget &w) const { return placed(w).topInches(); }
double wysiwyg::objWidth(const QWidget &w) const { return placed(w).widthInches(); }
double wysiwyg::objHeight(const QWidget &w) const { return placed(w).heightInches(); }
void wysiwyg::setObjLeft(QWidget &w, double in) const { placed(w).setLeftInches(in); }
void wysiwyg::setObjTop(QWidget &w, double in) const { placed(w).setTopInches(in); }
void wysiwyg::setObjWidth(QWidget &w, double in) const { placed(w).setWidthInches(in); }
void wysiwyg::setObjHeight(QWidget &w, double in) const { placed(w).setHeightInches(in); }

double wysiwyg::scrollXTwips() const { return VBAScroll1->offsetXPixels() * prog.ui.twipsPerPixelX(); }
double wysiwyg::scrollYTwips() const { return VBAScroll1->offsetYPixels() * prog.ui.twipsPerPixelY(); }

void wysiwyg::clear_objects() {
  for (int i = 2; i < dg.next_barcode; ++i) BarCode1.unload(i);
  for (int i = 2; i < dg.next_text; ++i) text1.unload(i);
  for (int i = 2; i < dg.next_picture; ++i) mhpicture1.unload(i);
  for (int i = 2; i < dg.next_shape; ++i) Shape1.unload(i);
  for (int i = 1; i <= dg.last_line; ++i)
    if (LineObject *l = Line1.get(i)) l->Visible = false;
  dg.next_barcode = dg.next_text = dg.next_picture = dg.next_shape = 2;
  Picture1->update();
}
