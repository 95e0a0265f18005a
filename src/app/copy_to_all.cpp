// Edit > Copy First Label to all Labels: every visible object anchored in label 1 is copied
// onto every other label at the same place within it; every other visible object goes.
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/image_box.h"
#include "shared/numtext.h"

#include <QListWidget>

#include <cstdint>

namespace {

// A field of a label-rectangle entry: 1 left, 2 top, 3 right, 4 bottom (7 characters each).
double rect_field(const QString &entry, int n) { return val(entry.mid(7 * n, 7)); }

// Positions are kept as single-precision page coordinates.
double single(double v) { return static_cast<float>(v); }

// The next element of an array, or nullptr when none can be made: the counter that would
// follow it does not fit, or the element cannot be loaded.
template <typename T>
T *make_next(ControlArray<T> &array, int index, int highest) {
  if (index < 0 || index > highest) return nullptr;
  try {
    return &array.load(index);
  } catch (const platform::RuntimeError &) {
    return nullptr;
  }
}

QString label_entry(const QListWidget &list, int i) {
  if (i < 0 || i >= list.count()) throw platform::RuntimeError(381, QStringLiteral("Invalid property array index"));
  return list.item(i)->text();
}

}  // namespace

int16_t wysiwyg::det_control(double top, double left, double, double) const {
  const QString first = label_entry(*List3, 0);
  const bool inside = rect_field(first, 1) <= left && left < rect_field(first, 3) && rect_field(first, 2) <= top &&
                      top < rect_field(first, 4);
  return inside ? -1 : 0;
}

bool wysiwyg::det_line(double x1, double y1, double x2, double y2) const {
  return det_control(y1, x1, 0, 0) != 0 || det_control(y2, x2, 0, 0) != 0;
}

void wysiwyg::mnucopyall_Click() {
  const ErrorTrap ignore([](int32_t, const QString &) {});
  bool room = true;
  const auto objects = [&](auto &array, const QString &word) {
    const int bound = word == QLatin1String("BARCODE")   ? dg.next_barcode
                      : word == QLatin1String("PICTURE") ? dg.next_picture
                                                         : dg.next_text;
    for (int i = 0; i < bound && room; ++i) {
      QWidget *w = array.get(i);
      if (!w || !shown(*w)) continue;
      ignore([&] {
        if (det_control(objTop(*w), objLeft(*w), objHeight(*w), objWidth(*w)))
          room = copy_to_all_labels(i, word);
        else
          w->hide();
      });
    }
  };

  objects(BarCode1, QStringLiteral("BARCODE"));
  const int lastLine = dg.last_line;
  for (int i = 0; i <= lastLine && room; ++i) {
    LineObject *l = Line1.get(i);
    if (!l || !shown(*l)) continue;
    ignore([&] {
      if (det_line(l->X1, l->Y1, l->X2, l->Y2))
        room = copy_to_all_labels(i, QStringLiteral("LINE"));
      else
        l->Visible = false;
    });
  }

  ignore([&] {
    Picture1->hide();
    prog.ui.setMousePointer(platform::PointerHourglass);
  });
  const int shapes = dg.next_shape;
  for (int i = 0; i < shapes && room; ++i) {
    ShapeObject *s = Shape1.get(i);
    if (!s || !shown(*s)) continue;
    ignore([&] {
      if (det_control(s->Top, s->Left, s->Height, s->Width))
        room = copy_to_all_labels(i, QStringLiteral("SHAPE"));
      else
        s->Visible = false;
    });
  }
  objects(mhpicture1, QStringLiteral("PICTURE"));
  objects(text1, QStringLiteral("TEXT"));

  prog.ui.setMousePointer(platform::PointerNormal);
  Picture1->show();
  Picture1->update();
  pg.fields_dirty = true;
  // Indices are never reused, so repeated runs can use up an array: what was made stays.
  if (!room)
    prog.ui.msgBox(QStringLiteral("No more objects can be created: not every label could be copied"),
                   platform::mb::OKOnly);
}

bool wysiwyg::copy_to_all_labels(int source, const QString &cntype) {
  const ErrorTrap ignore([](int32_t, const QString &) {});
  ignore([&] { hidehandles(); });
  prog.ui.setMousePointer(platform::PointerHourglass);
  constexpr int last = INT16_MAX - 1;  // the highest element whose counter still fits

  double firstLeft = 0;
  ignore([&] { firstLeft = rect_field(label_entry(*List3, 0), 1); });
  const double topMargin = val(dg.def_topmargin);
  bool room = true;
  for (int e = 1; e < List3->count() && room; ++e) {
    const QString entry = List3->item(e)->text();
    const double dx = rect_field(entry, 1) - firstLeft;
    const double dy = rect_field(entry, 2) - topMargin;

    if (cntype == QLatin1String("SHAPE")) {
      const ShapeObject *from = Shape1.get(source);
      ShapeObject *to = from ? make_next(Shape1, dg.next_shape, last) : nullptr;
      if (!to) {
        room = from == nullptr;
        break;
      }
      to->style.Shape = from->style.Shape;
      to->style.FillColor = from->style.FillColor;
      to->style.BorderColor = from->style.BorderColor;
      to->style.FillStyle = from->style.FillStyle;
      to->style.BorderWidth = from->style.BorderWidth;
      to->Left = single(from->Left + dx);
      to->Top = single(from->Top + dy);
      to->Width = from->Width;
      to->Height = from->Height;
      to->z = bringGraphicToFront();
      to->Visible = true;
      to->z = bringGraphicToFront();
      Picture1->update();
      ++dg.next_shape;
    } else if (cntype == QLatin1String("PICTURE")) {
      const platform::ImageBox *from = mhpicture1.get(source);
      platform::ImageBox *to = from ? make_next(mhpicture1, dg.next_picture, last) : nullptr;
      if (!to) {
        room = from == nullptr;
        break;
      }
      prog.ui.setMousePointer(platform::PointerHourglass);
      to->setStretch(true);
      ignore([&] { setObjLeft(*to, single(objLeft(*from) + dx)); });
      ignore([&] { setObjTop(*to, single(objTop(*from) + dy)); });
      to->setPicture(from->picture());
      ignore([&] { setObjHeight(*to, objHeight(*from)); });
      ignore([&] { setObjWidth(*to, objWidth(*from)); });
      to->show();
      to->update();
      to->setTag(from->tag());
      ++dg.next_picture;
    } else if (cntype == QLatin1String("TEXT")) {
      const platform::XLabel *from = text1.get(source);
      platform::XLabel *to = from ? make_next(text1, dg.next_text, last) : nullptr;
      if (!to) {
        room = from == nullptr;
        break;
      }
      to->hide();
      ignore([&] { setObjLeft(*to, single(objLeft(*from) + dx)); });
      ignore([&] { setObjTop(*to, single(objTop(*from) + dy)); });
      to->setCaption(QString());
      ignore([&] { to->setFontName(from->fontName()); });
      ignore([&] { to->setFontBold(from->fontBold()); });
      ignore([&] { to->setFontSize(from->fontSize()); });
      ignore([&] { to->setFontItalic(from->fontItalic()); });
      ignore([&] { to->setFontUnderline(from->fontUnderline()); });
      ignore([&] { setObjHeight(*to, objHeight(*from)); });
      ignore([&] { setObjWidth(*to, objWidth(*from)); });
      ignore([&] { to->setAngle(from->angle()); });
      ignore([&] { to->setCaption(from->caption()); });
      ignore([&] { to->setForeColor(from->foreColor()); });
      ignore([&] { to->setAlignmentH(from->alignmentH()); });
      ignore([&] { to->setAlignmentV(from->alignmentV()); });
      // A copy keeps its template binding, or a template would print the design text there.
      to->setTag(from->tag());
      to->show();
      ++dg.next_text;
    } else if (cntype == QLatin1String("BARCODE")) {
      const platform::BarCode *from = BarCode1.get(source);
      dg.skip_bar_resize = true;
      platform::BarCode *to = from ? make_next(BarCode1, dg.next_barcode, last) : nullptr;
      if (!to) {
        room = from == nullptr;
        break;
      }
      // Each step may resize the copy; its own resizing must leave it where it is put.
      const auto step = [&](auto &&statement) {
        dg.skip_bar_resize = true;
        ignore(statement);
      };
      step([&] { setObjLeft(*to, single(objLeft(*from) + dx)); });
      step([&] { setObjTop(*to, single(objTop(*from) + dy)); });
      step([&] { to->setBarCodeType(from->barCodeType()); });
      // The copy keeps the narrow-bar width the user gave the barcode.
      step([&] { to->setScaleNarrowBarWidth(from->scaleNarrowBarWidth()); });
      step([&] { to->setRatio(from->ratio()); });
      step([&] { to->setRotation(from->rotation()); });
      step([&] { to->setText(from->text()); });
      step([&] { setObjHeight(*to, objHeight(*from)); });
      step([&] { setObjWidth(*to, objWidth(*from)); });
      step([&] { to->show(); });
      step([&] { to->update(); });
      to->setTag(from->tag());
      ++dg.next_barcode;
    } else if (cntype == QLatin1String("LINE")) {
      const LineObject *from = Line1.get(source);
      LineObject *to = from ? make_next(Line1, dg.last_line + 1, INT16_MAX) : nullptr;
      if (!to) {
        room = from == nullptr;
        break;
      }
      ++dg.last_line;
      to->BorderWidth = from->BorderWidth;
      to->X1 = single(from->X1 + dx);
      to->Y1 = single(from->Y1 + dy);
      to->X2 = single(from->X2 + dx);
      to->Y2 = single(from->Y2 + dy);
      to->z = bringGraphicToFront();
      to->Visible = true;
      to->z = bringGraphicToFront();
      Picture1->update();
    }
  }
  prog.ui.setMousePointer(platform::PointerNormal);
  return room;
}
