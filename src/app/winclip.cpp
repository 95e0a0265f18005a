// Pictures and barcodes to and from the system clipboard that other programs share. These
// commands leave the internal clipboard (its kind word and holders) alone.
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/clipboard.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"

#include <QAction>
#include <QDateTime>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>

namespace {

const QString kBarcode = QStringLiteral("barcode");
const QString kText = QStringLiteral("TEXT");
const QString kPicture = QStringLiteral("PICTURE");
const QString kLine = QStringLiteral("LINE");
const QString kShape = QStringLiteral("SHAPE");

// Hidden the Linux way: a dot, then hour, minute, second and day, ".~", month.
QString pasted_file_stem(const QDateTime &now) { return QLatin1Char('.') + now.toString(QStringLiteral("HHmmssdd")); }
QString pasted_file_suffix(const QDateTime &now) { return QStringLiteral(".~") + now.toString(QStringLiteral("MM")); }

}  // namespace

QString wysiwyg::write_pasted_bitmap(const QImage &bitmap) const {
  // Never over another file: a saved page may show it. The program directory of an
  // installed program is not writable; the user's data folder takes the file then.
  const QDateTime now = QDateTime::currentDateTime();
  const QStringList folders{
      prog.appDir, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zorbel")};
  return platform::writeNewBitmapFile(bitmap, folders, pasted_file_stem(now), pasted_file_suffix(now));
}

void wysiwyg::copy_barcode_bitmap(platform::BarCode &bar, const ErrorTrap &t) {
  t([&] {
    platform::clipboard::clear();
    prog.ui.doEvents();
    platform::clipboard::clear();
    prog.ui.doEvents();
  });
  QImage bitmap;
  t([&] { bitmap = barcode_bitmap(bar, 0.0025); });
  t([&] { platform::clipboard::addImage(bitmap); });
}

QImage wysiwyg::barcode_bitmap(platform::BarCode &b, double margin) {
  // The surface keeps the screen's resolution, so the symbol has the bars the page shows.
  Picture4->setStretch(false);
  Picture4->setPicture(QImage());
  prog.ui.doEvents();
  setObjHeight(*Picture4, objHeight(b) + margin);
  setObjWidth(*Picture4, objWidth(b) + margin);
  prog.ui.doEvents();
  QImage image(Picture4->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(1440.0 / prog.ui.twipsPerPixelX() / 0.0254));
  image.setDotsPerMeterY(qRound(1440.0 / prog.ui.twipsPerPixelY() / 0.0254));
  image.fill(Picture4->palette().color(QPalette::Base));
  b.setScaleMode(1);
  b.setPrinterTop(0);
  b.setPrinterLeft(0);
  {
    QPainter p(&image);
    b.setPrinterHDC(&p);
  }
  Picture4->setPicture(image);
  Picture4->update();
  prog.ui.doEvents();
  return image;
}

void wysiwyg::mnucutwin_click() {
  const ErrorTrap t = trap(QStringLiteral("mnucutwin_click"));
  const QString &kind = dg.cur_kind;
  QWidget *source = clip_source();
  const bool lineThere = kind == kLine && dg.cur_line >= 1 && Line1.get(dg.cur_line);
  const bool shapeThere = kind == kShape && dg.cur_shape >= 2 && Shape1.get(dg.cur_shape);
  if (!source && !lineThere && !shapeThere) {
    prog.ui.msgBox(QStringLiteral("You must first select a object to cut"), platform::mb::OKOnly);
  } else if (kind == kPicture) {
    auto &pic = static_cast<platform::ImageBox &>(*source);
    t([&] { platform::clipboard::putPictureFile(ImageMan1->load(pic.tag()).image, pic.tag()); });
    t([&] { hidehandles(); });
    pic.hide();
    prog.ui.doEvents();
    menuItem(QStringLiteral("mnupastwinclip"))->setEnabled(true);
    menuItem(QStringLiteral("mnuclearwclip"))->setEnabled(true);
  } else if (kind == kBarcode) {
    auto &bar = static_cast<platform::BarCode &>(*source);
    QImage bitmap;
    t([&] { bitmap = barcode_bitmap(bar, 0.25); });
    t([&] {
      platform::clipboard::clear();
      platform::clipboard::addImage(bitmap);
    });
    t([&] { hidehandles(); });
    bar.hide();
    menuItem(QStringLiteral("mnupastwinclip"))->setEnabled(true);
    menuItem(QStringLiteral("mnuclearwclip"))->setEnabled(true);
  } else if (kind == kText) {
    prog.ui.msgBox(QStringLiteral("Text can only be cut to the internal clipboard"), platform::mb::OKOnly);
  } else if (kind == kLine) {
    prog.ui.msgBox(QStringLiteral("Lines can only be cut to the internal clipboard"), platform::mb::OKOnly);
  } else {
    prog.ui.msgBox(QStringLiteral("Shapes can only be cut the internal clipboard"), platform::mb::OKOnly);
  }
}

void wysiwyg::mnucopywin_click() {
  const ErrorTrap t = trap(QStringLiteral("mnucopywin_click"));
  const QString &kind = dg.cur_kind;
  QWidget *source = clip_source();
  const bool lineThere = kind == kLine && dg.cur_line >= 1 && Line1.get(dg.cur_line);
  const bool shapeThere = kind == kShape && dg.cur_shape >= 2 && Shape1.get(dg.cur_shape);
  if (!source && !lineThere && !shapeThere) {
    prog.ui.msgBox(QStringLiteral("You must first select an object to be copied"), platform::mb::OKOnly);
  } else if (kind == kPicture) {
    // The picture as it is held, at its own size, not as stretched on the page.
    auto &pic = static_cast<platform::ImageBox &>(*source);
    t([&] {
      platform::clipboard::clear();
      platform::clipboard::addImage(pic.picture());
    });
    prog.ui.doEvents();
    menuItem(QStringLiteral("mnupastwinclip"))->setEnabled(true);
    menuItem(QStringLiteral("mnuclearwclip"))->setEnabled(true);
  } else if (kind == kBarcode) {
    auto &bar = static_cast<platform::BarCode &>(*source);
    copy_barcode_bitmap(bar, t);
    menuItem(QStringLiteral("mnupastwinclip"))->setEnabled(true);
    menuItem(QStringLiteral("mnuclearwclip"))->setEnabled(true);
  } else if (kind == kText) {
    prog.ui.msgBox(QStringLiteral("Text can only be copied to the internal clipboard"), platform::mb::OKOnly);
  } else if (kind == kLine) {
    prog.ui.msgBox(QStringLiteral("Lines can only be copied to the internal clipboard"), platform::mb::OKOnly);
  } else {
    prog.ui.msgBox(QStringLiteral("Shapes can only be copied to the internal clipboard"), platform::mb::OKOnly);
  }
}

void wysiwyg::mnupastewin_Click() {
  const ErrorTrap t = trap(QStringLiteral("mnupastewin_Click"));
  prog.ui.setMousePointer(platform::PointerHourglass);
  QImage bitmap;
  if (!t([&] {
        if (platform::clipboard::hasImage()) bitmap = platform::clipboard::image();
      }) ||
      bitmap.isNull()) {
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }
  const int i = dg.next_picture;
  platform::ImageBox *made = nullptr;
  if (i < INT16_MAX) t([&] { made = &mhpicture1.load(i); });
  if (!made) {
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }
  platform::ImageBox &box = *made;
  t([&] {
    setObjLeft(box, scrollXTwips() / 1440);
    setObjTop(box, scrollYTwips() / 1440);
  });
  box.setStretch(true);
  // The measuring box takes the bitmap's size at one screen pixel per bitmap pixel.
  t([&] {
    Picture5->setPicture(bitmap);
    setObjWidth(*Picture5, bitmap.width() * prog.ui.twipsPerPixelX() / 1440);
    setObjHeight(*Picture5, bitmap.height() * prog.ui.twipsPerPixelY() / 1440);
    box.setPicture(bitmap);
    setObjHeight(box, objHeight(*Picture5));
    setObjWidth(box, objWidth(*Picture5));
  });
  box.show();
  box.update();
  QString path;
  t([&] { path = write_pasted_bitmap(bitmap); });
  if (path.isEmpty()) {
    // A picture with no file could not be saved with the page: it goes, the clipboard keeps it.
    mhpicture1.unload(i);
    prog.ui.setMousePointer(platform::PointerNormal);
    return;
  }
  box.setTag(path);
  prog.ui.doEvents();
  if (dg.next_picture == i && mhpicture1.get(i)) ++dg.next_picture;
  cmdpoint->setValue(true);
  prog.ui.setMousePointer(platform::PointerNormal);
}

void wysiwyg::mnuclearwclip_Click() {
  const ErrorTrap t = trap(QStringLiteral("mnuclearwclip"));
  t([&] { platform::clipboard::clear(); });
  menuItem(QStringLiteral("mnuclearwclip"))->setEnabled(false);
  menuItem(QStringLiteral("mnupastwinclip"))->setEnabled(false);
}
