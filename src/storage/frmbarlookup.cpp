/*
 * Builds the page picker, runs its search and fetches the chosen page for the main window. load
 * has to run before the dialog is shown, because it gives Data1 the database file that
 * cmdFind_Click then queries. Each hit becomes a list entry that carries the row's id, and
 * cmdOk_Click hands that id to read_page, which fills the main window's data controls. The caller
 * learns the outcome from lookup_name alone, where an empty name means that nothing is to be
 * opened.
 */
#include "storage/frmbarlookup.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/database.h"
#include "platform/error.h"
#include "shared/numtext.h"
#include "storage/page_sql.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The last argument cuts a longer name, so the description starts at column 24 in each entry: "ab"
// is followed by 20 blanks of padding and the two separating ones. cmdOk_Click takes the same 22
// characters back out, so both widths must change together.
QString lookup_entry(const QString &name, const QString &description) {
  return name.leftJustified(22, u' ', true) + QStringLiteral("  ") + description;
}

frmbarlookup::frmbarlookup(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frmbarlookup", QStringLiteral("Page Lookup"), 8, 7920, 4200);
  form.label(QStringLiteral("Enter Name"), this, form.box(120, 120, 1200, 255));
  txtdescrip = new QLineEdit(this);
  form.named(txtdescrip, "txtdescrip", form.box(1320, 90, 3000, 315));
  // The same limit as the name box of frmSave, whose names therefore fit the 22 columns whole.
  txtdescrip->setMaxLength(20);
  cmdFind = form.button(QStringLiteral("&Find"), "cmdFind", form.box(4440, 60, 1215, 375));
  DialogLayout::panel(QStringLiteral("Panel3D1"), QStringLiteral("Name"), this, form.box(120, 540, 2400, 285));
  DialogLayout::panel(QStringLiteral("Panel3D2"), QStringLiteral("Description"), this, form.box(2520, 540, 5280, 285));
  List1 = new QListWidget(this);
  form.named(List1, "List1", form.box(120, 825, 7680, 2640));
  QFont courier(QStringLiteral("Courier New"));
  // The columns line up only in a fixed-pitch font; the hint steers Qt to one when Courier New is
  // missing.
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPointSizeF(9.75);
  List1->setFont(courier);
  cmdOk = form.button(QStringLiteral("Ok"), "cmdOk", form.box(5160, 3600, 1215, 375));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(6480, 3600, 1215, 375));
  // Enter answers Ok wherever the focus is, Esc cancels.
  cmdOk->setDefault(true);
  // Push buttons in a QDialog are auto-default, so a focused Find would otherwise take Enter for
  // itself.
  cmdFind->setAutoDefault(false);
  Command2->setAutoDefault(false);
  Data1 = new platform::DataControl(QStringLiteral("Data1"), this);
  // Bound to Data1's name and description, outside the visible area.
  txtname = new QLineEdit(this);
  form.named(txtname, "txtname", form.box(-3000, -3000, 100, 100));
  txtdesc = new QLineEdit(this);
  form.named(txtdesc, "txtdesc", form.box(-3000, -3000, 100, 100));
  txtname->setFocusPolicy(Qt::NoFocus);
  txtdesc->setFocusPolicy(Qt::NoFocus);
  setTabOrder(txtdescrip, cmdFind);
  setTabOrder(cmdFind, List1);
  setTabOrder(List1, cmdOk);
  setTabOrder(cmdOk, Command2);

  connect(cmdFind, &QPushButton::clicked, this, &frmbarlookup::cmdFind_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmbarlookup::cmdOk_Click);
  connect(Command2, &QPushButton::clicked, this, &frmbarlookup::Command2_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmdOk->click(); });
}

void frmbarlookup::load() {
  prog_.design.lookup_name.clear();
  prog_.ui.setMousePointer(platform::PointerHourglass);
  repaint();
  move(centred_on_screen(size()));
  txtdescrip->setFocus();
  try {
    Data1->DatabaseName = prog_.design.def_database;
    Data1->RecordSource = QStringLiteral("save_page");
    Data1->Options = platform::Database::AppendOnly;  // only opened here: Find reads the rows
    Data1->Refresh();
  } catch (const platform::RuntimeError &e) {
    // The dialog still opens, with an empty list; Find reports again if the file stays missing.
    prog_.ui.setMousePointer(platform::PointerNormal);
    prog_.ui.msgBox(num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(), platform::mb::OKOnly);
  }
  prog_.ui.setMousePointer(platform::PointerNormal);
}

void frmbarlookup::cmdFind_Click() {
  // Not an answer yet: cmdOk_Click and Command2_Click both clear it before the dialog closes.
  prog_.design.lookup_name = txtdescrip->text();
  List1->clear();
  try {
    // Takes back the AppendOnly that load set, since the rows are wanted now.
    Data1->Options = 0;
    Data1->RecordSource = page_sql::kSearch;
    Data1->Parameters = {page_sql::pageType(prog_.print.cur_page_type), trim_blanks(txtdescrip->text())};
    Data1->Refresh();
  } catch (const platform::RuntimeError &e) {
    prog_.ui.msgBox(num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(), platform::mb::OKOnly);
    return;
  }
  prog_.ui.doEvents();
  prog_.ui.doEvents();
  platform::Recordset &rs = Data1->recordset();
  if (rs.eof()) {
    prog_.ui.msgBox(QStringLiteral("Zoickes, none found"), platform::mb::OKOnly);
    return;
  }
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    txtname->setText(rs.field(QStringLiteral("name")).toString());
    txtdesc->setText(rs.field(QStringLiteral("description")).toString());
    // Naming List1 as parent appends the entry and gives the list its ownership; the clear of the
    // next search deletes it.
    auto *item = new QListWidgetItem(lookup_entry(txtname->text(), txtdesc->text()), List1);
    // The text may hold a cut name and names may repeat, so Ok finds the row by its id.
    item->setData(IdRole, rs.field(QStringLiteral("id")).toLongLong());
  }
  List1->setCurrentRow(0);
  List1->setFocus();
}

// The controls are repointed one after another, so a failure part way leaves some on the new page
// and others on the old one. Callers must go by the result.
bool frmbarlookup::read_page(const QString &id) {
  wysiwyg &w = *prog_.main;
  try {
    // One read of all six tables, so that the page and its objects belong together.
    auto db = platform::Database::open(prog_.design.def_database);
    platform::Transaction snapshot(db, false);
    const auto point = [&](platform::DataControl *d, const QString &sql, const QVariantList &params) {
      d->DatabaseName = prog_.design.def_database;
      d->Options = 0;
      d->RecordSource = sql;
      d->Parameters = params;
      d->Refresh();
    };
    point(w.Data2, page_sql::kPageById, {page_sql::idNumber(id), page_sql::pageType(prog_.print.cur_page_type)});
    if (w.Data2->recordset().eof()) {
      prog_.ui.msgBox(QStringLiteral("This page is no longer in the database"), platform::mb::OKOnly);
      return false;
    }
    point(w.Data3, page_sql::kBarcodes, {page_sql::idNumber(id)});
    point(w.Data4, page_sql::kTexts, {page_sql::idNumber(id)});
    point(w.Data5, page_sql::kPictures, {page_sql::idText(id)});
    point(w.Data6, page_sql::kLines, {page_sql::idNumber(id)});
    // The shapes have no control of their own; they wait here until show_all_lines is done with
    // Data6.
    w.open_shapes = db->openRecordset(page_sql::kShapes, {page_sql::idNumber(id)});
    snapshot.commit();
  } catch (const platform::RuntimeError &e) {
    prog_.ui.msgBox(num_text(static_cast<int>(e.number())) + QLatin1Char(' ') + e.text(), platform::mb::OKOnly);
    return false;
  }
  return true;
}

void frmbarlookup::cmdOk_Click() {
  QListWidgetItem *item = List1->currentItem();
  // Qt keeps the current item apart from the selection, so an entry can be current without being
  // picked.
  if (!item || !item->isSelected()) {
    prog_.ui.msgBox(QStringLiteral("Please select an item"), platform::mb::OKOnly);
    return;
  }
  const QString id = QString::number(item->data(IdRole).toLongLong());
  prog_.design.lookup_name.clear();
  if (!read_page(id)) return;
  // Undoes lookup_entry: the first 22 columns without their padding.
  prog_.design.lookup_name = trim_blanks(item->text().left(22));
  prog_.ui.doEvents();
  prog_.ui.doEvents();
  prog_.ui.doEvents();
  accept();
}

void frmbarlookup::Command2_Click() {
  prog_.design.lookup_name.clear();
  // Qualified on purpose: a plain reject() would reach the override below, which calls this method
  // again without end.
  QDialog::reject();
}

void frmbarlookup::reject() { Command2_Click(); }
