/*
 * Lets the user choose a merge source, a database table or a delimited text file, and stores the
 * choice for the main window. The boxes are filled from the shared print values by load(), and the
 * radio buttons decide which boxes show and which branch the later steps take. On OK the field
 * names are read into the dialog's own list first, and the shared merge values are replaced after
 * that has worked. The table picker answers through the shared dlg_result and dlg_item, the table
 * creator through its own accessors.
 */
#include "merge/frm_merge_source.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "merge/frmCreateMrgTable.h"
#include "merge/frm_tab_sel.h"
#include "merge/merge_line.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/merge_source.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

frm_merge_source::frm_merge_source(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frm_merge_source", QStringLiteral("Select Merge Source"), 8, 6300, 2520);

  Label1 = form.label(QStringLiteral("Data Source:"), this, form.box(120, 150, 1200, 255));
  opt_table = form.option(QStringLiteral("&Table"), this, "opt_table", form.box(1440, 120, 1080, 300));
  opt_file = form.option(QStringLiteral("&File"), this, "opt_file", form.box(2640, 120, 1080, 300));

  lblFile = form.label(QStringLiteral("Database"), this, form.box(120, 600, 1740, 255));
  txt_filename = new QLineEdit(this);
  form.named(txt_filename, "txt_filename", form.box(1920, 540, 3600, 330));
  cmd_sel_file = form.button(QStringLiteral("..."), "cmd_sel_file", form.box(5580, 540, 480, 330));

  lblTable = form.label(QStringLiteral("Table"), this, form.box(120, 1050, 1740, 255));
  txt_tabname = new QLineEdit(this);
  form.named(txt_tabname, "txt_tabname", form.box(1920, 990, 3600, 330));
  cmd_sel_tab = form.button(QStringLiteral("..."), "cmd_sel_tab", form.box(5580, 990, 480, 330));

  lblSep = form.label(QStringLiteral("Separator Character"), this, form.box(120, 1500, 1740, 255));
  txt_sep_char = new QLineEdit(this);
  form.named(txt_sep_char, "txt_sep_char", form.box(1920, 1440, 480, 330));

  cmdNew = form.button(QStringLiteral("&New"), "cmdNew", form.box(1320, 1980, 1200, 375));
  cmd_ok = form.button(QStringLiteral("&OK"), "cmd_ok", form.box(2640, 1980, 1200, 375));
  cmd_cancel = form.button(QStringLiteral("&Cancel"), "cmd_cancel", form.box(3960, 1980, 1200, 375));
  cmd_ok->setDefault(true);

  CMDialog1 = new platform::CommonDialog(prog_.ui, QStringLiteral("CMDialog1"), this);

  // toggled fires for the button going off as well as the one going on, so the test on `on` lets a
  // switch run one handler. It also fires on setChecked(), which load() and cmdNew_Click() rely on
  // to lay out the boxes.
  connect(opt_table, &QRadioButton::toggled, this, [this](bool on) {
    if (on) opt_table_Click();
  });
  connect(opt_file, &QRadioButton::toggled, this, [this](bool on) {
    if (on) opt_file_Click();
  });
  connect(txt_tabname, &QLineEdit::textChanged, this, [this](const QString &t) {
    if (!t.isEmpty()) cmd_ok->setEnabled(true);
  });
  // Unlike the table name above, the separator also switches OK off again: without one a text line
  // cannot be split into fields.
  connect(txt_sep_char, &QLineEdit::textChanged, this, [this](const QString &t) { cmd_ok->setEnabled(!t.isEmpty()); });
  // A typed path counts as a browsed one.
  connect(txt_filename, &QLineEdit::textEdited, this, [this](const QString &t) {
    // The path alone is not enough: a table also needs its name, a text file its separator.
    // textEdited comes from typing only, so the setText() calls in this class do not pass through
    // here.
    if (!t.isEmpty() && !(kind() == 1 ? txt_tabname : txt_sep_char)->text().isEmpty()) cmd_ok->setEnabled(true);
  });
  connect(cmd_sel_file, &QPushButton::clicked, this, &frm_merge_source::cmd_sel_file_Click);
  connect(cmd_sel_tab, &QPushButton::clicked, this, &frm_merge_source::cmd_sel_tab_Click);
  connect(cmdNew, &QPushButton::clicked, this, &frm_merge_source::cmdNew_Click);
  connect(cmd_ok, &QPushButton::clicked, this, &frm_merge_source::cmd_ok_Click);
  connect(cmd_cancel, &QPushButton::clicked, this, &frm_merge_source::cmd_cancel_Click);
}

// 1 is a database table, 2 a text file, the same numbers as pg.merge_kind. With neither button
// checked the answer is 2.
int16_t frm_merge_source::kind() const { return opt_table->isChecked() ? 1 : 2; }

// Tab moves the focus out of the separator box, so the two characters \t stand for it there.
QString frm_merge_source::separator() const {
  // A box holding the two characters \t gives one tab; a comma or a longer separator such as ;;
  // comes back as typed. load() does the reverse when it shows a stored tab.
  return txt_sep_char->text().replace(QLatin1String("\\t"), QLatin1String("\t"));
}

// Must run after the constructor has made its connections, since checking a button here is what
// shows and hides the boxes.
void frm_merge_source::load() {
  const print_globals &pg = prog_.print;
  move(centred_on_screen(size()));
  // Set for both kinds, so that a user who switches from Table to File finds a separator already
  // there.
  txt_sep_char->setText(QStringLiteral(","));
  if (pg.merge_kind == 2) {
    opt_file->setChecked(true);
    // Works on a copy of the stored separator: the box shows a tab as \t while the shared value
    // keeps the real character.
    txt_sep_char->setText(QString(pg.merge_sep).replace(QLatin1Char('\t'), QLatin1String("\\t")));
    txt_filename->setText(pg.merge_file);
  } else {
    opt_table->setChecked(true);
    if (pg.merge_kind == 1) {
      txt_filename->setText(pg.merge_file);
      txt_tabname->setText(pg.merge_table);
    } else {
      txt_sep_char->setText(QStringLiteral(","));
    }
  }
  // Comes after the boxes are filled, because their textChanged handlers have already switched OK
  // by then and would otherwise have the last word.
  cmd_ok->setEnabled(!pg.merge_file.isEmpty() && !pg.merge_table.isEmpty());
  cmdNew->setEnabled(pg.tmpl_field_count != 0);
}

// Hides the separator but does not clear it, so its text is still there when the user goes back to
// File.
void frm_merge_source::opt_table_Click() {
  lblFile->setText(QStringLiteral("Database"));
  for (QWidget *w :
       {static_cast<QWidget *>(txt_filename), static_cast<QWidget *>(lblTable), static_cast<QWidget *>(txt_tabname),
        static_cast<QWidget *>(cmd_sel_tab), static_cast<QWidget *>(cmd_sel_file)})
    w->show();
  txt_sep_char->setEnabled(false);
  txt_sep_char->hide();
  lblSep->hide();
}

void frm_merge_source::opt_file_Click() {
  lblFile->setText(QStringLiteral("File"));
  txt_filename->show();
  lblTable->hide();
  txt_tabname->hide();
  cmd_sel_tab->hide();
  cmd_sel_file->show();
  txt_sep_char->setEnabled(true);
  txt_sep_char->show();
  lblSep->show();
}

void frm_merge_source::cmd_sel_file_Click() {
  platform::CommonDialog &cd = *CMDialog1;
  if (kind() == 1) {
    cd.DefaultExt = QStringLiteral(".mdb");
    cd.Filter = QStringLiteral("Database (*.mdb)|*.mdb");
    cd.DialogTitle = QStringLiteral("Select Database File");
  } else {
    cd.DefaultExt = QStringLiteral(".txt");
    cd.Filter = QStringLiteral("Text (*.txt)|*.txt|Comma-separated (*.csv)|*.csv|Tab-separated (*.tsv)|*.tsv");
    cd.DialogTitle = QStringLiteral("Select Data File");
  }
  // A cancelled file dialog changes nothing.
  if (!cd.setAction(platform::CommonDialog::ShowOpen)) return;
  txt_filename->setText(cd.Filename);
  // A database path is checked at once, and a bad one empties the box. A text file is not opened
  // until OK, when fill_data_fields() reads its first line.
  if (kind() == 1) {
    // Checked read-only, so that a name that is not there is never created.
    if (!platform::MergeDatabase::isDatabase(cd.Filename)) {
      prog_.ui.msgBox(QStringLiteral("Invalid Database File.  Please Reselect."), platform::mb::OKOnly);
      txt_filename->clear();
      return;
    }
    if (!txt_tabname->text().isEmpty()) cmd_ok->setEnabled(true);
  } else {
    cmd_ok->setEnabled(true);
  }
}

void frm_merge_source::cmd_sel_tab_Click() {
  // The picker gets the path in the box, not the stored one, so it lists the tables of a database
  // that has not been committed yet.
  frm_tab_sel picker(prog_, txt_filename->text());
  picker.load();
  prog_.ui.showModal(picker);
  if (prog_.print.dlg_result == QLatin1String("ok")) {
    cmd_ok->setEnabled(true);
    txt_tabname->setText(prog_.print.dlg_item);
  }
}

void frm_merge_source::cmdNew_Click() {
  frmCreateMrgTable creator(prog_);
  creator.load();
  prog_.ui.showModal(creator);
  // A file chosen in the creator is taken over even when no table was made. When one was made, its
  // file and name replace that choice and the dialog turns to Table.
  if (!creator.chosenFile().isEmpty()) txt_filename->setText(creator.chosenFile());
  if (!creator.createdTable().isEmpty()) {
    opt_table->setChecked(true);
    txt_filename->setText(creator.createdFile());
    txt_tabname->setText(creator.createdTable());
  }
}

// Starts by clearing the results of an earlier try, so a failure never leaves old names or an old
// fault behind. A table gives its column names; a text file gives the pieces of its first line, so
// "Name,City" split on a comma becomes field 1 Name and field 2 City.
bool frm_merge_source::fill_data_fields() {
  fields_.clear();
  field_count_ = 0;
  header_.clear();
  fault_.clear();
  const QString file = txt_filename->text();
  QStringList names;
  try {
    if (kind() == 1) {
      names = platform::MergeDatabase(file).fieldNames(txt_tabname->text());
    } else {
      if (txt_sep_char->text().isEmpty()) return false;
      platform::TextInput in(file);
      header_ = in.lineInput();
      names = split_merge_line(header_, separator());
    }
  } catch (const platform::RuntimeError &e) {
    fault_ = kind() == 2 ? merge_file_fault(e.number(), file, 1) : QString();
    return false;
  }
  // Field numbers are int16_t, so more than 32767 names would overflow the counter below.
  if (names.size() > std::numeric_limits<int16_t>::max()) return false;
  for (const QString &n : names) {
    data_field_rec f;
    f.name = n;
    f.pos = ++field_count_;
    fields_.append(f);
  }
  return true;
}

void frm_merge_source::cmd_ok_Click() {
  // A source that cannot be read leaves the dialog open and the shared merge values as they were.
  if (!fill_data_fields()) {
    prog_.ui.msgBox(fault_.isEmpty() ? QStringLiteral("The data source is not valid") : fault_, platform::mb::OKOnly);
    return;
  }
  print_globals &pg = prog_.print;
  wysiwyg &main = *prog_.main;
  // Must come before merge_file changes: closing may still report surplus values of the last run,
  // and that message names the file from pg.merge_file.
  main.close_merge_source();
  pg.merge_kind = kind();
  pg.merge_file = txt_filename->text();
  pg.merge_table = txt_tabname->text();
  pg.merge_sep = separator();
  pg.data_fields = fields_;
  pg.data_field_count = field_count_;
  if (pg.merge_kind == 1) {
    main.Datamerge->DatabaseName = pg.merge_file;
    main.Datamerge->RecordSource = pg.merge_table;
  } else {
    pg.merge_line = header_;
  }
  pg.merge_chosen = -1;
  pg.dlg_result = QStringLiteral("ok");
  accept();
  prog_.ui.doEvents();
}

void frm_merge_source::cmd_cancel_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  // Calls the base class by name, because the override of reject() leads back here and would
  // recurse without end.
  QDialog::reject();
}

// Escape and the window's close button arrive here, so they too leave "cancel" in dlg_result and
// not the answer of an earlier dialog.
void frm_merge_source::reject() { cmd_cancel_Click(); }
