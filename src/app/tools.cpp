// The creating tools: barcodes, texts, pictures, lines and shapes; the line-width palette.
#include "app/handles.h"
#include "app/line_palette.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "dialogs/frmcode.h"
#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "dialogs/symbology.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"
#include "shared/numtext.h"

#include <QAction>
#include <QLineEdit>

#include <cmath>

namespace {
const char *const kPictureFilter =
    "Bitmap (*.bmp)|*.bmp|DIB (*.dib)|*.dib|RLE (*.rle)|*.rle|EPS (*.eps)|*.eps|GIF (*.gif)|*.gif|IMG (*.img)|*.img|"
    "JPG (*.jpg)|*.jpg|PCX (*.pcx)|*.pcx|DCX (*.dcx)|*.dcx|TGA (*.tga)|*.tga|TIFF (*.tif)|*.tif|WMF (*.wmf)|*.wmf|"
    "WPG (*.wpg)|*.wpg";
}

void wysiwyg::connectTools() {
  connect(cmdbarcode, &platform::PictureButton::Click, this, &wysiwyg::cmdbarcode_Click);
  connect(cmdtext, &platform::PictureButton::Click, this, &wysiwyg::cmdtext_click);
  connect(cmdpicture, &platform::PictureButton::Click, this, &wysiwyg::cmdpicture_click);
  connect(cmdlinetool, &platform::PictureButton::Click, this, &wysiwyg::cmdlinetool_Click);
  connect(cmdshape, &platform::PictureButton::Click, this, &wysiwyg::cmdshape_Click);
  connect(cmdclearpage, &platform::PictureButton::Click, this, &wysiwyg::cmdclearpage_Click);
  connect(cmderase, &platform::PictureButton::Click, this, &wysiwyg::cmderase_Click);
  connect(cmdbringfront, &platform::PictureButton::Click, this, &wysiwyg::cmdbringfront_Click);
  connect(cmdsendback, &platform::PictureButton::Click, this, &wysiwyg::cmdsendback_Click);
  connect(menuItem(QStringLiteral("mnudelete")), &QAction::triggered, this, &wysiwyg::mnudelete_Click);
  connect(menuItem(QStringLiteral("mnuclearpage")), &QAction::triggered, this, &wysiwyg::clear_page);
  // A menu twin presses its button: setting Value runs the button's click.
  const auto press = [this](const char *item, platform::PictureButton *button) {
    connect(menuItem(QString::fromLatin1(item)), &QAction::triggered, button, [button] { button->setValue(true); });
  };
  press("mnubarcode", cmdbarcode);
  press("mnutext", cmdtext);
  press("mnupicture", cmdpicture);
  press("mnuline", cmdlinetool);
  press("mnushapes", cmdshape);
  connect(cmdprint, &platform::PictureButton::Click, this, &wysiwyg::cmdprint_Click);
  press("mnuprint", cmdprint);
  connect(menuItem(QStringLiteral("mnuTempPrintSetup")), &QAction::triggered, this, &wysiwyg::mnuTempPrintSetup_Click);
  connect(barcodecode, &QLineEdit::textChanged, this, &wysiwyg::barcodecode_Change);
  connect(VSElastic13, &LinePalette::MouseDown, this, &wysiwyg::VSElastic13_MouseDown);
  connectStorage();
}

void wysiwyg::barcodecode_Change() { dg.skip_bar_resize = true; }

void wysiwyg::cmdbarcode_Click() {
  const ErrorTrap t = trap(QStringLiteral("cmdbarcode_Click"));
  for (;;) {
    dg.new_barcode_tag.clear();
    prog.ui.setMousePointer(platform::PointerHourglass);
    t([&] {
      frmcode dialog(prog);
      dialog.load();
      prog.ui.showModal(dialog);
    });
    if (dg.barcode_dlg_cancel) {
      dg.barcode_dlg_cancel = false;
      return;
    }
    hidehandles();
    if (check_barcode_data(prog)) break;
  }

  const double sx = scrollXTwips() / 1440, sy = scrollYTwips() / 1440;
  platform::BarCode *last = nullptr;
  for (int n = 0; n < dg.new_barcode_count; ++n) {
    dg.skip_bar_resize = true;
    const int i = dg.next_barcode;
    // A barcode that cannot be made ends the batch: the counter never runs ahead of the array.
    // While its settings go in, its own resizing must not move it off the visible corner.
    placing_barcode_ = true;
    const bool made = t([&] {
      platform::BarCode &b = BarCode1.load(i);
      b.show();
      b.setBarCodeType(dg.barcode_type);
      setObjHeight(b, val(dg.def_barheight));
      setObjLeft(b, sx);
      setObjTop(b, sy);
      b.setText(dg.barcode_data);
      b.setScaleNarrowBarWidth(15);
      b.setRatio(dg.new_barcode_ratio);
      b.setRotation(dg.new_barcode_rotation);
      b.update();
      b.setTag(dg.new_barcode_tag);
    });
    placing_barcode_ = false;
    if (!made) {
      BarCode1.unload(i);
      break;
    }
    prog.ui.doEvents();
    // Events that ran meanwhile may have cleared the page: then the batch ends here, and the
    // barcode being made goes with the rest.
    if (dg.next_barcode != i) {
      BarCode1.unload(i);
      break;
    }
    dg.edit_barcode = dg.next_barcode;
    ++dg.next_barcode;
    last = &BarCode1[i];
    last->show();
  }

  if (dg.auto_text) {
    dg.auto_text = false;
    if (!last || !BarCode1.get(dg.edit_barcode)) return;
    const int i = dg.next_text;
    const bool made = t([&] {
      platform::XLabel &text = text1.load(i);
      setObjLeft(text, sx);
      setObjTop(text, sy + objHeight(*last) + 0.025);
      text.show();
      text.setCaption(last->text());
      text.setFontName(QStringLiteral("arial"));
      // Measured with the page surface's font, which stays as it is.
      setObjWidth(text, platform::XLabel::textWidthTwips(Picture1->font(), text.caption()) / 1440);
    });
    if (made)
      ++dg.next_text;
    else
      text1.unload(i);
  }
}

void wysiwyg::cmdtext_click() {
  const ErrorTrap t = trap(QStringLiteral("cmdtext_click"));
  const int i = dg.next_text;
  platform::XLabel *made = nullptr;
  t([&] { made = &text1.load(i); });
  if (!made) return;
  // A setting that cannot be applied is reported and the next one goes on.
  platform::XLabel &text = *made;
  text.hide();
  t([&] { setObjLeft(text, scrollXTwips() / 1440); });
  t([&] { setObjTop(text, scrollYTwips() / 1440); });
  text.setCaption(QString());
  text.setFontName(dg.def_textfont);
  t([&] { text.setFontBold(to_boolean(dg.def_textbold)); });
  t([&] { text.setFontSize(static_cast<float>(val(dg.def_textsize))); });
  t([&] { text.setFontItalic(to_boolean(dg.def_textitalic)); });
  t([&] { text.setFontUnderline(to_boolean(dg.def_textunderline)); });
  t([&] { text.setForeColor(to_long(val(dg.def_textforecolor))); });
  pg.edit_text = static_cast<int16_t>(i);
  pg.dlg_result.clear();
  t([&] {
    frmtxtprop dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
  if (pg.dlg_result == QLatin1String("cancel")) {
    text1.unload(i);
  } else {
    text1[i].show();
    ++dg.next_text;
  }
}

void wysiwyg::cmdpicture_click() {
  const ErrorTrap report = trap(QStringLiteral("cmdpicture_click"));
  const auto t = [&](auto &&statement) {
    if (report(statement)) return true;
    prog.ui.setMousePointer(platform::PointerNormal);
    return false;
  };
  prog.ui.setMousePointer(platform::PointerHourglass);
  const QString path = choose_picture_file(kPictureFilter, report);
  if (path.isEmpty()) return;
  // A file that cannot be read places nothing, as a cancel does.
  platform::Picture picture;
  if (!t([&] { picture = ImageMan1->load(path); })) return end_picture_choice(false);
  const int i = dg.next_picture;
  const bool made = t([&] {
    platform::ImageBox &box = mhpicture1.load(i);
    box.setStretch(true);
    setObjLeft(box, scrollXTwips() / 1440);
    setObjTop(box, scrollYTwips() / 1440);
    show_picture(box, picture, path);
    box.show();
  });
  if (made)
    ++dg.next_picture;
  else
    mhpicture1.unload(i);
  end_picture_choice(true);
}

QString wysiwyg::choose_picture_file(const char *filter, const ErrorTrap &t) {
  // Nothing is selected and the selector is up while the dialog is open; the mouse event
  // its closing leaves behind is swallowed by the next picture.
  dg.cur_kind.clear();
  cmdpoint->setValue(false);
  dg.pic_event_skip = true;
  QString path;
  t([&] {
    CMDialog1->Filename.clear();
    CMDialog1->Filter = QString::fromLatin1(filter);
    CMDialog1->setAction(platform::CommonDialog::ShowOpen);
    path = CMDialog1->Filename;
  });
  if (!trim_blanks(path).isEmpty()) return path;
  end_picture_choice(false);
  return {};
}

void wysiwyg::end_picture_choice(bool placed) {
  if (!placed) dg.pic_event_skip = false;
  cmdpoint->setValue(true);
  prog.ui.setMousePointer(platform::PointerNormal);
  if (!placed) return;
  hidehandles();
  prog.ui.doEvents();
}

void wysiwyg::show_picture(platform::ImageBox &box, const platform::Picture &picture, const QString &path) {
  // The measuring box takes the picture's natural size; the object takes the box's. A picture
  // that carries no resolution of its own is taken at 96 dots per inch, not at the screen's,
  // so its size is the same on every screen.
  constexpr double kPictureTwipsPerPixel = 15;
  const QSizeF twips = picture.sizeTwips(kPictureTwipsPerPixel, kPictureTwipsPerPixel);
  Picture4->setPicture(picture.image);
  setObjWidth(*Picture4, twips.width() / 1440);
  setObjHeight(*Picture4, twips.height() / 1440);
  box.setPicture(picture.image);
  setObjWidth(box, objWidth(*Picture4));
  setObjHeight(box, objHeight(*Picture4));
  box.update();
  box.setTag(path);
}

int wysiwyg::current_line_width() const {
  for (const LinePalette::Sample &s : VSElastic13->samples)
    if (s.borderColor == platform::QBColorGreen) return s.width;
  return 0;
}

void wysiwyg::cmdlinetool_Click() {
  const ErrorTrap t = trap(QStringLiteral("cmdlinetool_Click"));
  hidehandles();
  ++dg.last_line;
  edit_line = dg.last_line;
  t([&] {
    LineObject &line = Line1.load(edit_line);
    if (const int w = current_line_width()) line.BorderWidth = static_cast<int16_t>(w);
    const double sx = scrollXTwips() / 1440, sy = scrollYTwips() / 1440;
    line.X1 = sx + 1;
    line.Y1 = sy + 1;
    line.X2 = sx + 2;
    line.Y2 = sy + 2;
    line.z = bringGraphicToFront();
    line.Visible = true;
  });
  t([&] { display_line_handles(); });
  Picture1->update();
  dg.cur_kind = QStringLiteral("LINE");
  dg.cur_line = edit_line;
}

void wysiwyg::cmdshape_Click() {
  const ErrorTrap t = trap(QStringLiteral("cmdshape_Click"));
  hidehandles();
  t([&] {
    frmshapes dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
  if (dg.shape_type == 10) return;
  const int i = dg.next_shape;
  const bool made = t([&] {
    ShapeObject &shape = Shape1.load(i);
    shape.style.Shape = dg.shape_type;
    shape.style.FillColor = dg.shape_fill_color;
    shape.style.BorderColor = dg.shape_border_color;
    shape.style.FillStyle = dg.shape_filled ? 0 : 1;
    if (const int w = current_line_width()) shape.style.BorderWidth = static_cast<int16_t>(w);
    shape.Left = scrollXTwips() / 1440 + 1;
    shape.Top = scrollYTwips() / 1440 + 1;
    shape.z = bringGraphicToFront();
    shape.Visible = true;
    Picture1->update();
  });
  if (!made) {
    Shape1.unload(i);
    return;
  }
  t([&] {
    const ShapeObject &shape = Shape1[i];
    placeCornerHandles(9, QRectF(shape.Left, shape.Top, shape.Width, shape.Height), 25.0 / 1550);
    for (int h = 9; h <= 12; ++h) Handles[h].show();
  });
  dg.cur_shape = static_cast<int16_t>(i);
  ++dg.next_shape;
  dg.cur_kind = QStringLiteral("SHAPE");
}

void wysiwyg::VSElastic13_MouseDown(int, int, float, float y) {
  // A press hits a sample when its pixel row lies within 30 twips (Line7: 35) of the sample's
  // line. Rows, not twips, are compared: on a screen whose twips per pixel is not whole a
  // press seldom lands on a whole twip.
  const double tpp = prog.ui.twipsPerPixelY();
  const long row = std::lround(y / tpp);
  LinePalette::Sample *hit = nullptr;
  for (LinePalette::Sample &s : VSElastic13->samples) {
    const int reach = s.name == QLatin1String("Line7") ? 35 : 30;
    const double first = std::ceil((s.y - reach) / tpp - 1e-9), last = std::floor((s.y + reach) / tpp + 1e-9);
    if (row >= first && row <= last) hit = &s;
  }
  for (LinePalette::Sample &s : VSElastic13->samples) s.borderColor = platform::QBColorBlack;
  if (hit && dg.cur_kind == QLatin1String("LINE")) {
    hit->borderColor = platform::QBColorGreen;
    // Only a line or shape still on the page takes the width.
    if (LineObject *l = Line1.get(dg.cur_line); l && l->Visible) l->BorderWidth = static_cast<int16_t>(hit->width);
  } else if (hit && dg.cur_kind == QLatin1String("SHAPE")) {
    hit->borderColor = platform::QBColorGreen;
    if (ShapeObject *s = Shape1.get(dg.cur_shape); s && s->Visible)
      s->style.BorderWidth = static_cast<int16_t>(hit->width);
  }
  VSElastic13->update();
  Picture1->update();
}
