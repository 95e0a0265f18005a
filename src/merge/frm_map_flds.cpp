#include "merge/frm_map_flds.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"

#include <QListWidget>
#include <QPushButton>

frm_map_flds::frm_map_flds(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frm_map_flds", QStringLiteral("Map Template Fields"), 8, 7440, 3600);
  form.label(QStringLiteral("Template Fields"), this, form.box(120, 60, 2880, 255));
  lst_tmp_fields = new QListWidget(this);
  form.named(lst_tmp_fields, "lst_tmp_fields", form.box(120, 330, 2880, 2520));
  form.label(QStringLiteral("Data Fields"), this, form.box(4440, 60, 2880, 255));
  lst_data_fields = new QListWidget(this);
  form.named(lst_data_fields, "lst_data_fields", form.box(4440, 330, 2880, 2520));
  cmdMap = form.button(QStringLiteral("<--- &Map"), "cmdMap", form.box(3120, 900, 1200, 375));
  cmdUnmap = form.button(QStringLiteral("&Unmap -->"), "cmdUnmap", form.box(3120, 1440, 1200, 375));
  cmdOk = form.button(QStringLiteral("&OK"), "cmdOk", form.box(2280, 3030, 1200, 375));
  cmdCancel = form.button(QStringLiteral("&Cancel"), "cmdCancel", form.box(3960, 3030, 1200, 375));

  // The rules follow the lists however their entries change: mouse, arrow keys or Space.
  const auto tmplRules = [this] {
    button_rule();
    ok_rule();
  };
  connect(lst_tmp_fields, &QListWidget::currentRowChanged, this, tmplRules);
  connect(lst_tmp_fields, &QListWidget::itemSelectionChanged, this, tmplRules);
  connect(lst_data_fields, &QListWidget::currentRowChanged, this, &frm_map_flds::button_rule);
  connect(lst_data_fields, &QListWidget::itemSelectionChanged, this, &frm_map_flds::button_rule);
  connect(cmdMap, &QPushButton::clicked, this, &frm_map_flds::cmdMap_Click);
  connect(cmdUnmap, &QPushButton::clicked, this, &frm_map_flds::cmdUnmap_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frm_map_flds::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frm_map_flds::cmdCancel_Click);
}

void frm_map_flds::load() {
  const print_globals &pg = prog_.print;
  move(centred_on_screen(size()));
  mapped_ = QVector<int>(pg.tmpl_field_count, 0);
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    const tmpl_field_rec &f = pg.tmpl_fields[i];
    // A confirmed mapping shows only while the source still has that data field: the one at
    // its position when the name matches there, else the last of that name.
    if (pg.fields_mapped && !f.data_name.isEmpty()) {
      if (f.data_pos >= 1 && f.data_pos <= pg.data_field_count && pg.data_fields[f.data_pos].name == f.data_name) {
        mapped_[i - 1] = f.data_pos;
      } else {
        for (int j = 1; j <= pg.data_field_count; ++j)
          if (pg.data_fields[j].name == f.data_name) mapped_[i - 1] = j;
      }
    }
    lst_tmp_fields->addItem(QString());
    show_entry(i - 1);
  }
  for (int j = 1; j <= pg.data_field_count; ++j) lst_data_fields->addItem(pg.data_fields[j].name);
  // Each list's first entry is current, nothing chosen, as a list taking the focus would
  // make it: that change is no choice of the user's and must not run the rules later.
  for (QListWidget *list : {lst_tmp_fields, lst_data_fields})
    if (list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  cmdMap->setEnabled(false);
  cmdUnmap->setEnabled(false);
  cmdOk->setEnabled(false);
}

void frm_map_flds::show_entry(int k) {
  const print_globals &pg = prog_.print;
  QString text = pg.tmpl_fields[k + 1].name;
  if (mapped_[k] > 0) text += QStringLiteral(" : ") + pg.data_fields[mapped_[k]].name;
  lst_tmp_fields->item(k)->setText(text);
}

void frm_map_flds::button_rule() {
  const int k = lst_tmp_fields->currentRow();
  const bool tmpl = k >= 0 && lst_tmp_fields->item(k)->isSelected();
  const bool data = lst_data_fields->currentRow() >= 0 && lst_data_fields->currentItem()->isSelected();
  const bool mapped = tmpl && mapped_[k] > 0;
  cmdMap->setEnabled(tmpl && data && !mapped);
  cmdUnmap->setEnabled(!(tmpl && data && !mapped) && mapped);
}

void frm_map_flds::ok_rule() { cmdOk->setEnabled(!mapped_.contains(0)); }

void frm_map_flds::reselect(int k) {
  lst_tmp_fields->clearSelection();
  lst_tmp_fields->setCurrentRow(k);
  button_rule();
  ok_rule();
  prog_.ui.doEvents();
}

void frm_map_flds::cmdMap_Click() {
  const int k = lst_tmp_fields->currentRow();
  const int d = lst_data_fields->currentRow();
  if (k < 0 || d < 0 || mapped_[k] > 0) return;
  mapped_[k] = d + 1;
  show_entry(k);
  reselect(k);
}

void frm_map_flds::cmdUnmap_Click() {
  const int k = lst_tmp_fields->currentRow();
  if (k < 0 || mapped_[k] == 0) return;
  mapped_[k] = 0;
  show_entry(k);
  reselect(k);
}

void frm_map_flds::cmdOk_Click() {
  if (mapped_.contains(0)) return;
  print_globals &pg = prog_.print;
  for (int k = 0; k < mapped_.size(); ++k) {
    const data_field_rec &d = pg.data_fields[mapped_[k]];
    pg.tmpl_fields[k + 1].data_name = d.name;
    pg.tmpl_fields[k + 1].data_pos = d.pos;
  }
  pg.dlg_result = QStringLiteral("ok");
  pg.fields_mapped = true;
  accept();
  prog_.ui.doEvents();
}

void frm_map_flds::cmdCancel_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  QDialog::reject();
}

void frm_map_flds::reject() { cmdCancel_Click(); }
