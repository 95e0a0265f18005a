// Stacking order, Delete, and clearing the page.
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"

QWidget *wysiwyg::selected_widget() const {
  // Only an object still on the page: a clear may have unloaded the one named.
  QWidget *w = nullptr;
  if (dg.cur_kind == QLatin1String("barcode"))
    w = BarCode1.get(dg.cur_index);
  else if (dg.cur_kind == QLatin1String("PICTURE"))
    w = mhpicture1.get(dg.cur_index);
  else if (dg.cur_kind == QLatin1String("TEXT"))
    w = text1.get(dg.cur_index);
  return w && shown(*w) ? w : nullptr;
}

void wysiwyg::restack(bool front, const char *lineMessage, const char *shapeMessage) {
  if (dg.cur_kind == QLatin1String("LINE")) {
    prog.ui.msgBox(QString::fromLatin1(lineMessage), platform::mb::OKOnly);
  } else if (dg.cur_kind == QLatin1String("SHAPE")) {
    prog.ui.msgBox(QString::fromLatin1(shapeMessage), platform::mb::OKOnly);
  } else if (QWidget *w = selected_widget()) {
    front ? w->raise() : w->lower();
  }
}

void wysiwyg::cmdbringfront_Click() { restack(true, "Lines be brought to front", "Shapes cannot be brought to front"); }

void wysiwyg::cmdsendback_Click() { restack(false, "Lines cannot be send to back", "Shapes cannot be sent to back"); }

void wysiwyg::mnudelete_Click() {
  if (dg.cur_kind == QLatin1String("TEXT")) {
    if (platform::XLabel *t = text1.get(dg.cur_index)) t->hide();
    hidehandles();
  } else {
    delete_selection();
    dg.print_cancel = false;  // as the Delete key would leave it
  }
}

void wysiwyg::cmderase_Click() {
  mnudelete_Click();
  cmderase->setChecked(false);
}

void wysiwyg::cmdclearpage_Click() {
  dg.confirm_clear = true;
  clear_page();
}

void wysiwyg::clear_page() {
  const ErrorTrap ignore([](int32_t, const QString &) {});
  if (dg.confirm_clear) {
    dg.confirm_clear = false;
    if (prog.ui.msgBox(QStringLiteral("Are you sure you wish to clear the page"), platform::mb::YesNo) !=
        platform::mb::Yes)
      return;
  }
  ignore([&] {
    Picture1->hide();
    prog.ui.doEvents();
    prog.ui.setMousePointer(platform::PointerHourglass);
  });
  ignore([&] { clear_objects(); });
  ignore([&] {
    hidehandles();
    prog.ui.setMousePointer(platform::PointerNormal);
    Picture1->show();
    prog.ui.doEvents();
  });
}
