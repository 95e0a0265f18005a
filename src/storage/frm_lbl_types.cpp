#include "storage/frm_lbl_types.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "merge/serial_counter.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/table_model.h"
#include "shared/message_value.h"
#include "shared/numtext.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The fixed modes: caption, and the table, columns and filter of the record source.
struct MaintMode {
  const char *mode;
  const char *caption;
  const char *table;
  QStringList columns;
  const char *filter;
  // A page row added here would have no page type and show in no list: none is offered.
  bool allowAdd;
};

const MaintMode kModes[] = {
    {"labels",
     "Maintain Labels",
     "LABEL_TYPES",
     {QStringLiteral("Model_Number"), QStringLiteral("Label_Description"), QStringLiteral("Height"),
      QStringLiteral("Width")},
     "",
     true},
    {"pages",
     "Maintain Pages",
     "save_page",
     {QStringLiteral("name"), QStringLiteral("description")},
     "page_type=1",
     false},
    {"templates",
     "Maintain Templates",
     "save_page",
     {QStringLiteral("name"), QStringLiteral("description")},
     "page_type=2",
     false},
    {"serial",
     "Maintain Serial Start Values",
     "serial_tags",
     {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("start")},
     "",
     true},
};

// A counter's next value that printing could not count from; text that is no number is the
// database's to refuse.
QString start_refusal(const QString &typed) {
  const QString fault = counter_fault(counter_text_value(typed));
  if (fault.isEmpty()) return QString();
  return QStringLiteral("The row could not be written: the start %1 %2.").arg(message_value(typed.trimmed()), fault);
}

}  // namespace

frm_lbl_types::frm_lbl_types(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frm_lbl_types", QString(), 8, 9360, 5400);
  lblCaption = DialogLayout::label(QStringLiteral("General Table Matainance"), this, form.box(120, 90, 9120, 255));
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setAlignment(Qt::AlignCenter);
  DBGrid1 = new platform::DataGrid(prog_.ui, this);
  form.named(DBGrid1, "DBGrid1", form.box(120, 360, 9120, 4080));
  lblReadOnly = DialogLayout::label(QString(), this, form.box(120, 4530, 7560, 600));
  lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
  lblReadOnly->setWordWrap(true);
  lblReadOnly->hide();
  cmdExit = form.button(QStringLiteral("Exit"), "cmdExit", form.box(7920, 4680, 1215, 375));
  cmdExit->setAutoDefault(false);
  connect(cmdExit, &QPushButton::clicked, this, &frm_lbl_types::cmdExit_Click);
}

void frm_lbl_types::load() {
  move(centred_on_screen(size()));
  repaint();
  const QString &mode = prog_.print.maint_mode;
  if (mode == QLatin1String("adhoc")) {
    setWindowTitle(QStringLiteral("Maintain Data Tables"));
    // The database whose tables the picker listed.
    DatabaseName = prog_.main->Datamerge->DatabaseName;
    RecordSource = prog_.print.dlg_item;
    open_rows(RecordSource, {}, {}, true);
    return;
  }
  for (const MaintMode &m : kModes) {
    if (mode != QLatin1String(m.mode)) continue;
    setWindowTitle(QString::fromLatin1(m.caption));
    DatabaseName = prog_.design.def_database;
    const QString table = QString::fromLatin1(m.table), filter = QString::fromLatin1(m.filter);
    RecordSource = QStringLiteral("Select %1 from %2").arg(m.columns.join(u','), table);
    if (!filter.isEmpty()) RecordSource += QStringLiteral(" where ") + filter;
    DBGrid1->tableModel()->setAllowAdd(m.allowAdd);
    if (mode == QLatin1String("serial")) DBGrid1->tableModel()->setValueCheck(QStringLiteral("start"), start_refusal);
    open_rows(table, m.columns, filter, false);
    return;
  }
}

bool frm_lbl_types::open_rows(const QString &table, const QStringList &columns, const QString &filter, bool adhoc) {
  std::shared_ptr<platform::Database> db;
  try {
    db = platform::Database::open(DatabaseName);
  } catch (const platform::RuntimeError &e) {
    prog_.ui.msgBox(adhoc ? QStringLiteral("Invalid Database")
                          : num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(),
                    platform::mb::OKOnly);
    return false;
  }
  try {
    if (adhoc && table.isEmpty()) throw platform::RuntimeError(platform::err::DbTableNotFound, QString());
    // The table's name reaches the database only as a quoted identifier.
    DBGrid1->tableModel()->open(db, table, columns, filter);
  } catch (const platform::RuntimeError &e) {
    prog_.ui.msgBox(
        adhoc ? QStringLiteral("Invalid Table") : num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(),
        platform::mb::OKOnly);
    return false;
  }
  if (const platform::TableRows *rows = DBGrid1->tableModel()->rows(); rows && rows->readOnly()) {
    lblReadOnly->setText(rows->readOnlyReason());
    lblReadOnly->show();
  }
  // Columns as wide as their contents, but none wider than half the grid (a description).
  DBGrid1->resizeColumnsToContents();
  for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
    DBGrid1->setColumnWidth(c, qMin(DBGrid1->columnWidth(c), DBGrid1->width() / 2));
  return true;
}

void frm_lbl_types::cmdExit_Click() {
  // A row still in editing is written as leaving the grid writes it; a refused one keeps the
  // window open until it is corrected or undone.
  if (!DBGrid1->leaveRow()) return;
  accept();
}

void frm_lbl_types::closeEvent(QCloseEvent *event) {
  // The close box is Exit: the row in editing is written first, and a refused one keeps the
  // window (where Esc would undo it).
  if (isVisible() && !DBGrid1->leaveRow()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void frm_lbl_types::reject() {
  // Esc from anywhere in the window first undoes the row in editing, as Esc in the grid
  // does: else a refused row, written again by Exit, would never let go.
  if (DBGrid1->tableModel()->editingRow() >= 0) {
    DBGrid1->tableModel()->revertRow();
    return;
  }
  cmdExit_Click();
}
