// Choosing a merge source through "Select Merge Source", "Table Selection" and "Create
// Merge Table", as a user does.
#include "merge/frmCreateMrgTable.h"
#include "merge/frm_map_flds.h"
#include "merge/frm_merge_source.h"
#include "merge/frm_serial_source.h"
#include "merge/frm_tab_sel.h"
#include "merge_fixture.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "support/captions.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Shown when a browsed file is not a database. The next text is shown when OK is clicked and the
// source cannot be used.
const QString kInvalidDb = QStringLiteral("Invalid Database File.  Please Reselect.");
const QString kNotValid = QStringLiteral("The data source is not valid");

QStringList dataFieldNames(const print_globals &pg) {
  QStringList n;
  for (int j = 1; j <= pg.data_field_count; ++j) n << pg.data_fields[j].name;
  return n;
}

// The columns of a table and their declared types, read with the engine itself.
QStringList columnsOf(const QString &path, const QString &table) {
  QStringList cols;
  {
    // The database and query objects live in an inner block so that they are gone before
    // removeDatabase, which expects the connection to be out of use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    // The table name stands in a single-quoted text, so double quotes inside it need no doubling.
    q.exec(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table));
    while (q.next()) cols << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("check"));
  return cols;
}

}  // namespace

// The dialogs are driven by handlers registered before the call that opens them. Checks inside a
// handler see the open dialog, and checks after the call see what was committed to the globals. A
// dialog opened from another one gets its handler inside the outer handler.
class TestMergeSources : public QObject {
  Q_OBJECT
 private slots:
  void loadShowsEarlierChoice();
  void headerGivesDataFields_data();
  void headerGivesDataFields();
  void refusedSourceKeepsEarlierChoice();
  void browseChecksDatabase();
  void textFileTypedWithTabSeparator();
  void tablePickerListsTables();
  void createTableAndUseIt();
  void createTableRefusals();
  void createTableKeepsNamesAsTyped_data();
  void createTableKeepsNamesAsTyped();
  void createTableBrowseOpensAnExistingDatabase();
  void userMergesFileAndCounter();
  void captionsAreNotClipped();
};

void TestMergeSources::loadShowsEarlierChoice() {
  MergeApp app;
  print_globals &pg = app.pg();
  // The earlier choice is written straight into the globals, so the path need not exist: the
  // dialog is to show it without opening it.
  pg.merge_kind = 1;
  pg.merge_file = QStringLiteral("/data/m.mdb");
  pg.merge_table = QStringLiteral("People");
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    QVERIFY(d.opt_table->isChecked());
    QCOMPARE(d.windowTitle(), QStringLiteral("Select Merge Source"));
    QCOMPARE(d.lblFile->text(), QStringLiteral("Database"));
    QCOMPARE(d.txt_filename->text(), pg.merge_file);
    QCOMPARE(d.txt_tabname->text(), QStringLiteral("People"));
    QVERIFY(d.cmd_ok->isEnabled());
    // The separator has a meaning for text files alone, so its box is hidden while the table
    // option is set.
    QVERIFY(d.txt_sep_char->isHidden());
    click(d.opt_file);
    QCOMPARE(d.lblFile->text(), QStringLiteral("File"));
    QVERIFY(d.txt_tabname->isHidden() && d.cmd_sel_tab->isHidden());
    QVERIFY(!d.txt_sep_char->isHidden() && d.txt_sep_char->isEnabled());
    // The test has set no separator up to here, and the box offers a comma.
    QCOMPARE(d.txt_sep_char->text(), QStringLiteral(","));
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  QCOMPARE(pg.dlg_result, QStringLiteral("cancel"));
  QCOMPARE(pg.merge_kind, int16_t(1));  // switching the option and cancelling changes nothing

  // The second showing starts from a text file with its own separator, which must appear instead
  // of the comma.
  pg.merge_kind = 2;
  pg.merge_sep = QStringLiteral(";");
  pg.merge_table.clear();
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    QVERIFY(d.opt_file->isChecked());
    QCOMPARE(d.txt_sep_char->text(), QStringLiteral(";"));
    QVERIFY(!d.cmd_ok->isEnabled());  // until the user browses or edits the separator
  });
  app.main().mnumdatasource_Click();
}

void TestMergeSources::headerGivesDataFields_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("fields");
  // The third field has an empty name but still counts, so d remains field 4 and lines up with its
  // value.
  QTest::newRow("nothing between two separators")
      << QByteArray("a,b,,d\r\n1,2,3,4\r\n") << QStringList{"a", "b", "", "d"};
  // The closing separator adds a third field without a name. The file has no records, which does
  // not matter for choosing it.
  QTest::newRow("header ends with separator") << QByteArray("a,b,\r\n") << QStringList{"a", "b", ""};
  QTest::newRow("no separator") << QByteArray("Name and address\r\n") << QStringList{"Name and address"};
  // The end of the file closes the header line when there is no line end.
  QTest::newRow("header line only, no line end") << QByteArray("a,b") << QStringList{"a", "b"};
}

void TestMergeSources::headerGivesDataFields() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, fields);
  MergeApp app;
  const QString path = app.writeFile(QStringLiteral("h.txt"), bytes);
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_file);
    // No separator is entered in this test, so the header is cut at the comma the dialog offers.
    app.pickFile(path);
    click(d.cmd_sel_file);
    QCOMPARE(d.txt_filename->text(), path);
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QVERIFY(pg.merge_chosen);
  QCOMPARE(pg.merge_kind, int16_t(2));
  QCOMPARE(pg.merge_file, path);
  QCOMPARE(pg.merge_sep, QStringLiteral(","));
  QCOMPARE(dataFieldNames(pg), fields);
  // A field's position equals its index, counted from 1: for "a,b,,d" the last field has position
  // 4.
  QCOMPARE(pg.data_fields[pg.data_field_count].pos, pg.data_field_count);
}

void TestMergeSources::refusedSourceKeepsEarlierChoice() {
  MergeApp app;
  app.text(QStringLiteral("1Name"));
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People"), {"Name", "Zip"}, {{"Ann", 1}});
  print_globals &pg = app.pg();
  // No option is clicked, so the dialog must open with the table option set. The path and the
  // table name are then enough for OK.
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    d.txt_filename->setText(db);
    d.txt_tabname->setText(QStringLiteral("People"));
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(dataFieldNames(pg), (QStringList{"Name", "Zip"}));

  const QString empty = app.writeFile(QStringLiteral("empty.txt"), "");
  const QString good = app.writeFile(QStringLiteral("good.txt"), "A;B\r\n1;2\r\n");
  const QString missing = app.env.path(QStringLiteral("missing.txt"));
  // A missing file, an empty one, a table that is not there: refused, and Cancel afterwards
  // leaves the earlier choice whole.
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    // The database path is still filled in from the earlier choice, so just the table name is
    // wrong here.
    d.txt_tabname->setText(QStringLiteral("Nobody"));
    click(d.cmd_ok);
    // A refusal leaves the dialog open so that the user can choose again.
    QVERIFY(d.isVisible());
    click(d.opt_file);
    for (const QString &path : {missing, empty}) {
      app.pickFile(path);
      click(d.cmd_sel_file);
      click(d.cmd_ok);
      QVERIFY(d.isVisible());
    }
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  // One message for each refused OK: the unknown table, the missing file and the empty file.
  QCOMPARE(app.ui.texts(), (QStringList{kNotValid, kNotValid, kNotValid}));
  QCOMPARE(pg.dlg_result, QStringLiteral("cancel"));
  QCOMPARE(pg.merge_kind, int16_t(1));
  QCOMPARE(pg.merge_file, db);
  QCOMPARE(pg.merge_table, QStringLiteral("People"));
  QCOMPARE(dataFieldNames(pg), (QStringList{"Name", "Zip"}));
  // The connection still points to the earlier database. A refused source must not move it.
  QCOMPARE(app.main().Datamerge->DatabaseName, db);
  // Opening a path that does not exist must not create the file.
  QVERIFY(!QFileInfo::exists(missing));

  // A good file right after a refused one, in the same showing.
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_file);
    app.pickFile(missing);
    click(d.cmd_sel_file);
    click(d.cmd_ok);
    app.pickFile(good);
    click(d.cmd_sel_file);
    // The header is "A;B", so with the comma it would be a single field. The separator has to be
    // changed before OK reads the header.
    d.txt_sep_char->setText(QStringLiteral(";"));
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.merge_kind, int16_t(2));
  QCOMPARE(dataFieldNames(pg), (QStringList{"A", "B"}));
  QCOMPARE(app.main().Datamerge->DatabaseName, db);  // a text file leaves the connection alone
}

void TestMergeSources::browseChecksDatabase() {
  MergeApp app;
  // Has the extension of a database but holds plain text, so the check has to look at the
  // contents.
  const QString text = app.writeFile(QStringLiteral("notes.mdb"), "Name,Zip\r\nAnn,1\r\n");
  const QString missing = app.env.path(QStringLiteral("new.mdb"));
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("T"), {"Name"}, {{"Ann"}});
  // Remembered to show that browsing leaves the program's own connection as it was.
  const QString before = app.main().Datamerge->DatabaseName;
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    for (const QString &bad : {text, missing}) {
      app.pickFile(bad);
      click(d.cmd_sel_file);
      // A rejected file empties the box, so the bad path cannot be confirmed with OK.
      QVERIFY(d.txt_filename->text().isEmpty());
    }
    app.pickFile(db);
    click(d.cmd_sel_file);
    QCOMPARE(d.txt_filename->text(), db);
    // pickFile has queued one answer and it is used up, so this second browse counts as cancelled.
    click(d.cmd_sel_file);  // a cancelled file dialog changes nothing
    QCOMPARE(d.txt_filename->text(), db);
    QCOMPARE(d.CMDialog1->DialogTitle, QStringLiteral("Select Database File"));
    QCOMPARE(d.CMDialog1->Filter, QStringLiteral("Database (*.mdb)|*.mdb"));
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  QCOMPARE(app.ui.texts(), (QStringList{kInvalidDb, kInvalidDb}));
  QVERIFY(!QFileInfo::exists(missing));  // checked read-only: never created
  QCOMPARE(app.main().Datamerge->DatabaseName, before);
  // The good file was browsed but the dialog was cancelled, so nothing reaches the globals.
  QVERIFY(app.pg().merge_file.isEmpty());
}

void TestMergeSources::textFileTypedWithTabSeparator() {
  MergeApp app;
  const QString file = app.writeFile(QStringLiteral("export.tsv"), "Name\tZip\r\nAnn\t1\r\n");
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_file);
    click(d.cmd_sel_file);  // cancelled
    QCOMPARE(d.CMDialog1->Filter,
             QStringLiteral("Text (*.txt)|*.txt|Comma-separated (*.csv)|*.csv|Tab-separated (*.tsv)|*.tsv"));
    QVERIFY(!d.cmd_ok->isEnabled());
    // Typed through key events, as a user would, and not set by the program.
    QTest::keyClicks(d.txt_filename, file);
    QVERIFY(d.cmd_ok->isEnabled());  // a typed path, as a browsed one
    // Tab would move the focus: \t stands for it.
    d.txt_sep_char->clear();
    // Two characters are typed, a backslash and a t.
    QTest::keyClicks(d.txt_sep_char, QStringLiteral("\\t"));
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  // The stored separator is the real tab character, which is what the lines are cut at.
  QCOMPARE(pg.merge_sep, QStringLiteral("\t"));
  QCOMPARE(dataFieldNames(pg), (QStringList{"Name", "Zip"}));
  // Shown again, the tab is turned back into the two characters, since a bare tab would look like
  // an empty box.
  app.onDialog<frm_merge_source>("frm_merge_source",
                                 [&](frm_merge_source &d) { QCOMPARE(d.txt_sep_char->text(), QStringLiteral("\\t")); });
  app.main().mnumdatasource_Click();
}

void TestMergeSources::tablePickerListsTables() {
  MergeApp app;
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People"), {"Name"}, {});
  // Two tables whose names begin with the same letters in different case. The list is expected to
  // leave out MSysObjects and to keep msysNotes.
  app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("MSysObjects"), {"x"}, {});
  app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("msysNotes"), {"x"}, {});
  const QString none = app.writeTable(QStringLiteral("none.mdb"), QStringLiteral("t"), {"x"}, {});
  {
    platform::MergeDatabase::isDatabase(none);
    // Dropping the one table leaves a valid database without tables, which the browse button must
    // still accept.
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
    d.setDatabaseName(none);
    d.open();
    QSqlQuery(d).exec(QStringLiteral("DROP TABLE t"));
    d.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("drop"));

  QStringList listed;
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    app.pickFile(db);
    click(d.cmd_sel_file);
    // Registered inside the outer handler and before the click, because the click opens the table
    // list and waits for it.
    app.onDialog<frm_tab_sel>("frm_tab_sel", [&](frm_tab_sel &t) {
      QCOMPARE(t.windowTitle(), QStringLiteral("Table Selection"));
      for (int i = 0; i < t.List1->count(); ++i) listed << t.List1->item(i)->text();
      // Row 1 is the second entry, msysNotes.
      t.List1->setCurrentRow(1);
      click(t.cmd_ok);
    });
    click(d.cmd_sel_tab);
    QCOMPARE(d.txt_tabname->text(), QStringLiteral("msysNotes"));
    QVERIFY(d.cmd_ok->isEnabled());
    // A database without tables: an empty list, and OK answers with no table.
    app.pickFile(none);
    click(d.cmd_sel_file);
    app.onDialog<frm_tab_sel>("frm_tab_sel", [&](frm_tab_sel &t) {
      QCOMPARE(t.List1->count(), 0);
      click(t.cmd_ok);
    });
    click(d.cmd_sel_tab);
    QCOMPARE(app.pg().dlg_item, QString());
    // The table name from the other database must not remain next to the new file.
    QCOMPARE(d.txt_tabname->text(), QString());
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  // Checked at the end, once the names gathered in the handler are complete.
  QCOMPARE(listed, (QStringList{"People", "msysNotes"}));
}

void TestMergeSources::createTableAndUseIt() {
  MergeApp app;
  // The merge fields give the columns in the order in which they were added: Zip, Name, Street.
  // The leading 1 is not part of the field name.
  app.barcode(QStringLiteral("1Zip"));
  app.text(QStringLiteral("1Name"));
  app.text(QStringLiteral("1Street"));
  app.text(QStringLiteral("1Name"));  // one column for a field used twice
  const QString path = app.env.path(QStringLiteral("new.mdb"));
  QString created;
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    QVERIFY(d.cmdNew->isEnabled());
    app.onDialog<frmCreateMrgTable>("frmCreateMrgTable", [&](frmCreateMrgTable &c) {
      QCOMPARE(c.windowTitle(), QStringLiteral("Create Merge Table"));
      // Without an open database there is nothing to create a table in, so both controls wait for
      // the browse button.
      QVERIFY(!c.txt_tabname->isEnabled() && !c.cmdCreateTable->isEnabled());
      app.pickFile(path);
      click(c.cmdSelDB);
      // Picking a path that does not exist yet creates the file at once, before any table is made.
      QVERIFY(QFileInfo::exists(path));  // a new database
      QVERIFY(platform::MergeDatabase::isDatabase(path));
      QTest::keyClicks(c.txt_tabname, QStringLiteral("Mail \"list\""));
      QVERIFY(c.cmdCreateTable->isEnabled());
      // Emptying the name must disable the button again, not just leave it as the first typing set
      // it.
      c.txt_tabname->clear();
      QVERIFY(!c.cmdCreateTable->isEnabled());
      QTest::keyClicks(c.txt_tabname, QStringLiteral("Mail \"list\""));
      click(c.cmdCreateTable);
    });
    click(d.cmdNew);
    QCOMPARE(d.txt_filename->text(), path);
    QCOMPARE(d.txt_tabname->text(), QStringLiteral("Mail \"list\""));
    // Nothing is committed before OK.
    QVERIFY(app.pg().merge_file.isEmpty() && app.pg().merge_table.isEmpty());
    // Read while the dialog is still open: the table is already in the file, although the choice
    // itself waits for OK.
    created = columnsOf(path, QStringLiteral("Mail \"list\"")).join(u',');
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
  QCOMPARE(created, QStringLiteral("Zip TEXT,Name TEXT,Street TEXT"));
  print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.merge_file, path);
  QCOMPARE(pg.merge_table, QStringLiteral("Mail \"list\""));
  QCOMPARE(dataFieldNames(pg), (QStringList{"Zip", "Name", "Street"}));

  // Rows entered elsewhere are read back as records; texts longer than 25 are refused.
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    // Double quotes inside a quoted SQL name are doubled. The values go in column order: Zip,
    // Name, Street.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO \"Mail \"\"list\"\"\" VALUES ('12345', 'Ann', 'Main St')")));
    // SQLite sets no length limit for a TEXT column, and this insert goes straight to the engine.
    // The refusal of 26 characters therefore comes from a rule stored in the table itself.
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO \"Mail \"\"list\"\"\" VALUES ('1', '%1', '')").arg(QString(26, u'x'))));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fill"));
  // The table was built from these fields, so the field number is also the column number and the
  // names agree. That makes the mapping dialog unnecessary here.
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    pg.tmpl_fields[i].data_name = pg.tmpl_fields[i].name;
    pg.tmpl_fields[i].data_pos = static_cast<int16_t>(i);
  }
  QVERIFY(app.main().OpenDataSource());
  QCOMPARE(pg.tmpl_fields[1].value, QStringLiteral("12345"));
  QCOMPARE(pg.tmpl_fields[2].value, QStringLiteral("Ann"));
  QCOMPARE(pg.tmpl_fields[3].value, QStringLiteral("Main St"));
  // The refused insert left no row behind, so the first step already finds the end.
  QCOMPARE(app.main().get_next_data_record(), QStringLiteral("EOF"));
  QVERIFY(app.ui.boxes.isEmpty());
}

void TestMergeSources::createTableRefusals() {
  MergeApp app;
  app.text(QStringLiteral("1Name"));
  // The two names differ in case alone. SQLite does not tell column names apart by case.
  app.text(QStringLiteral("1name"));
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People"), {"x"}, {});
  const QString notDb = app.writeFile(QStringLiteral("notes.mdb"), "just text");
  print_globals &pg = app.pg();
  // An earlier choice that must come through the refusals unchanged. Its path is not opened.
  pg.merge_kind = 1;
  pg.merge_file = QStringLiteral("/earlier.mdb");
  pg.merge_table = QStringLiteral("Earlier");
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    app.onDialog<frmCreateMrgTable>("frmCreateMrgTable", [&](frmCreateMrgTable &c) {
      // A path typed in was never opened.
      c.txt_filename->setText(db);
      c.txt_tabname->setText(QStringLiteral("New"));
      // Refused although the typed path is a real database, because the browse button has not
      // opened it.
      click(c.cmdCreateTable);
      app.pickFile(notDb);
      click(c.cmdSelDB);
      QVERIFY(c.txt_filename->text().isEmpty());
      app.pickFile(db);
      click(c.cmdSelDB);
      click(c.cmdCreateTable);  // Name and name would be one column
      // Renamed in place so that the next attempt gets past the check for equal columns and
      // reaches the one for the table name.
      pg.tmpl_fields[2].name = QStringLiteral("Zip");
      // The existing table is called People, so the check for a name in use must ignore case.
      c.txt_tabname->setText(QStringLiteral("PEOPLE"));
      click(c.cmdCreateTable);  // in use
      // An empty field name together with a free table name leaves the missing column name as the
      // one reason to refuse.
      pg.tmpl_fields[2].name = QString();
      c.txt_tabname->setText(QStringLiteral("Other"));
      click(c.cmdCreateTable);  // a field without a name
      QVERIFY(c.isVisible());
      click(c.Command1);
    });
    click(d.cmdNew);
    // Cancel after browsing: the file chosen, the table as it was.
    QCOMPARE(d.txt_filename->text(), db);
    // The file box takes over the browsed database while the table box keeps the earlier name,
    // since no table was created.
    QCOMPARE(d.txt_tabname->text(), QStringLiteral("Earlier"));
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  const QStringList t = app.ui.texts();
  // Four refused attempts to create the table and one refused file, in the order of the clicks.
  QCOMPARE(t.size(), 5);
  QCOMPARE(t[0], QStringLiteral("Choose the database file with the ... button first"));
  QCOMPARE(t[1], kInvalidDb);
  QCOMPARE(t[2], QStringLiteral("The merge fields Name and name would be the same column"));
  QCOMPARE(t[3], QStringLiteral("A table named PEOPLE already exists in this database"));
  QCOMPARE(t[4], QStringLiteral("A merge field without a name cannot be a column"));
  // None of the four attempts may leave a table behind, not even an empty one.
  QCOMPARE(platform::MergeDatabase(db).tableNames(), QStringList{"People"});
  QCOMPARE(pg.merge_table, QStringLiteral("Earlier"));
  QCOMPARE(pg.merge_file, QStringLiteral("/earlier.mdb"));
}

void TestMergeSources::createTableKeepsNamesAsTyped_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QStringList>("fields");
  // %1 and %2 are the place markers of QString::arg. A name that contains them would be altered if
  // the statement were filled in one piece after another.
  QTest::newRow("percent one") << "People" << QStringList{"x%1", "y"};
  QTest::newRow("percent two") << "People" << QStringList{"a%2b", "c%1%2"};
  // The second name consists of two double quotes and nothing else. Both have to be doubled inside
  // a quoted SQL name.
  QTest::newRow("quotes") << "People" << QStringList{"say \"hi\"", "\"\""};
  // The two blanks in "x  y" must not shrink to one.
  QTest::newRow("blanks") << "People" << QStringList{"two words", "x  y"};
  QTest::newRow("non-ASCII letters") << "People" << QStringList{"Größe", "Имя", "日付"};
  QTest::newRow("table name with percent and quote") << "Mail %1 \"%2\"" << QStringList{"%2", "%1"};
}

void TestMergeSources::createTableKeepsNamesAsTyped() {
  QFETCH(QString, table);
  QFETCH(QStringList, fields);
  MergeApp app;
  // The 1 in front belongs to the object's text, and the rest becomes the field name unchanged.
  for (const QString &f : fields) app.text(QStringLiteral("1") + f);
  const QString path = app.env.path(QStringLiteral("new.mdb"));
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    app.onDialog<frmCreateMrgTable>("frmCreateMrgTable", [&](frmCreateMrgTable &c) {
      app.pickFile(path);
      click(c.cmdSelDB);
      c.txt_tabname->setText(table);
      click(c.cmdCreateTable);
      // The dialog closes itself once the table is created. If it stayed open, the creation was
      // refused.
      QVERIFY(!c.isVisible());
    });
    click(d.cmdNew);
    // Cancelling the outer dialog drops the choice but not the table, which is already in the
    // file.
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  QVERIFY2(app.ui.boxes.isEmpty(), qPrintable(app.ui.texts().join(u'|')));
  QCOMPARE(platform::MergeDatabase(path).tableNames(), QStringList{table});
  auto db = platform::Database::open(path);
  QStringList columns;
  // The table name is passed as a bound value, so quotes and percent signs in it need no
  // treatment.
  platform::Recordset rs = db->openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
  for (; !rs.eof(); rs.moveNext())
    columns << rs.field(QStringLiteral("name")).toString() + u' ' + rs.field(QStringLiteral("type")).toString();
  QStringList expected;
  for (const QString &f : fields) expected << f + QStringLiteral(" TEXT");
  QCOMPARE(columns, expected);
  // Each column keeps its own limit of 25 characters.
  const QString quotedTable = platform::Database::quoteIdentifier(table);
  for (const QString &f : fields) {
    // Both names go into one call of arg, which replaces the markers in a single pass. With two
    // calls in a row, a %2 inside the table name would be filled as well.
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quotedTable, platform::Database::quoteIdentifier(f));
    // Just one column gets a value and the others stay null, so the limit is tried on one column
    // at a time.
    QCOMPARE(db->execute(insert, {QString(25, u'x')}), 1);
    // One character more than the limit must raise the error, which shows that the rule holds for
    // this column too.
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, db->execute(insert, {QString(26, u'x')}));
  }
}

void TestMergeSources::createTableBrowseOpensAnExistingDatabase() {
  MergeApp app;
  app.text(QStringLiteral("1Name"));
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People"), {"x"}, {{"kept"}});
  // The real file dialog, answered with the existing file; any question it asks is noted
  // and refused.
  QStringList asked;
  // The real file dialog runs an event loop of its own and the click does not return until it
  // closes, so a timer has to answer it from within.
  QTimer answer;
  answer.setInterval(20);
  connect(&answer, &QTimer::timeout, [&] {
    // Message boxes are looked for first, because a question would lie on top of the file dialog
    // and block it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
        asked << box->text();
        box->reject();
        return;
      }
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
      auto *files = qobject_cast<QFileDialog *>(w);
      if (!files || !files->isVisible()) continue;
      // After a question has been noted, the file dialog is given up so that the test ends instead
      // of hanging.
      if (!asked.isEmpty()) return files->reject();
      // The timer keeps firing while the dialog is open. The property marks the dialog as
      // answered, so the name is entered once.
      if (files->property("answered").toBool()) return;
      files->setProperty("answered", true);
      // Typed into its name box, as a user does.
      files->setDirectory(QFileInfo(db).absolutePath());
      if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(db).fileName());
      // accept is protected in QFileDialog, so it is called by name. Queued, it runs after this
      // handler has returned, and a question it raises does not start its event loop inside the
      // handler.
      QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    }
  });
  answer.start();
  // Asks the fixture for the real dialog instead of a prepared answer.
  app.ui.commonDialogAnswers << TestUi::realDialog();
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    app.onDialog<frmCreateMrgTable>("frmCreateMrgTable", [&](frmCreateMrgTable &c) {
      click(c.cmdSelDB);
      // Compared in canonical form, because the dialog may return the same file by a different
      // path, for example through a symbolic link.
      QCOMPARE(QFileInfo(c.txt_filename->text()).canonicalFilePath(), QFileInfo(db).canonicalFilePath());
      c.txt_tabname->setText(QStringLiteral("Added"));
      click(c.cmdCreateTable);
    });
    click(d.cmdNew);
    click(d.cmd_cancel);
  });
  app.main().mnumdatasource_Click();
  answer.stop();
  // Choosing an existing database must not raise a question about replacing it, since the file is
  // opened and not overwritten.
  QCOMPARE(asked, QStringList{});
  // The old table is still there beside the new one, so the file was added to and not started
  // afresh.
  QCOMPARE(platform::MergeDatabase(db).tableNames(), (QStringList{"People", "Added"}));
  // A save dialog is used because it also accepts the name of a file that does not exist yet.
  QCOMPARE(app.ui.commonDialogsShown, QList<int>{platform::CommonDialog::ShowSave});
}

void TestMergeSources::userMergesFileAndCounter() {
  MergeApp app;
  app.barcode(QStringLiteral("1Code"));
  app.text(QStringLiteral("1Name"));
  app.text(QStringLiteral("1City"));
  // The leading 2 ties this text to the counter and not to the merge file. The file has no Serial
  // column for it.
  app.text(QStringLiteral("2Serial"));
  auto main = platform::Database::open(app.env.databasePath());
  // The counter is a row in the program's own database. The dialog further down finds it by the
  // name Labels.
  main->execute(QStringLiteral("INSERT INTO serial_tags (name, description, start) VALUES ('Labels', 'x', 500)"));
  const QString file =
      app.writeFile(QStringLiteral("people.txt"), "City,Code,Name\r\nOslo,111,Ann\r\nRome,222,Bob\r\n");

  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_file);
    app.pickFile(file);
    click(d.cmd_sel_file);
    click(d.cmd_ok);
  });
  // Goes through the menu entry and not straight to its handler, so the connection between the two
  // is tested as well.
  app.main().menuItem(QStringLiteral("mnumdatasource"))->trigger();
  // The mapping, as the print command shows it: each template field to the data field of its name.
  app.onDialog<frm_map_flds>("frm_map_flds", [&](frm_map_flds &m) {
    for (int k = 0; k < m.lst_tmp_fields->count(); ++k) {
      const QString name = m.lst_tmp_fields->item(k)->text();
      // Both lists need a selected entry before the Map button is clicked: first the template
      // field, then the data field of the same name.
      clickItem(m.lst_tmp_fields, k);
      clickItem(m.lst_data_fields,
                m.lst_data_fields->row(m.lst_data_fields->findItems(name, Qt::MatchExactly).value(0)));
      click(m.cmdMap);
    }
    click(m.cmdOk);
  });
  frm_map_flds map(*app.prog);
  map.load();
  // The dialog is loaded and shown by the test itself, as no print command runs here. Its handler
  // was registered above.
  app.ui.showModal(map);
  QCOMPARE(app.pg().dlg_result, QStringLiteral("ok"));

  app.onDialog<frm_serial_source>("frm_serial_source", [&](frm_serial_source &s) {
    s.cmbSerial->setCurrentIndex(s.cmbSerial->findText(QStringLiteral("Labels")));
    s.txtCount->setText(QStringLiteral("10"));
    click(s.cmd_ok);
  });
  app.main().menuItem(QStringLiteral("mnusdatasource"))->trigger();
  QCOMPARE(app.pg().dlg_result, QStringLiteral("ok"));

  // Records go one by one into the template fields each object reads.
  const print_globals &pg = app.pg();
  // Follows each object to its template field through tmpl_pos and reads the value at the time of
  // the call, so the same helper serves both records.
  const auto shown = [&] {
    return QStringList{pg.tmpl_fields[pg.merge_barcodes[1].tmpl_pos].value,
                       pg.tmpl_fields[pg.merge_texts[1].tmpl_pos].value,
                       pg.tmpl_fields[pg.merge_texts[2].tmpl_pos].value};
  };
  QVERIFY(app.main().OpenDataSource());
  QCOMPARE(shown(), (QStringList{"111", "Ann", "Oslo"}));
  QCOMPARE(app.main().get_next_data_record(), QStringLiteral("OK"));
  QCOMPARE(shown(), (QStringList{"222", "Bob", "Rome"}));
  QCOMPARE(app.main().get_next_data_record(), QStringLiteral("EOF"));
  double start = 0;
  // The start value comes back through the reference parameter, and is the 500 inserted above.
  QVERIFY(app.main().OpenSerialDataSource(start));
  QCOMPARE(start, 500.0);
  QVERIFY(app.main().update_serial_start(502));
  // Read back through the test's own handle on the database, so the new start value must have been
  // stored and not just kept in memory.
  QCOMPARE(main->openRecordset(QStringLiteral("serial_tags")).field(QStringLiteral("start")).toDouble(), 502.0);
  QVERIFY(app.ui.boxes.isEmpty());
}

// Every merge dialog, in each of its option states, shows its captions whole.
void TestMergeSources::captionsAreNotClipped() {
  MergeApp app;
  QVERIFY(app.ok);
  app.text(QStringLiteral("1Name"));
  const QString db = app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People"), {"Name"}, {{"Ann"}});
  // A failed check leaves just this lambda, so the remaining dialogs are still examined and a run
  // can report more than one of them.
  const auto shown = [](QDialog &d, const QString &state) {
    const QString problems = captionProblems(d, state);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
  };
  // The dialogs are built and loaded but not run modally, so the test can look at them one after
  // the other without handlers.
  frm_merge_source source(*app.prog);
  source.load();
  click(source.opt_table);
  shown(source, QStringLiteral(" (table)"));
  // Switching the option shows other controls and another label for the path, so both states are
  // checked.
  click(source.opt_file);
  shown(source, QStringLiteral(" (file)"));
  // The table list needs a database to read, which is why a small one was written above.
  frm_tab_sel tables(*app.prog, db);
  tables.load();
  shown(tables, {});
  frm_map_flds map(*app.prog);
  map.load();
  shown(map, {});
  frm_serial_source serial(*app.prog);
  serial.load();
  // The two options have captions of their own, so the dialog is measured once in each state.
  click(serial.opt_table);
  shown(serial, QStringLiteral(" (counter)"));
  click(serial.opt_file);
  shown(serial, QStringLiteral(" (start value)"));
  frmCreateMrgTable create(*app.prog);
  create.load();
  shown(create, {});
}

QTEST_MAIN(TestMergeSources)
#include "test_merge_sources.moc"
