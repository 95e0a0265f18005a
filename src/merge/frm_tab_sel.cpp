/*
 * Lists the tables of one database and hands the picked name back through the shared dlg_item. The
 * caller runs load() once before showing the dialog, then reads dlg_result and dlg_item.
 */
#include "merge/frm_tab_sel.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/database.h"
#include "platform/merge_source.h"

#include <QListWidget>
#include <QPushButton>

frm_tab_sel::frm_tab_sel(Program &program, std::optional<QString> database)
    : QDialog(program.main, kFixedDialogFlags), prog_(program), database_(std::move(database)) {
  const DialogLayout form(prog_, *this);
  form.setUp("frm_tab_sel", QStringLiteral("Table Selection"), 8, 3720, 3240);
  form.label(QStringLiteral("Select Database Table"), this, form.box(120, 60, 3360, 255));
  List1 = new QListWidget(this);
  form.named(List1, "List1", form.box(120, 330, 3360, 2160));
  cmd_ok = form.button(QStringLiteral("&OK"), "cmd_ok", form.box(480, 2640, 1200, 375));
  cmd_cancel = form.button(QStringLiteral("&Cancel"), "cmd_cancel", form.box(2040, 2640, 1200, 375));
  cmd_ok->setDefault(true);
  connect(cmd_ok, &QPushButton::clicked, this, &frm_tab_sel::cmd_ok_Click);
  connect(cmd_cancel, &QPushButton::clicked, this, &frm_tab_sel::cmd_cancel_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmd_ok_Click(); });
}

void frm_tab_sel::load() {
  move(centred_on_screen(size()));
  // An empty path that was passed in still counts as named and does not fall back to the merge
  // connection; only a missing argument does.
  const QString database = database_ ? *database_ : prog_.main->Datamerge->DatabaseName;
  QStringList tables;
  try {
    tables = platform::MergeDatabase(database).tableNames();
  } catch (const platform::RuntimeError &) {
    // No database there: the list stays empty.
  }
  for (const QString &t : tables)
    if (!t.startsWith(QLatin1String("MSys"))) List1->addItem(t);
}

void frm_tab_sel::cmd_ok_Click() {
  // A list can have a current item that is not selected, so both are tested. With nothing selected
  // the result is still "ok" and dlg_item is empty.
  const QListWidgetItem *item = List1->currentItem();
  prog_.print.dlg_item = item && item->isSelected() ? item->text() : QString();
  prog_.print.dlg_result = QStringLiteral("ok");
  accept();
}

void frm_tab_sel::cmd_cancel_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  // Qualified, because the override of reject() calls this method.
  QDialog::reject();
}

void frm_tab_sel::reject() { cmd_cancel_Click(); }
