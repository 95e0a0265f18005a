// The Maintenance menu and its window, driven as a user: the grid's cells typed into, rows
// left, marked and deleted; what is checked is what the database then holds.
#include "storage_fixture.h"

#include "merge/frm_merge_source.h"
#include "merge/frm_tab_sel.h"
#include "platform/barcode/barcode.h"
#include "platform/merge_source.h"
#include "platform/table_model.h"
#include "storage/frm_lbl_types.h"
#include "storage/frmbarlookup.h"
#include "storage/frmsave.h"
#include "support/captions.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

using platform::DataGrid;

namespace {

void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

void clickCell(DataGrid *g, int row, int col) {
  const QModelIndex i = g->model()->index(row, col);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

// The cell made current, F2, what it held deleted, the text typed, Enter.
void typeCell(DataGrid *g, int row, int col, const QString &text) {
  clickCell(g, row, col);
  QTest::keyClick(g, Qt::Key_F2);
  QLineEdit *editor = nullptr;
  for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
    if (e->isVisible()) editor = e;
  QVERIFY2(editor, "no editor opened");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor hands its text over once the key is done
}

// Keys as a user types them, each to whatever has the focus (the grid or its open editor):
// '\t' is Tab, '\u21E4' Shift+Tab, '\n' Enter, '\x1b' Esc, '\u2198' Ctrl+End, '\u2196' Home.
void typeKeys(DataGrid *g, const QString &keys) {
  for (const QChar k : keys) {
    QWidget *to = g->window()->focusWidget();
    if (k == u'\u21E4')
      QTest::keyClick(to, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (k == u'\u2198')
      QTest::keyClick(to, Qt::Key_End, Qt::ControlModifier);
    else if (k == u'\u2196')
      QTest::keyClick(to, Qt::Key_Home);
    else if (k == u'\n')
      QTest::keyClick(to, Qt::Key_Return);
    else
      QTest::keyClick(to, k.toLatin1());
    QCoreApplication::processEvents();  // Enter hands the editor's text over once the key is done
  }
}

// A click on a row's selector (with Ctrl: one more row marked).
void markRow(DataGrid *g, int row, Qt::KeyboardModifiers mods = {}) {
  QHeaderView *h = g->verticalHeader();
  g->scrollTo(g->model()->index(row, 0));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, mods,
                    QPoint(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2));
}

QStringList headings(const DataGrid *g) {
  QStringList out;
  for (int c = 0; c < g->model()->columnCount(); ++c) out << g->model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

QString cell(const DataGrid *g, int row, int col) { return g->model()->index(row, col).data().toString(); }

struct MaintApp : StorageApp {
  MaintApp() { ok = startUp(); }
  bool ok = false;

  // The next maintenance window is handed to `fill`; then the menu item is chosen.
  void maintain(const char *item, std::function<void(frm_lbl_types &)> fill) {
    ui.onModal(QStringLiteral("frm_lbl_types"), [fill](QDialog &d) { fill(static_cast<frm_lbl_types &>(d)); });
    w().menuItem(QString::fromLatin1(item))->trigger();
  }
  QStringList column(const QString &sql) const {
    QStringList out;
    for (platform::Recordset rs = db()->openRecordset(sql); !rs.eof(); rs.moveNext())
      out << rs.field(QStringLiteral("v")).toString();
    return out;
  }
  void addPage(int type, const QString &name, const QString &description) const {
    db()->execute(QStringLiteral("INSERT INTO save_page (page_type, name, description) VALUES (?, ?, ?)"),
                  {type, name, description});
  }
};

// A merge database of its own in the test's folder, made with these statements.
QString mergeDatabase(const MaintApp &app, const QStringList &statements) {
  const QString path = app.env.path(QStringLiteral("merge.mdb"));
  platform::MergeDatabase::createDatabase(path);
  auto db = platform::Database::open(path);
  for (const QString &s : statements) db->execute(s);
  return path;
}

QStringList mergeColumn(const QString &path, const QString &sql) {
  QStringList out;
  for (platform::Recordset rs = platform::Database::open(path)->openRecordset(sql); !rs.eof(); rs.moveNext())
    out << rs.field(QStringLiteral("v")).toString();
  return out;
}

}  // namespace

class TestMaintenance : public QObject {
  Q_OBJECT
 private slots:
  void modes_data();
  void modes();
  void editWritesOnlyThatRow_data();
  void editWritesOnlyThatRow();
  void addAndDelete();
  void refusedValue_data();
  void refusedValue();
  void typedWithTab_data();
  void typedWithTab();
  void renamedPageIsFound();
  void labelStockRefill();
  void dataTables_data();
  void dataTables();
  void dataTablesCancel_data();
  void dataTablesCancel();
  void tablesWithoutRowId_data();
  void tablesWithoutRowId();
  void keyHoldingNulls();
  void invalidTableAndDatabase();
  void captionsAreNotClipped();
};

void TestMaintenance::modes_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("columns");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QStringList>("firstColumn");
  QTest::addColumn<bool>("addRow");
  QTest::newRow("labels") << "mnumodifyldb"
                          << "Maintain Labels" << QStringList{"Model_Number", "Label_Description", "Height", "Width"}
                          << "Select Model_Number,Label_Description,Height,Width from LABEL_TYPES"
                          << QStringList{"5160", "5161"} << true;
  QTest::newRow("pages") << "mnu_mnt_pagedb"
                         << "Maintain Pages" << QStringList{"name", "description"}
                         << "Select name,description from save_page where page_type=1"
                         << QStringList{"page one", "page two"} << false;
  QTest::newRow("templates") << "mnu_mnt_mrgdb"
                             << "Maintain Templates" << QStringList{"name", "description"}
                             << "Select name,description from save_page where page_type=2" << QStringList{"template"}
                             << false;
  QTest::newRow("serial") << "mnu_mnt_serial"
                          << "Maintain Serial Start Values" << QStringList{"name", "description", "start"}
                          << "Select name,description,start from serial_tags" << QStringList{"lot", "box"} << true;
}

void TestMaintenance::modes() {
  QFETCH(QString, item);
  QFETCH(QString, caption);
  QFETCH(QStringList, columns);
  QFETCH(QString, source);
  QFETCH(QStringList, firstColumn);
  QFETCH(bool, addRow);
  MaintApp app;
  QVERIFY(app.ok);
  app.addPage(1, QStringLiteral("page one"), QStringLiteral("first"));
  app.addPage(2, QStringLiteral("template"), QStringLiteral("merge"));
  app.addPage(1, QStringLiteral("page two"), QStringLiteral("second"));
  app.db()->execute(QStringLiteral("INSERT INTO serial_tags VALUES ('lot', 'lots', 100), ('box', 'boxes', 7)"));
  const int labels = app.w().labeltype->count();
  bool shown = false;
  app.maintain(item.toLatin1().constData(), [&](frm_lbl_types &f) {
    shown = true;
    QCOMPARE(f.windowTitle(), caption);
    QCOMPARE(f.lblCaption->text(), QStringLiteral("General Table Matainance"));
    QCOMPARE(f.cmdExit->text(), QStringLiteral("Exit"));
    QCOMPARE(f.DatabaseName, app.prog->design.def_database);
    QCOMPARE(f.RecordSource, source);
    QCOMPARE(headings(f.DBGrid1), columns);
    platform::TableModel *m = f.DBGrid1->tableModel();
    QCOMPARE(m->allowAdd(), addRow);
    const int stored = m->rows()->count();
    QCOMPARE(m->rowCount(), stored + (addRow ? 1 : 0));
    if (addRow) QCOMPARE(m->headerData(stored, Qt::Vertical).toString(), QStringLiteral("*"));
    for (int r = 0; r < firstColumn.size(); ++r) QCOMPARE(cell(f.DBGrid1, r, 0), firstColumn[r]);
    if (item != QLatin1String("mnumodifyldb")) QCOMPARE(stored, firstColumn.size());
    QVERIFY(f.lblReadOnly->isHidden());
    click(f.cmdExit);
    QVERIFY(!f.isVisible());
  });
  QVERIFY(shown);
  QCOMPARE(app.ui.boxes.size(), 0);
  QCOMPARE(app.prog->print.maint_mode, QString(item == QLatin1String("mnumodifyldb")     ? "labels"
                                               : item == QLatin1String("mnu_mnt_pagedb") ? "pages"
                                               : item == QLatin1String("mnu_mnt_mrgdb")  ? "templates"
                                                                                         : "serial"));
  QCOMPARE(app.w().labeltype->count(), labels);
}

void TestMaintenance::editWritesOnlyThatRow_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("query");
  QTest::addColumn<QStringList>("after");
  QTest::newRow("labels") << "mnumodifyldb" << 1 << "Changed"
                          << "SELECT Label_Description AS v FROM LABEL_TYPES ORDER BY rowid"
                          << QStringList{"Same", "Changed"};
  QTest::newRow("pages") << "mnu_mnt_pagedb" << 0 << "renamed"
                         << "SELECT name AS v FROM save_page ORDER BY id" << QStringList{"twin", "renamed", "twin"};
  QTest::newRow("emptied cell") << "mnumodifyldb" << 1 << ""
                                << "SELECT typeof(Label_Description) AS v FROM LABEL_TYPES ORDER BY rowid"
                                << QStringList{"text", "null"};
  QTest::newRow("serial") << "mnu_mnt_serial" << 2 << "500"
                          << "SELECT typeof(start) || ' ' || start AS v FROM serial_tags ORDER BY rowid"
                          << QStringList{"real 1.0", "real 500.0"};
}

// Two rows alike in every value: the edited one alone changes, and only once the row is left.
void TestMaintenance::editWritesOnlyThatRow() {
  QFETCH(QString, item);
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(QString, query);
  QFETCH(QStringList, after);
  MaintApp app;
  QVERIFY(app.ok);
  app.setLabelStock({{"5160", "Same", 1.0, 2.63}, {"5160", "Same", 1.0, 2.63}});
  app.addPage(1, QStringLiteral("twin"), QStringLiteral("alike"));
  app.addPage(1, QStringLiteral("twin"), QStringLiteral("alike"));
  app.addPage(2, QStringLiteral("twin"), QStringLiteral("alike"));  // a template: not in the pages list
  app.db()->execute(QStringLiteral("INSERT INTO serial_tags VALUES ('lot', 'd', 1), ('lot', 'd', 1)"));
  const QStringList before = app.column(query);
  app.maintain(item.toLatin1().constData(), [&](frm_lbl_types &f) {
    typeCell(f.DBGrid1, 1, col, typed);
    QCOMPARE(f.DBGrid1->tableModel()->editingRow(), 1);
    QCOMPARE(app.column(query), before);  // not yet: the row is still in editing
    clickCell(f.DBGrid1, 0, 0);
    QCOMPARE(f.DBGrid1->tableModel()->editingRow(), -1);
    QCOMPARE(app.column(query), after);
    click(f.cmdExit);
  });
  QCOMPARE(app.ui.boxes.size(), 0);
  QCOMPARE(app.column(query), after);
}

void TestMaintenance::addAndDelete() {
  MaintApp app;
  QVERIFY(app.ok);
  app.db()->execute(QStringLiteral("INSERT INTO serial_tags VALUES ('lot', 'd', 1), ('lot', 'd', 1), ('box', 'b', 9)"));
  const QString q = QStringLiteral(
      "SELECT name || '/' || coalesce(description, '-') || '/' || start AS v FROM serial_tags ORDER BY rowid");
  app.maintain("mnu_mnt_serial", [&](frm_lbl_types &f) {
    DataGrid *g = f.DBGrid1;
    platform::TableModel *m = g->tableModel();
    // A new counter typed into the empty last row is added when that row is left.
    QCOMPARE(m->addRow(), 3);
    typeCell(g, 3, 0, QStringLiteral("carton"));
    typeCell(g, 3, 1, QStringLiteral("new"));
    typeCell(g, 3, 2, QStringLiteral("42"));
    QCOMPARE(app.count(QStringLiteral("SELECT * FROM serial_tags")), 3);
    clickCell(g, 0, 1);
    QCOMPARE(app.column(q), (QStringList{"lot/d/1.0", "lot/d/1.0", "box/b/9.0", "carton/new/42.0"}));
    QCOMPARE(m->addRow(), 4);
    QCOMPARE(cell(g, 3, 2), QStringLiteral("42"));  // what the database stored
    // The second of the identical rows and the box row marked, then Delete.
    markRow(g, 1);
    markRow(g, 2, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(app.column(q), (QStringList{"lot/d/1.0", "carton/new/42.0"}));
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(cell(g, 1, 0), QStringLiteral("carton"));
    QCOMPARE(cell(g, 2, 0), QString());  // the row for adding
    // Delete with a cell selected, not a row, deletes nothing.
    clickCell(g, 0, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(app.count(QStringLiteral("SELECT * FROM serial_tags")), 2);
    // A second new row in the same grid is a row of its own.
    typeCell(g, 2, 0, QStringLiteral("pallet"));
    typeCell(g, 2, 2, QStringLiteral("7"));
    clickCell(g, 0, 1);
    QCOMPARE(app.column(q), (QStringList{"lot/d/1.0", "carton/new/42.0", "pallet/-/7.0"}));
    QCOMPARE(cell(g, 2, 0), QStringLiteral("pallet"));
    QCOMPARE(m->addRow(), 3);
    click(f.cmdExit);
  });
  QCOMPARE(app.ui.boxes.size(), 0);

  // A label stock added in "Maintain Labels" is in the list once the window closes.
  app.maintain("mnumodifyldb", [&](frm_lbl_types &f) {
    DataGrid *g = f.DBGrid1;
    const int last = g->tableModel()->addRow();
    typeCell(g, last, 0, QStringLiteral("9999"));
    typeCell(g, last, 1, QStringLiteral("Test Labels"));
    typeCell(g, last, 2, QStringLiteral("1.5"));
    typeCell(g, last, 3, QStringLiteral("3"));
    click(f.cmdExit);  // Exit writes the row in editing
  });
  QCOMPARE(app.count(QStringLiteral("SELECT * FROM LABEL_TYPES WHERE Model_Number = '9999' AND Height = 1.5")), 1);
  QVERIFY(app.w().labeltype->findText(QStringLiteral("9999 Test Labels          1.50 X  3.00")) >= 0);
}

void TestMaintenance::refusedValue_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("query");
  // Left straight by Exit: the refusal, then Esc wherever the focus is (on Exit now).
  QTest::addColumn<bool>("exitAtOnce");
  QTest::addColumn<bool>("byKey");  // the row left with Up, else with a click on the first row
  // A number column refuses text; a page name holds at most 20 characters.
  QTest::newRow("height not a number") << "mnumodifyldb" << 2 << "tall"
                                       << "SELECT Height AS v FROM LABEL_TYPES ORDER BY rowid" << false << false;
  QTest::newRow("name too long") << "mnu_mnt_pagedb" << 0 << "a name of twenty-one!"
                                 << "SELECT name AS v FROM save_page ORDER BY id" << false << false;
  QTest::newRow("start not a number, Exit at once")
      << "mnu_mnt_serial" << 2 << "abc"
      << "SELECT start AS v FROM serial_tags ORDER BY rowid" << true << false;
  // A start printing could not count on exactly, though the database would store it.
  QTest::newRow("start past the serial limit") << "mnu_mnt_serial" << 2 << "9007199254740992"
                                               << "SELECT start AS v FROM serial_tags ORDER BY rowid" << false << false;
  // Stored as an infinity, from which printing would count 0, 1, 2 again.
  QTest::newRow("start too large for a number")
      << "mnu_mnt_serial" << 2 << "1e400"
      << "SELECT start AS v FROM serial_tags ORDER BY rowid" << false << false;
  QTest::newRow("height not a number, left with Up")
      << "mnumodifyldb" << 2 << "tall"
      << "SELECT Height AS v FROM LABEL_TYPES ORDER BY rowid" << false << true;
  QTest::newRow("name too long, Exit at once") << "mnu_mnt_pagedb" << 0 << "a name of twenty-one!"
                                               << "SELECT name AS v FROM save_page ORDER BY id" << true << false;
}

void TestMaintenance::refusedValue() {
  QFETCH(QString, item);
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(QString, query);
  QFETCH(bool, exitAtOnce);
  QFETCH(bool, byKey);
  MaintApp app;
  QVERIFY(app.ok);
  app.addPage(1, QStringLiteral("first"), QString());
  app.addPage(1, QStringLiteral("second"), QString());
  app.db()->execute(QStringLiteral("INSERT INTO serial_tags VALUES ('lot', 'lots', 100), ('box', 'boxes', 7)"));
  const QStringList before = app.column(query);
  bool shown = false;
  app.maintain(item.toLatin1().constData(), [&](frm_lbl_types &f) {
    shown = true;
    DataGrid *g = f.DBGrid1;
    platform::TableModel *m = g->tableModel();
    const QString old = cell(g, 1, col);
    typeCell(g, 1, col, typed);
    if (exitAtOnce) {
      click(f.cmdExit);
      QCOMPARE(app.ui.boxes.size(), 1);
      QVERIFY2(app.ui.boxes[0].text.contains(QLatin1String("could not be written")), qPrintable(app.ui.boxes[0].text));
      QVERIFY(f.isVisible());
      QCOMPARE(m->editingRow(), 1);
      // The focus stays on Exit; Esc there undoes the change, without a second refusal.
      QCOMPARE(f.focusWidget(), f.cmdExit);
      QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
      QCOMPARE(app.ui.boxes.size(), 1);
      QCOMPARE(m->editingRow(), -1);
      QCOMPARE(cell(g, 1, col), old);
      QVERIFY(f.isVisible());
      // The next Esc closes the window.
      QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
      QVERIFY(!f.isVisible());
      return;
    }
    if (byKey)
      QTest::keyClick(g, Qt::Key_Up);
    else
      clickCell(g, 0, 0);
    // Reported, and the row stays current and in editing with what was typed.
    QCOMPARE(app.ui.boxes.size(), 1);
    QVERIFY2(app.ui.boxes[0].text.contains(QLatin1String("could not be written")), qPrintable(app.ui.boxes[0].text));
    QCOMPARE(g->currentIndex().row(), 1);
    QCOMPARE(m->editingRow(), 1);
    QCOMPARE(cell(g, 1, col), typed);
    // The highlight stays with it, not on the cell clicked.
    QCOMPARE(g->selectionModel()->selectedIndexes(), QModelIndexList{g->currentIndex()});
    QCOMPARE(app.column(query), before);
    // Exit does not leave the refused row behind unreported.
    click(f.cmdExit);
    QCOMPARE(app.ui.boxes.size(), 2);
    QVERIFY(f.isVisible());
    // Esc undoes the change; then Exit closes.
    QTest::keyClick(g, Qt::Key_Escape);
    QCOMPARE(m->editingRow(), -1);
    QCOMPARE(cell(g, 1, col), old);
    QVERIFY(f.isVisible());
    click(f.cmdExit);
    QVERIFY(!f.isVisible());
  });
  QVERIFY(shown);
  QCOMPARE(app.ui.boxes.size(), exitAtOnce ? 1 : 2);
  QCOMPARE(app.column(query), before);
}

void TestMaintenance::typedWithTab_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QStringList>("counters");  // stored before, each 'lots' from 100
  // The row marked and deleted before typing, from the cell that is then current; -1: none,
  // typed from the first cell of the grid's last row.
  QTest::addColumn<int>("deleted");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<bool>("closeBox");  // the window left by its close box, else by Exit
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<int>("refusals");
  const QString twoRecords = QStringLiteral("Crates\twooden\t300\tDrums\tsteel\t400\t");
  const QStringList lot{"lot"}, stored{"lot/lots/100.0", "Crates/wooden/300.0", "Drums/steel/400.0"};
  QTest::newRow("empty table") << "mnu_mnt_serial" << QStringList{} << -1 << twoRecords << false
                               << QStringList{"Crates/wooden/300.0", "Drums/steel/400.0"} << 0;
  QTest::newRow("beside a stored row") << "mnu_mnt_serial" << lot << -1 << twoRecords << false << stored << 0;
  QTest::newRow("Enter, then Tab") << "mnu_mnt_serial" << lot << -1 << "Crates\twooden\t300\n\tDrums\tsteel\t400\n\t"
                                   << false << stored << 0;
  // Back across the new row into the stored one above, then on past the very first cell.
  QTest::newRow("Shift+Tab") << "mnu_mnt_serial" << lot << -1
                             << "Crates\twooden\t300\u21E4\u21E4\u21E4"
                                "101\u21E4\u21E4\u21E4lid"
                             << false << QStringList{"lid/lots/101.0", "Crates/wooden/300.0"} << 0;
  // No row for adding: Tab at the last cell stays there.
  QTest::newRow("last row, no adding") << "mnu_mnt_pagedb" << QStringList{} << -1 << "renamed\tnotes\tX" << false
                                       << QStringList{"first/-", "renamed/X"} << 0;
  // Staying at either end is not leaving the row: a name too long is not yet refused there,
  // and Esc Esc undoes it.
  QTest::newRow("ends write nothing") << "mnu_mnt_pagedb" << QStringList{} << -1
                                      << "a name of twenty-one!\tnotes\t\x1b\x1b\u21E4\u21E4\u21E4"
                                         "a name of twenty-one!\u21E4\x1b\x1b"
                                      << false << QStringList{"first/-", "second/-"} << 0;
  // The refused row stays current and in editing, and the value is put right in place.
  QTest::newRow("refused, then corrected")
      << "mnu_mnt_serial" << lot << -1 << "Crates\twooden\tabc\t300\tDrums\tsteel\t400\t" << false << stored << 1;
  QTest::newRow("refused after Enter") << "mnu_mnt_serial" << lot << -1
                                       << "Crates\twooden\tabc\n\t300\tDrums\tsteel\t400\t" << false << stored << 1;
  // The close box writes the row in editing as Exit does; a refused one keeps the window
  // until Esc undoes it.
  QTest::newRow("close box") << "mnu_mnt_serial" << lot << -1 << "Crates\twooden\t300" << true
                             << QStringList{"lot/lots/100.0", "Crates/wooden/300.0"} << 0;
  QTest::newRow("close box, refused") << "mnu_mnt_serial" << lot << -1 << "Crates\twooden\tabc" << true
                                      << QStringList{"lot/lots/100.0"} << 1;
  // After Delete the keys go on from the row that took the deleted one's place.
  QTest::newRow("after Delete, Ctrl+End and Home")
      << "mnu_mnt_serial" << QStringList{"Alpha", "Beta", "Gamma"} << 1 << "\u2198\u2196Drums\tsteel\t400\t" << false
      << QStringList{"Alpha/lots/100.0", "Gamma/lots/100.0", "Drums/steel/400.0"} << 0;
  QTest::newRow("after Delete of the last row")
      << "mnu_mnt_serial" << QStringList{"Alpha", "Beta"} << 1 << "Drums\tsteel\t400\t" << false
      << QStringList{"Alpha/lots/100.0", "Drums/steel/400.0"} << 0;
  QTest::newRow("after Delete, no adding")
      << "mnu_mnt_pagedb" << QStringList{} << 0 << "\tnotes" << false << QStringList{"second/notes"} << 0;
}

// Records typed cell after cell with Tab: each one its own row, none typed over another.
void TestMaintenance::typedWithTab() {
  QFETCH(QString, item);
  QFETCH(QStringList, counters);
  QFETCH(int, deleted);
  QFETCH(QString, keys);
  QFETCH(bool, closeBox);
  QFETCH(QStringList, after);
  QFETCH(int, refusals);
  MaintApp app;
  QVERIFY(app.ok);
  app.addPage(1, QStringLiteral("first"), QString());
  app.addPage(1, QStringLiteral("second"), QString());
  for (const QString &name : counters)
    app.db()->execute(QStringLiteral("INSERT INTO serial_tags VALUES (?, 'lots', 100)"), {name});
  const QString query =
      item == QLatin1String("mnu_mnt_pagedb")
          ? QStringLiteral("SELECT name || '/' || coalesce(description, '-') AS v FROM save_page ORDER BY id")
          : QStringLiteral(
                "SELECT name || '/' || coalesce(description, '-') || '/' || start AS v FROM serial_tags "
                "ORDER BY rowid");
  app.maintain(item.toLatin1().constData(), [&](frm_lbl_types &f) {
    DataGrid *g = f.DBGrid1;
    if (deleted < 0) {
      clickCell(g, g->model()->rowCount() - 1, 0);
    } else {
      markRow(g, deleted);
      QTest::keyClick(g, Qt::Key_Delete);
    }
    typeKeys(g, keys);
    const auto leave = [&] { closeBox ? (void)f.close() : click(f.cmdExit); };
    leave();
    if (f.isVisible()) {
      // Kept by a refusal: Esc undoes the row, and the window then closes.
      QCOMPARE(g->tableModel()->editingRow(), g->currentIndex().row());
      typeKeys(g, QStringLiteral("\x1b"));
      leave();
    }
    QVERIFY(!f.isVisible());
  });
  QCOMPARE(app.column(query), after);
  QCOMPARE(app.ui.boxes.size(), refusals);
  for (const TestUi::Box &b : app.ui.boxes)
    QVERIFY2(b.text.contains(QLatin1String("could not be written")), qPrintable(b.text));
}

void TestMaintenance::renamedPageIsFound() {
  MaintApp app;
  QVERIFY(app.ok);
  app.addBarcode(QStringLiteral("12345"), 0);
  app.saveAs(QStringLiteral("alpha"), QStringLiteral("a page"));
  app.maintain("mnu_mnt_pagedb", [&](frm_lbl_types &f) {
    QCOMPARE(cell(f.DBGrid1, 0, 0), QStringLiteral("alpha"));
    typeCell(f.DBGrid1, 0, 0, QStringLiteral("omega"));
    click(f.cmdExit);
  });
  QStringList found;
  app.ui.onModal(QStringLiteral("frmbarlookup"), [&](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::keyClicks(f.txtdescrip, QStringLiteral("alpha"));
    click(f.cmdFind);
    QCOMPARE(f.List1->count(), 0);
    f.txtdescrip->clear();
    QTest::keyClicks(f.txtdescrip, QStringLiteral("omega"));
    click(f.cmdFind);
    for (int i = 0; i < f.List1->count(); ++i) found << f.List1->item(i)->text();
    click(f.cmdOk);
  });
  app.w().menuItem(QStringLiteral("mnuopen"))->trigger();
  QCOMPARE(app.ui.texts(), (QStringList{"Page Saved", "Zoickes, none found"}));
  QCOMPARE(found, QStringList{lookup_entry(QStringLiteral("omega"), QStringLiteral("a page"))});
  QCOMPARE(app.prog->print.page_name, QStringLiteral("omega"));
  QCOMPARE(app.w().BarCode1[2].text(), QStringLiteral("12345"));
}

// After "Maintain Labels" the page keeps its stock: found again, or put back first.
void TestMaintenance::labelStockRefill() {
  MaintApp app;
  QVERIFY(app.ok);
  QComboBox *list = app.w().labeltype;
  const QString current = list->currentText();
  QVERIFY(current.startsWith(QLatin1String("5160 ")));
  const int entries = list->count();
  const int labels = app.prog->design.label_count;

  // Another row edited: the entry is found again, nothing is added.
  app.maintain("mnumodifyldb", [&](frm_lbl_types &f) {
    QCOMPARE(cell(f.DBGrid1, 1, 0), QStringLiteral("5161"));
    typeCell(f.DBGrid1, 1, 1, QStringLiteral("Renamed"));
    click(f.cmdExit);
  });
  QCOMPARE(list->count(), entries);
  QCOMPARE(list->currentText(), current);
  QCOMPARE(list->itemText(1), QStringLiteral("5161 Renamed              1.00 X  4.00"));

  // The current stock deleted: its entry stands first and selected; the page keeps its layout.
  app.maintain("mnumodifyldb", [&](frm_lbl_types &f) {
    markRow(f.DBGrid1, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    QCOMPARE(cell(f.DBGrid1, 0, 0), QStringLiteral("5161"));
    click(f.cmdExit);
  });
  QCOMPARE(app.count(QStringLiteral("SELECT * FROM LABEL_TYPES WHERE Model_Number = '5160'")), 0);
  QCOMPARE(list->count(), entries);
  QCOMPARE(list->itemText(0), current);
  QCOMPARE(list->currentIndex(), 0);
  QCOMPARE(list->currentText(), current);
  QCOMPARE(list->itemText(1), QStringLiteral("5161 Renamed              1.00 X  4.00"));
  QCOMPARE(app.prog->design.label_count, labels);
  QCOMPARE(app.ui.boxes.size(), 0);
}

void TestMaintenance::dataTables_data() {
  QTest::addColumn<bool>("chosen");
  QTest::newRow("no source chosen yet") << false;
  QTest::newRow("source already chosen") << true;
}

// Data Tables: the merge source (unless chosen), the table picker, then the table's rows.
void TestMaintenance::dataTables() {
  QFETCH(bool, chosen);
  MaintApp app;
  QVERIFY(app.ok);
  const QString table = QStringLiteral("my \"odd\" table; DROP TABLE x");
  const QString quoted = platform::Database::quoteIdentifier(table);
  const QString path = mergeDatabase(
      app, {QStringLiteral("CREATE TABLE x (a)"),
            QStringLiteral("CREATE TABLE %1 (\"first name\" TEXT, qty INTEGER, \"say \"\"hi\"\"\" TEXT)").arg(quoted),
            QStringLiteral("INSERT INTO %1 VALUES ('ann', 1, 'x'), ('ann', 1, 'x')").arg(quoted)});
  if (chosen) {
    app.prog->print.merge_chosen = -1;
    app.w().Datamerge->DatabaseName = path;
  } else {
    app.ui.onModal(QStringLiteral("frm_merge_source"), [&](QDialog &d) {
      auto &s = static_cast<frm_merge_source &>(d);
      app.pickFile(path);
      click(s.cmd_sel_file);
      s.txt_tabname->setText(table);
      click(s.cmd_ok);
    });
  }
  QStringList listed;
  app.ui.onModal(QStringLiteral("frm_tab_sel"), [&](QDialog &d) {
    auto &t = static_cast<frm_tab_sel &>(d);
    for (int i = 0; i < t.List1->count(); ++i) listed << t.List1->item(i)->text();
    t.List1->setCurrentRow(static_cast<int>(listed.indexOf(table)));
    click(t.cmd_ok);
  });
  app.maintain("mnu_mnt_data", [&](frm_lbl_types &f) {
    QCOMPARE(f.windowTitle(), QStringLiteral("Maintain Data Tables"));
    QCOMPARE(f.DatabaseName, path);
    QCOMPARE(f.RecordSource, table);
    QCOMPARE(headings(f.DBGrid1), (QStringList{"first name", "qty", "say \"hi\""}));
    QCOMPARE(f.DBGrid1->tableModel()->rowCount(), 3);
    typeCell(f.DBGrid1, 1, 1, QStringLiteral("5"));
    typeCell(f.DBGrid1, 1, 2, QStringLiteral("hello"));
    click(f.cmdExit);
  });
  QCOMPARE(app.ui.modalsShown, chosen ? (QStringList{"frm_tab_sel", "frm_lbl_types"})
                                      : (QStringList{"frm_merge_source", "frm_tab_sel", "frm_lbl_types"}));
  QCOMPARE(listed, (QStringList{"x", table}));
  QCOMPARE(app.ui.boxes.size(), 0);
  QCOMPARE(app.prog->print.maint_mode, QStringLiteral("adhoc"));
  QCOMPARE(
      mergeColumn(path, QStringLiteral("SELECT qty || \"say \"\"hi\"\"\" AS v FROM %1 ORDER BY rowid").arg(quoted)),
      (QStringList{"1x", "5hello"}));
  QCOMPARE(mergeColumn(path, QStringLiteral("SELECT count(*) AS v FROM x")), QStringList{"0"});
}

void TestMaintenance::dataTablesCancel_data() {
  QTest::addColumn<bool>("inSource");
  QTest::newRow("merge source cancelled") << true;
  QTest::newRow("table picker cancelled") << false;
}

void TestMaintenance::dataTablesCancel() {
  QFETCH(bool, inSource);
  MaintApp app;
  QVERIFY(app.ok);
  app.ui.onModal(QStringLiteral("frm_merge_source"), [&](QDialog &d) {
    auto &s = static_cast<frm_merge_source &>(d);
    if (inSource) {
      click(s.cmd_cancel);
      return;
    }
    s.txt_tabname->setText(QStringLiteral("LABEL_TYPES"));
    s.txt_filename->setText(app.env.databasePath());
    click(s.cmd_ok);
  });
  app.ui.onModal(QStringLiteral("frm_tab_sel"), [&](QDialog &d) { click(static_cast<frm_tab_sel &>(d).cmd_cancel); });
  app.w().menuItem(QStringLiteral("mnu_mnt_data"))->trigger();
  QCOMPARE(app.ui.modalsShown,
           inSource ? QStringList{"frm_merge_source"} : (QStringList{"frm_merge_source", "frm_tab_sel"}));
  QCOMPARE(app.ui.boxes.size(), 0);
}

void TestMaintenance::tablesWithoutRowId_data() {
  QTest::addColumn<QStringList>("schema");
  QTest::addColumn<QString>("table");
  QTest::addColumn<bool>("editable");
  QTest::addColumn<QString>("why");
  const QStringList keyed{QStringLiteral("CREATE TABLE k (code TEXT PRIMARY KEY, qty INTEGER) WITHOUT ROWID"),
                          QStringLiteral("INSERT INTO k VALUES ('a', 1), ('b', 1)")};
  QTest::newRow("without rowid: by its key") << keyed << "k" << true << "";
  QTest::newRow("view: read-only") << (QStringList(keyed) << QStringLiteral("CREATE VIEW v AS SELECT * FROM k")) << "v"
                                   << false << "view";
  QTest::newRow("no row id, no key: read-only")
      << QStringList{QStringLiteral("CREATE TABLE s (rowid, _rowid_, oid)"),
                     QStringLiteral("INSERT INTO s VALUES (1, 1, 1), (1, 1, 1)")}
      << "s" << false << "no row id";
}

void TestMaintenance::tablesWithoutRowId() {
  QFETCH(QStringList, schema);
  QFETCH(QString, table);
  QFETCH(bool, editable);
  QFETCH(QString, why);
  MaintApp app;
  QVERIFY(app.ok);
  const QString path = mergeDatabase(app, schema);
  // The window as Data Tables leaves it: a chosen source and a picked table.
  app.prog->print.maint_mode = QStringLiteral("adhoc");
  app.prog->print.dlg_item = table;
  app.w().Datamerge->DatabaseName = path;
  frm_lbl_types f(*app.prog);
  f.load();
  f.show();
  DataGrid *g = f.DBGrid1;
  QCOMPARE(g->tableModel()->rowCount(), 2 + (editable ? 1 : 0));
  QCOMPARE(f.lblReadOnly->isVisible(), !editable);
  if (!editable) {
    QVERIFY2(f.lblReadOnly->text().contains(why), qPrintable(f.lblReadOnly->text()));
    clickCell(g, 0, 0);
    QTest::keyClick(g, Qt::Key_F2);
    bool editorOpen = false;  // none opens
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>()) editorOpen = editorOpen || e->isVisible();
    QVERIFY(!editorOpen);
    QVERIFY(!(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable));
    click(f.cmdExit);
    QVERIFY(!f.isVisible());
    QCOMPARE(app.ui.boxes.size(), 0);
    return;
  }
  // The key itself changed, then the same row again under its new key; then a row deleted.
  typeCell(g, 0, 0, QStringLiteral("c"));
  typeCell(g, 1, 1, QStringLiteral("7"));
  typeCell(g, 0, 1, QStringLiteral("3"));
  clickCell(g, 1, 0);
  QCOMPARE(mergeColumn(path, QStringLiteral("SELECT code || qty AS v FROM k ORDER BY code")),
           (QStringList{"b7", "c3"}));
  markRow(g, 1);
  QTest::keyClick(g, Qt::Key_Delete);
  QCOMPARE(mergeColumn(path, QStringLiteral("SELECT code || qty AS v FROM k ORDER BY code")), QStringList{"c3"});
  click(f.cmdExit);
  QCOMPARE(app.ui.boxes.size(), 0);
}

// A primary key that holds Nulls finds two rows: neither is changed or deleted, and the grid says so.
void TestMaintenance::keyHoldingNulls() {
  MaintApp app;
  QVERIFY(app.ok);
  const QString path =
      mergeDatabase(app, {QStringLiteral("CREATE TABLE n (rowid, _rowid_, oid, code TEXT PRIMARY KEY, qty INTEGER)"),
                          QStringLiteral("INSERT INTO n VALUES (1, 1, 1, NULL, 1), (1, 1, 1, NULL, 1)")});
  app.prog->print.maint_mode = QStringLiteral("adhoc");
  app.prog->print.dlg_item = QStringLiteral("n");
  app.w().Datamerge->DatabaseName = path;
  frm_lbl_types f(*app.prog);
  f.load();
  f.show();
  DataGrid *g = f.DBGrid1;
  typeCell(g, 1, 4, QStringLiteral("9"));
  clickCell(g, 0, 0);
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY2(app.ui.boxes[0].text.contains(QLatin1String("told apart")), qPrintable(app.ui.boxes[0].text));
  QTest::keyClick(g, Qt::Key_Escape);
  markRow(g, 1);
  QTest::keyClick(g, Qt::Key_Delete);
  QCOMPARE(app.ui.boxes.size(), 2);
  QCOMPARE(mergeColumn(path, QStringLiteral("SELECT qty AS v FROM n")), (QStringList{"1", "1"}));
  QCOMPARE(g->tableModel()->rows()->count(), 2);
  click(f.cmdExit);
  QVERIFY(!f.isVisible());
}

void TestMaintenance::invalidTableAndDatabase() {
  MaintApp app;
  QVERIFY(app.ok);
  const QString path = mergeDatabase(app, {QStringLiteral("CREATE TABLE t (a)")});
  app.prog->print.merge_chosen = -1;
  app.w().Datamerge->DatabaseName = path;
  // OK with no table picked: "Invalid Table", and the window stays until Exit.
  app.ui.onModal(QStringLiteral("frm_tab_sel"), [&](QDialog &d) { click(static_cast<frm_tab_sel &>(d).cmd_ok); });
  bool shown = false;
  app.maintain("mnu_mnt_data", [&](frm_lbl_types &f) {
    shown = true;
    QCOMPARE(app.ui.texts(), QStringList{"Invalid Table"});
    QCOMPARE(app.ui.boxes[0].flags, platform::mb::OKOnly);
    QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    QVERIFY(f.isVisible());
    click(f.cmdExit);
  });
  QVERIFY(shown);
  // The merge connection's database gone: "Invalid Database".
  QVERIFY(QFile::remove(path));
  app.ui.boxes.clear();
  app.ui.onModal(QStringLiteral("frm_tab_sel"), [&](QDialog &d) { click(static_cast<frm_tab_sel &>(d).cmd_ok); });
  app.maintain("mnu_mnt_data", [&](frm_lbl_types &f) {
    QCOMPARE(app.ui.texts(), QStringList{"Invalid Database"});
    QCOMPARE(f.DBGrid1->model()->columnCount(), 0);
    click(f.cmdExit);
  });
}

// The save, lookup and maintenance windows show their captions whole.
void TestMaintenance::captionsAreNotClipped() {
  MaintApp app;
  QVERIFY(app.ok);
  const auto shown = [](QDialog &d) {
    const QString problems = captionProblems(d);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
  };
  frmSave save(*app.prog);
  save.load();
  shown(save);
  frmbarlookup lookup(*app.prog);
  lookup.load();
  shown(lookup);
  bool maintained = false;
  app.maintain("mnumodifyldb", [&](frm_lbl_types &f) {
    maintained = true;
    shown(f);
  });
  QVERIFY(maintained);
}

QTEST_MAIN(TestMaintenance)
#include "test_maintenance.moc"
