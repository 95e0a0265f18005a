// The Maintenance menu: each item opens the table-maintenance window in its mode.
#include "app/wysiwyg.h"
#include "merge/frm_merge_source.h"
#include "merge/frm_tab_sel.h"
#include "storage/frm_lbl_types.h"

#include <QAction>
#include <QComboBox>

namespace {

void show_maintenance(Program &prog, const char *mode) {
  prog.print.maint_mode = QString::fromLatin1(mode);
  frm_lbl_types window(prog);
  window.load();
  prog.ui.showModal(window);
}

}  // namespace

void wysiwyg::connectMaintenance() {
  const auto on = [this](const char *name, void (wysiwyg::*handler)()) {
    connect(menuItem(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("mnumodifyldb", &wysiwyg::mnumodifyldb_Click);
  on("mnu_mnt_pagedb", &wysiwyg::mnu_mnt_pagedb_Click);
  on("mnu_mnt_mrgdb", &wysiwyg::mnu_mnt_mrgdb_Click);
  on("mnu_mnt_serial", &wysiwyg::mnu_mnt_serial_Click);
  on("mnu_mnt_data", &wysiwyg::mnu_mnt_data_Click);
}

void wysiwyg::mnumodifyldb_Click() {
  const QString current = labeltype->currentText();
  show_maintenance(prog, "labels");
  labeltype->clear();
  get_labeltypes();
  // The page keeps its label stock: found again as it was, or put back first.
  const int found = labeltype->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0) {
    labeltype->setCurrentIndex(found);
    labeltype->setEditText(current);
    return;
  }
  labeltype->insertItem(0, current);
  labeltype->setCurrentIndex(0);
  labeltype_Click();
}

void wysiwyg::mnu_mnt_pagedb_Click() { show_maintenance(prog, "pages"); }

void wysiwyg::mnu_mnt_mrgdb_Click() { show_maintenance(prog, "templates"); }

void wysiwyg::mnu_mnt_serial_Click() { show_maintenance(prog, "serial"); }

void wysiwyg::mnu_mnt_data_Click() {
  if (!pg.merge_chosen) {
    frm_merge_source source(prog);
    source.load();
    prog.ui.showModal(source);
    if (pg.dlg_result != QLatin1String("ok")) return;
  }
  pg.maint_mode = QStringLiteral("adhoc");
  {
    frm_tab_sel picker(prog);
    picker.load();
    prog.ui.showModal(picker);
    if (pg.dlg_result != QLatin1String("ok")) return;
  }
  frm_lbl_types window(prog);
  window.load();
  prog.ui.showModal(window);
}
