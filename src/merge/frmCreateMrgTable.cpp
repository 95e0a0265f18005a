#include "merge/frmCreateMrgTable.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/merge_source.h"
#include "shared/message_value.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kColumnSize = 25;
}

frmCreateMrgTable::frmCreateMrgTable(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmCreateMrgTable", QStringLiteral("Create Merge Table"), 8, 6300, 1980);
  form.label(QStringLiteral("Database Filename"), this, form.box(120, 180, 1740, 255));
  txt_filename = new QLineEdit(this);
  form.named(txt_filename, "txt_filename", form.box(1920, 120, 3600, 330));
  cmdSelDB = form.button(QStringLiteral("..."), "cmdSelDB", form.box(5580, 120, 480, 330));
  form.label(QStringLiteral("Table Name:"), this, form.box(120, 630, 1740, 255));
  txt_tabname = new QLineEdit(this);
  form.named(txt_tabname, "txt_tabname", form.box(1920, 570, 3600, 330));
  cmdCreateTable = form.button(QStringLiteral("Create &Table"), "cmdCreateTable", form.box(1800, 1200, 1560, 375));
  Command1 = form.button(QStringLiteral("&Cancel"), "Command1", form.box(3480, 1200, 1200, 375));
  CMDialog1 = new platform::CommonDialog(prog_.ui, QStringLiteral("CMDialog1"), this);

  connect(txt_filename, &QLineEdit::textChanged, this, &frmCreateMrgTable::refresh);
  connect(txt_tabname, &QLineEdit::textChanged, this, &frmCreateMrgTable::refresh);
  connect(cmdSelDB, &QPushButton::clicked, this, &frmCreateMrgTable::cmdSelDB_Click);
  connect(cmdCreateTable, &QPushButton::clicked, this, &frmCreateMrgTable::cmdCreateTable_Click);
  connect(Command1, &QPushButton::clicked, this, &frmCreateMrgTable::Command1_Click);
}

void frmCreateMrgTable::load() {
  move(centred_on_screen(size()));
  refresh();
}

void frmCreateMrgTable::refresh() {
  const bool file = !txt_filename->text().isEmpty();
  txt_tabname->setEnabled(file);
  cmdCreateTable->setEnabled(file && !txt_tabname->text().isEmpty());
}

void frmCreateMrgTable::cmdSelDB_Click() {
  platform::CommonDialog &cd = *CMDialog1;
  cd.DefaultExt = QStringLiteral(".mdb");
  cd.Filter = QStringLiteral("Database (*.mdb)|*.mdb");
  cd.DialogTitle = QStringLiteral("Select Database");
  // A save dialog, so that a new file name can be given; an existing database is opened,
  // never replaced, so nothing asks to replace it.
  cd.Flags = 0;
  if (!cd.setAction(platform::CommonDialog::ShowSave)) return;
  txt_filename->setText(cd.Filename);
  try {
    platform::MergeDatabase::createDatabase(cd.Filename);
    opened_ = cd.Filename;
  } catch (const platform::RuntimeError &) {
    prog_.ui.msgBox(QStringLiteral("Invalid Database File.  Please Reselect."), platform::mb::OKOnly);
    txt_filename->clear();
  }
}

void frmCreateMrgTable::cmdCreateTable_Click() {
  const print_globals &pg = prog_.print;
  const QString table = txt_tabname->text();
  const auto refuse = [this](const QString &text) { prog_.ui.msgBox(text, platform::mb::OKOnly); };
  if (opened_.isEmpty() || txt_filename->text() != opened_)
    return refuse(QStringLiteral("Choose the database file with the ... button first"));
  if (pg.tmpl_field_count < 1) return refuse(QStringLiteral("The template has no merge fields"));
  // Column names, like table names, are the same to the database whatever their case.
  QStringList columns;
  QHash<QString, QString> seen;
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    const QString &name = pg.tmpl_fields[i].name;
    if (name.trimmed().isEmpty()) return refuse(QStringLiteral("A merge field without a name cannot be a column"));
    const QString key = name.toCaseFolded();
    if (seen.contains(key))
      return refuse(QStringLiteral("The merge fields %1 and %2 would be the same column")
                        .arg(message_value(seen.value(key)), message_value(name)));
    seen.insert(key, name);
    columns << name;
  }
  try {
    platform::MergeDatabase db(opened_);
    bool exists = true;
    try {
      db.tableName(table);
    } catch (const platform::RuntimeError &) {
      exists = false;
    }
    if (exists)
      return refuse(QStringLiteral("A table named %1 already exists in this database").arg(message_value(table)));
  } catch (const platform::RuntimeError &e) {
    return refuse(e.text());
  }
  try {
    platform::MergeDatabase::createTable(opened_, table, columns, kColumnSize);
  } catch (const platform::RuntimeError &e) {
    return refuse(e.text());
  }
  createdTable_ = table;
  createdFile_ = opened_;
  accept();
}

void frmCreateMrgTable::Command1_Click() { QDialog::reject(); }

void frmCreateMrgTable::reject() { Command1_Click(); }
