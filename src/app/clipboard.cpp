// The internal clipboard: one object of any kind, held in a hidden holder per kind, with
// Cut, Copy, Paste and Clear; Copy also hands a copy to the system clipboard.
#include "platform/clipboard.h"
#include "app/handles.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"

#include <QAction>
#include <QFileInfo>

namespace {

const QString kBarcode = QStringLiteral("barcode");
const QString kText = QStringLiteral("TEXT");
const QString kPicture = QStringLiteral("PICTURE");
const QString kLine = QStringLiteral("LINE");
const QString kShape = QStringLiteral("SHAPE");

// The holders keep what Paste gives back; a text keeps its underline, alignment and
// template binding too, so that a cut and paste gives back the same text.
void hold_text(wysiwyg &w, const platform::XLabel &from, const ErrorTrap &t) {
  platform::XLabel &to = *w.cliptext;
  t([&] { to.setCaption(from.caption()); });
  t([&] { to.setFontName(from.fontName()); });
  t([&] { to.setFontBold(from.fontBold()); });
  t([&] { to.setFontItalic(from.fontItalic()); });
  t([&] { to.setFontSize(from.fontSize()); });
  t([&] { to.setFontUnderline(from.fontUnderline()); });
  t([&] { w.setObjHeight(to, w.objHeight(from)); });
  t([&] { w.setObjWidth(to, w.objWidth(from)); });
  t([&] { to.setAngle(from.angle()); });
  t([&] { to.setForeColor(from.foreColor()); });
  t([&] { to.setAlignmentH(from.alignmentH()); });
  t([&] { to.setAlignmentV(from.alignmentV()); });
  t([&] { to.setTag(from.tag()); });
}

void hold_barcode(wysiwyg &w, const platform::BarCode &from, const ErrorTrap &t) {
  platform::BarCode &to = *w.CLIPBAR;
  // The holder sizes itself to its symbol: the symbol and its turn go in before its size.
  t([&] { to.setBarCodeType(from.barCodeType()); });
  t([&] { to.setRotation(from.rotation()); });
  t([&] { to.setText(from.text()); });
  t([&] { to.setScaleNarrowBarWidth(from.scaleNarrowBarWidth()); });
  t([&] { to.setRatio(from.ratio()); });
  t([&] { w.setObjHeight(to, w.objHeight(from)); });
  t([&] { w.setObjWidth(to, w.objWidth(from)); });
  t([&] { to.setTag(from.tag()); });
}

// Cut reloads the picture from its file; when that fails the holder keeps the picture it
// had, with its own size and file, so that it never pairs one picture with another's file.
void hold_picture(wysiwyg &w, const platform::ImageBox &from, bool reload, const ErrorTrap &t) {
  platform::ImageBox &to = *w.Image1;
  QImage image = from.picture();
  if (reload && !t([&] { image = w.ImageMan1->load(from.tag()).image; })) return;
  t([&] {
    w.setObjHeight(to, w.objHeight(from));
    w.setObjWidth(to, w.objWidth(from));
  });
  to.setPicture(image);
  to.setTag(from.tag());
}

void hold_line(wysiwyg &w, const LineObject &from) {
  LineObject &to = w.Line8;
  to.X1 = from.X1;
  to.X2 = from.X2;
  to.Y1 = from.Y1;
  to.Y2 = from.Y2;
  to.BorderWidth = from.BorderWidth;
}

void hold_shape(wysiwyg &w, const ShapeObject &from) {
  ShapeObject &to = w.Shape2;
  to.Height = from.Height;
  to.Width = from.Width;
  to.style = from.style;
}

}  // namespace

void wysiwyg::connectClipboards() {
  CLIPBAR->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  cliptext->setTwipsPerPixel(prog.ui.twipsPerPixelX(), prog.ui.twipsPerPixelY());
  const auto on = [this](const char *item, void (wysiwyg::*handler)()) {
    connect(menuItem(QString::fromLatin1(item)), &QAction::triggered, this, handler);
  };
  on("mnucut", &wysiwyg::mnucut_click);
  on("mnucopy", &wysiwyg::mnucopy_click);
  on("mnupaste", &wysiwyg::mnupaste_Click);
  on("mnucleariclip", &wysiwyg::mnucleariclip_Click);
  on("mnucutwinclip", &wysiwyg::mnucutwin_click);
  on("mnucopywinclip", &wysiwyg::mnucopywin_click);
  on("mnupastwinclip", &wysiwyg::mnupastewin_Click);
  on("mnuclearwclip", &wysiwyg::mnuclearwclip_Click);
  on("mnucopyall", &wysiwyg::mnucopyall_Click);
}

QWidget *wysiwyg::clip_source() const {
  // Elements 0 and 1 are never objects; a clear may have unloaded the element named.
  if (dg.cur_index < 2) return nullptr;
  if (dg.cur_kind == kBarcode) return BarCode1.get(dg.cur_index);
  if (dg.cur_kind == kPicture) return mhpicture1.get(dg.cur_index);
  if (dg.cur_kind == kText) return text1.get(dg.cur_index);
  return nullptr;
}

void wysiwyg::mnucut_click() {
  const ErrorTrap t = trap(QStringLiteral("mnucut_click"));
  const QString &kind = dg.cur_kind;
  QWidget *source = clip_source();
  LineObject *line = kind == kLine && edit_line >= 1 ? Line1.get(edit_line) : nullptr;
  ShapeObject *shape = kind == kShape && dg.cur_shape >= 2 ? Shape1.get(dg.cur_shape) : nullptr;
  if (!source && !line && !shape) {
    prog.ui.msgBox(QStringLiteral("You must first select a object to cut"), platform::mb::OKOnly);
    return;
  }
  if (kind == kPicture) {
    dg.clip_kind = kPicture;
    hold_picture(*this, static_cast<platform::ImageBox &>(*source), true, t);
    t([&] { hidehandles(); });
    source->hide();
    prog.ui.doEvents();
  } else if (kind == kText) {
    dg.clip_kind = kText;
    hold_text(*this, static_cast<platform::XLabel &>(*source), t);
    t([&] { hidehandles(); });
    source->hide();
    prog.ui.doEvents();
  } else if (kind == kBarcode) {
    dg.clip_kind = kBarcode;
    hold_barcode(*this, static_cast<platform::BarCode &>(*source), t);
    t([&] { hidehandles(); });
    source->hide();
  } else if (line) {
    hold_line(*this, *line);
    dg.clip_kind = kLine;
    t([&] { hidehandles(); });
    line->Visible = false;
    Picture1->update();
  } else {
    hold_shape(*this, *shape);
    t([&] { hidehandles(); });
    shape->Visible = false;
    Picture1->update();
    dg.clip_kind = kShape;
  }
  menuItem(QStringLiteral("mnucleariclip"))->setEnabled(true);
  menuItem(QStringLiteral("mnupaste"))->setEnabled(true);
}

void wysiwyg::mnucopy_click() {
  const ErrorTrap t = trap(QStringLiteral("mnucopy_click"));
  const QString &kind = dg.cur_kind;
  QWidget *source = clip_source();
  LineObject *line = kind == kLine && edit_line >= 1 ? Line1.get(edit_line) : nullptr;
  ShapeObject *shape = kind == kShape && dg.cur_shape >= 2 ? Shape1.get(dg.cur_shape) : nullptr;
  if (!source && !line && !shape) {
    prog.ui.msgBox(QStringLiteral("You must first select a object to copy"), platform::mb::OKOnly);
    return;
  }
  if (kind == kPicture) {
    auto &pic = static_cast<platform::ImageBox &>(*source);
    t([&] { platform::clipboard::addImage(pic.picture()); });
    dg.clip_kind = kPicture;
    hold_picture(*this, pic, false, t);
    prog.ui.doEvents();
  } else if (kind == kText) {
    auto &text = static_cast<platform::XLabel &>(*source);
    t([&] { platform::clipboard::addText(text.caption()); });
    dg.clip_kind = kText;
    hold_text(*this, text, t);
  } else if (kind == kBarcode) {
    auto &bar = static_cast<platform::BarCode &>(*source);
    copy_barcode_bitmap(bar, t);
    dg.clip_kind = kBarcode;
    hold_barcode(*this, bar, t);
  } else if (line) {
    hold_line(*this, *line);
    dg.clip_kind = kLine;
  } else {
    hold_shape(*this, *shape);
    dg.clip_kind = kShape;
  }
  menuItem(QStringLiteral("mnucleariclip"))->setEnabled(true);
  menuItem(QStringLiteral("mnupaste"))->setEnabled(true);
}

void wysiwyg::mnupaste_Click() {
  const ErrorTrap t = trap(QStringLiteral("mnupaste_Click"));
  prog.ui.setMousePointer(platform::PointerHourglass);
  const double left = scrollXTwips() / 1440, top = scrollYTwips() / 1440;
  const QString kind = dg.clip_kind;

  QString savedAnew;
  if (kind == kPicture) {
    // A picture whose file has gone would be saved with a path that leads nowhere: the
    // held image is written to a new file, which later pastes of it then share.
    QString path = Image1->tag();
    const bool fileThere = t([&] {
      if (QFileInfo(path).isFile()) return;
      if (Image1->picture().isNull())
        throw platform::RuntimeError(platform::err::FileNotFound, QStringLiteral("File not found: ") + path);
      path = write_pasted_bitmap(Image1->picture());
      Image1->setTag(path);
      savedAnew = path;
    });
    const int i = dg.next_picture;
    platform::ImageBox *box = nullptr;
    if (fileThere && i < INT16_MAX) t([&] { box = &mhpicture1.load(i); });
    if (box) {
      t([&] {
        setObjLeft(*box, left);
        setObjTop(*box, top);
      });
      box->setStretch(true);
      box->setPicture(Image1->picture());
      t([&] {
        setObjHeight(*box, objHeight(*Image1));
        setObjWidth(*box, objWidth(*Image1));
      });
      box->show();
      box->update();
      box->setTag(path);
      prog.ui.doEvents();
      // Events that ran meanwhile may have cleared the page, and the new picture with it.
      if (dg.next_picture == i && mhpicture1.get(i)) ++dg.next_picture;
      cmdpoint->setValue(true);
    }
  } else if (kind == kText) {
    const int i = dg.next_text;
    platform::XLabel *made = nullptr;
    if (i < INT16_MAX) t([&] { made = &text1.load(i); });
    if (made) {
      platform::XLabel &text = *made;
      const platform::XLabel &from = *cliptext;
      text.hide();
      t([&] {
        setObjLeft(text, left);
        setObjTop(text, top);
      });
      t([&] { text.setCaption(from.caption()); });
      t([&] { text.setFontName(from.fontName()); });
      t([&] { text.setFontBold(from.fontBold()); });
      t([&] { text.setFontItalic(from.fontItalic()); });
      t([&] { text.setFontSize(from.fontSize()); });
      t([&] { text.setFontUnderline(from.fontUnderline()); });
      t([&] { setObjHeight(text, objHeight(from)); });
      t([&] { setObjWidth(text, objWidth(from)); });
      t([&] { text.setAngle(from.angle()); });
      t([&] { text.setForeColor(from.foreColor()); });
      t([&] { text.setAlignmentH(from.alignmentH()); });
      t([&] { text.setAlignmentV(from.alignmentV()); });
      text.setTag(from.tag());
      pg.edit_text = static_cast<int16_t>(i);
      text.show();
      ++dg.next_text;
      pg.fields_dirty = true;
    }
  } else if (kind == kBarcode) {
    dg.skip_bar_resize = true;
    const int i = dg.next_barcode;
    platform::BarCode *made = nullptr;
    if (i < INT16_MAX) t([&] { made = &BarCode1.load(i); });
    if (made) {
      platform::BarCode &bar = *made;
      const platform::BarCode &from = *CLIPBAR;
      bar.show();
      t([&] { bar.setBarCodeType(from.barCodeType()); });
      t([&] { bar.setText(from.text()); });
      t([&] { bar.setScaleNarrowBarWidth(from.scaleNarrowBarWidth()); });
      t([&] { bar.setRatio(from.ratio()); });
      t([&] { bar.setRotation(from.rotation()); });
      t([&] { setObjHeight(bar, objHeight(from)); });
      t([&] { setObjWidth(bar, objWidth(from)); });
      t([&] {
        setObjLeft(bar, left);
        setObjTop(bar, top);
      });
      bar.update();
      bar.setTag(from.tag());
      prog.ui.doEvents();
      if (dg.next_barcode == i && BarCode1.get(i)) {
        dg.edit_barcode = static_cast<int16_t>(i);
        ++dg.next_barcode;
        pg.fields_dirty = true;
      }
      prog.ui.setMousePointer(platform::PointerNormal);
    }
  } else if (kind == kLine) {
    // The counter moves only once the line exists.
    const int i = dg.last_line + 1;
    LineObject *made = nullptr;
    if (i <= INT16_MAX) t([&] { made = &Line1.load(i); });
    if (made) {
      dg.last_line = static_cast<int16_t>(i);
      LineObject &line = *made;
      line.X1 = Line8.X1;
      line.X2 = Line8.X2;
      line.Y2 = Line8.Y2;
      line.Y1 = Line8.Y1;
      line.BorderWidth = Line8.BorderWidth;
      line.z = bringGraphicToFront();
      line.Visible = true;
      edit_line = static_cast<int16_t>(i);
      t([&] { display_line_handles(); });
      Picture1->update();
      dg.cur_kind = kLine;
      dg.cur_line = static_cast<int16_t>(i);
    }
  } else if (kind == kShape) {
    const int i = dg.next_shape;
    ShapeObject *made = nullptr;
    if (i < INT16_MAX) t([&] { made = &Shape1.load(i); });
    if (made) {
      ShapeObject &shape = *made;
      shape.Visible = true;
      shape.Left = left;
      shape.Top = top;
      shape.Height = Shape2.Height;
      shape.Width = Shape2.Width;
      shape.style = Shape2.style;
      shape.z = bringGraphicToFront();
      Picture1->update();
      const double L = shape.Left, T = shape.Top, W = shape.Width, H = shape.Height, d = 25.0 / 1550;
      t([&] {
        placeHandle(9, L - d, T - d);
        placeHandle(10, L - d, T + H - 2 * d);
        placeHandle(11, L + W - d, T - d);
        placeHandle(12, L + W - 2 * d, T + H - 2 * d);
      });
      t([&] { showhandles(QStringLiteral("shape")); });
      dg.cur_shape = static_cast<int16_t>(i);
      dg.shape_drag = true;
      dg.cur_kind = kShape;
      ++dg.next_shape;
    }
  }
  prog.ui.setMousePointer(platform::PointerNormal);
  if (!savedAnew.isEmpty())
    prog.ui.msgBox(QStringLiteral("The picture's file could not be found. The picture was saved anew as ") + savedAnew,
                   platform::mb::Information);
}

void wysiwyg::mnucleariclip_Click() {
  dg.clip_kind.clear();
  menuItem(QStringLiteral("mnucleariclip"))->setEnabled(false);
  menuItem(QStringLiteral("mnupaste"))->setEnabled(false);
}
