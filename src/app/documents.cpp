// File > New, Design Mode and Merge Template Mode; the menu items and button of page storage.
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"

#include <QAction>

namespace {

// Design objects on the page (the hidden templates never count).
bool page_has_objects(const wysiwyg &w) {
  bool any = false;
  const auto widget = [&](int i, const QWidget &o) { any = any || (i >= 2 && shown(o)); };
  w.BarCode1.forEach(widget);
  w.text1.forEach(widget);
  w.mhpicture1.forEach(widget);
  w.Line1.forEach([&](int i, const LineObject &l) { any = any || (i >= 1 && shown(l)); });
  w.Shape1.forEach([&](int i, const ShapeObject &s) { any = any || (i >= 2 && shown(s)); });
  return any;
}

int ask_to_save(wysiwyg &w, int buttons) {
  // A blank caption: the box's title is empty.
  return w.prog.ui.msgBox(QStringLiteral("Do you wish to save your work?"), buttons, QStringLiteral(" "));
}

// The save question, once work has started or whenever the page holds objects (the first
// command after start-up would otherwise clear them unasked). True for Yes.
bool save_question(wysiwyg &w) {
  if (!w.pg.work_started && !page_has_objects(w)) return false;
  return ask_to_save(w, platform::mb::YesNo) == platform::mb::Yes;
}

void fresh_page(wysiwyg &w) {
  w.pg.work_started = -1;
  w.pg.page_new = -1;
  w.open_damaged = false;
  w.saved_page.clear();
  w.clear_page();
  w.setup_screen();
  w.prog.ui.setMousePointer(platform::PointerNormal);
}

// Design Mode (type 1) and Merge Template Mode (type 2).
void switch_mode(wysiwyg &w, int16_t type) {
  QAction *mine = w.menuItem(type == 2 ? QStringLiteral("mnutemplate1") : QStringLiteral("mnudesign"));
  QAction *other = w.menuItem(type == 2 ? QStringLiteral("mnudesign") : QStringLiteral("mnutemplate1"));
  if (!mine->isChecked()) {
    mine->setChecked(true);
    other->setChecked(false);
    for (const char *item : {"mnumdatasource", "mnusdatasource", "mnuTempPrintSetup"})
      w.menuItem(QString::fromLatin1(item))->setEnabled(type == 2);
    // The page kept on Yes is no longer the stored page of the other type: it saves as new.
    if (w.pg.cur_page_type != type) w.pg.page_new = -1;
    w.pg.cur_page_type = type;
  }
  if (save_question(w)) return;
  if (type == 2) {
    w.pg.fields_mapped = false;
    w.pg.fields_dirty = true;
  }
  fresh_page(w);
}

}  // namespace

void wysiwyg::mnunew_Click() {
  if (busy_depth) return;
  if (save_question(*this)) {
    cmdsave->setValue(true);
    // A save that failed or was cancelled keeps the page.
    if (!save_completed) return;
  }
  pg.fields_mapped = false;
  pg.fields_dirty = true;
  fresh_page(*this);
}

bool wysiwyg::may_end() {
  // A page saved or opened is compared with what was stored, objects or none (deleting them
  // all is a change too); a page never stored counts as work once it holds objects.
  if (saved_page.isEmpty() ? !page_has_objects(*this) : page_snapshot() == saved_page) return true;
  switch (ask_to_save(*this, platform::mb::YesNoCancel)) {
    case platform::mb::Yes:
      cmdsave->setValue(true);
      return save_completed;
    case platform::mb::No:
      return true;
    default:
      return false;
  }
}

void wysiwyg::mnudesign_Click() {
  if (!busy_depth) switch_mode(*this, 1);
}

void wysiwyg::mnutemplate1_Click() {
  if (!busy_depth) switch_mode(*this, 2);
}

void wysiwyg::connectStorage() {
  connect(cmdsave, &platform::PictureButton::Click, this, &wysiwyg::cmdsave_click);
  const auto command = [this](const char *item, void (wysiwyg::*handler)()) {
    QAction *a = menuItem(QString::fromLatin1(item));
    connect(a, &QAction::triggered, this, [this, a, handler] {
      // A checkable item does not tick itself: its command sets the check marks.
      if (a->isCheckable()) a->setChecked(!a->isChecked());
      (this->*handler)();
    });
  };
  command("mnusave", &wysiwyg::mnusave_Click);
  command("mnusaveas", &wysiwyg::mnusaveas_Click);
  command("mnuopen", &wysiwyg::mnuopen_Click);
  command("mnunew", &wysiwyg::mnunew_Click);
  command("mnudesign", &wysiwyg::mnudesign_Click);
  command("mnutemplate1", &wysiwyg::mnutemplate1_Click);
}
