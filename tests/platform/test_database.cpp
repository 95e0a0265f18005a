// The database layer: opening, the engine's errors, tables and queries, adding and updating.
#include "platform/database.h"
#include "platform/error.h"
#include "support/test_env.h"

#include <QFile>
#include <QtTest>

// Qt Test runs the private slots in declaration order, and a slot whose name ends in _data
// supplies the rows for the one without that ending. Each test builds its own TestEnv and opens
// its database there, because several expect exact row counts such as an empty save_page at the
// start.
class TestDatabase : public QObject {
  Q_OBJECT
 private slots:
  void openErrors_data();
  void openErrors();
  void tablesAndQueries();
  void tableNamesAreNeverSql();
  void addAndUpdate();
  void oneConnectionPerFile();
  void transactions();
  void updateOfAGoneRow();
  void userColumnNamedRowid_data();
  void userColumnNamedRowid();
  void generatedColumnNamedRowid();
};

namespace {
// Turns a thrown RuntimeError into its number so that a test can compare it; 0 means nothing was
// thrown. Exceptions of other types pass through and fail the test. Where the exact number does
// not matter, callers only check that the result is not 0.
int errorOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const platform::RuntimeError &e) {
    return e.number();
  }
  return 0;
}
}  // namespace

void TestDatabase::openErrors_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("content");  // empty: no file
  QTest::addColumn<int>("error");
  QTest::newRow("missing") << "none.mdb" << QByteArray() << 3024;
  QTest::newRow("empty name") << "" << QByteArray() << 3024;
  // The file exists here but is no database, so the number must differ from the 3024 of a file
  // that is not there.
  QTest::newRow("not a database") << "text.mdb" << QByteArray("just some text, not a database file at all") << 3343;
}

void TestDatabase::openErrors() {
  QFETCH(QString, name);
  QFETCH(QByteArray, content);
  QFETCH(int, error);
  TestEnv env;
  // An empty name stays an empty path; passing it through env.path would test some path inside the
  // environment instead.
  const QString path = name.isEmpty() ? QString() : env.path(name);
  if (!content.isEmpty()) {
    // The inner block closes the file on leaving, so the text is on disk before open reads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QCOMPARE(errorOf([&] { platform::Database::open(path); }), error);
  if (!name.isEmpty() && content.isEmpty()) QVERIFY(!QFile::exists(path));  // never created
}

void TestDatabase::tablesAndQueries() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  // The list is compared in order as well as content, so adding or moving a table in the schema
  // means changing it here too.
  QCOMPARE(db->tableNames(), (QStringList{"LABEL_TYPES", "save_page", "save_barcode", "save_text", "PICTURE_DATA",
                                          "save_lines", "save_shapes", "serial_tags"}));
  platform::Recordset rs = db->openRecordset(QStringLiteral("LABEL_TYPES"));
  QVERIFY(rs.recordCount() > 0);
  QCOMPARE(rs.field(QStringLiteral("model_number")).toString(), QStringLiteral("5160"));  // any letter case
  // A field the set does not have raises 3265 instead of giving an empty value.
  QCOMPARE(errorOf([&] { rs.field(QStringLiteral("nosuch")); }), 3265);
  platform::Recordset q = db->openRecordset(QStringLiteral("Select Width from LABEL_TYPES where Model_Number = ?"),
                                            {QStringLiteral("5160")});
  QCOMPARE(q.recordCount(), 1);
  QCOMPARE(q.field(QStringLiteral("Width")).toDouble(), 2.63);
  // A missing table has its own number, 3078, apart from the 3024 of a missing file.
  QCOMPARE(errorOf([&] { db->openRecordset(QStringLiteral("no_table")); }), 3078);
  // The name test's parameter stays a value, whatever it holds.
  platform::Recordset none =
      db->openRecordset(QStringLiteral("Select name from save_page where name = ?"), {QStringLiteral("' or 1=1 --")});
  QCOMPARE(none.recordCount(), 0);
  // Number text goes into number columns; text that is no number is refused.
  db->execute(QStringLiteral("INSERT INTO save_page (page_type, name, hlsize) VALUES (1, 'p', ?)"),
              {QStringLiteral(" .5")});
  // The text " .5", with a leading space and no zero, must arrive as the number 0.5. The new set
  // stands on its first row, which is the one just inserted.
  QCOMPARE(db->openRecordset(QStringLiteral("save_page")).field(QStringLiteral("hlsize")).toDouble(), 0.5);
  QVERIFY(errorOf([&] { db->execute(QStringLiteral("INSERT INTO save_page (hlsize) VALUES ('abc')")); }) != 0);
  // Twenty-one characters must raise an error, not be stored cut short.
  QVERIFY(errorOf([&] {
            db->execute(QStringLiteral("INSERT INTO save_page (name) VALUES (?)"), {QString(21, u'x')});
          }) != 0);
}

// openRecordset accepts a table name or a query in the same argument, so a name that reads like
// SQL must still be looked up as a table first.
void TestDatabase::tableNamesAreNeverSql() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  // Run as a statement, this text would empty LABEL_TYPES. The row count taken before the open and
  // compared after it would show that.
  const QString evil = QStringLiteral("with t as (select 1) delete from LABEL_TYPES");
  db->execute(QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(platform::Database::quoteIdentifier(evil)));
  // This name starts with the letters of "with" but is one word, so a test on the prefix alone
  // would take it for a query.
  db->execute(QStringLiteral("CREATE TABLE Withdrawals (amount REAL)"));
  const int stock = db->openRecordset(QStringLiteral("LABEL_TYPES")).recordCount();
  QCOMPARE(db->openRecordset(evil).recordCount(), 0);
  QCOMPARE(db->openRecordset(QStringLiteral("Withdrawals")).recordCount(), 0);
  QCOMPARE(db->openRecordset(QStringLiteral("LABEL_TYPES")).recordCount(), stock);
}

void TestDatabase::addAndUpdate() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  platform::Recordset rs = db->openRecordset(QStringLiteral("save_page"));
  for (const char *name : {"first", "second"}) {
    // Adding a row takes three steps: addNew starts it, setField fills it and update writes it.
    rs.addNew();
    rs.setField(QStringLiteral("name"), QString::fromLatin1(name));
    rs.setField(QStringLiteral("page_type"), 1);
    rs.update();
  }
  // The rows just added belong to the open set, so moveLast reaches "second" without opening the
  // table again.
  rs.moveLast();
  QCOMPARE(rs.field(QStringLiteral("name")).toString(), QStringLiteral("second"));
  const qint64 id = rs.field(QStringLiteral("id")).toLongLong();
  rs.moveFirst();
  QVERIFY(rs.field(QStringLiteral("id")).toLongLong() < id);  // keys increase
  rs.edit();
  rs.setField(QStringLiteral("description"), QStringLiteral("changed"));
  rs.update();
  // Leaving the row and coming back makes the next check read what the set has kept, not the
  // values of the edit just finished. The query after it reads the same change through a separate
  // set.
  rs.moveLast();
  rs.moveFirst();
  QCOMPARE(rs.field(QStringLiteral("description")).toString(), QStringLiteral("changed"));  // the set's own row too
  QCOMPARE(
      db->openRecordset(QStringLiteral("Select description from save_page where name = ?"), {QStringLiteral("first")})
          .field(QStringLiteral("description"))
          .toString(),
      QStringLiteral("changed"));
  // A set made from a query is read-only even when it reads a single table, so addNew raises 3027.
  platform::Recordset q = db->openRecordset(QStringLiteral("Select name from save_page"));
  QCOMPARE(errorOf([&] { q.addNew(); }), 3027);
}

void TestDatabase::oneConnectionPerFile() {
  TestEnv env;
  auto first = platform::Database::open(env.databasePath());
  // Another spelling of the same file is the same connection.
  auto second = platform::Database::open(env.appDir() + QStringLiteral("/../app/barcodes.mdb"));
  // The second path leaves the app directory and enters it again, so the two texts differ while
  // the file is the same. Comparing the pointers shows that one object serves both.
  QCOMPARE(second.get(), first.get());
  platform::DataControl data(QStringLiteral("Data2"));
  data.DatabaseName = env.databasePath();
  data.RecordSource = QStringLiteral("save_page");
  data.Options = platform::Database::AppendOnly;
  // Refresh does the opening, so the name, source and options have to be set before it.
  data.Refresh();
  QCOMPARE(data.database().get(), first.get());
  QCOMPARE(data.recordset().recordCount(), 0);
  // A write through the data control inside the other's transaction does not wait for a lock.
  first->beginTrans();
  data.recordset().addNew();
  data.recordset().setField(QStringLiteral("name"), QStringLiteral("inside"));
  data.recordset().update();
  QCOMPARE(data.recordset().recordCount(), 1);
  // The new row is current after update and already has its key, although the transaction is still
  // open.
  QVERIFY(data.recordset().field(QStringLiteral("id")).toLongLong() > 0);
  // The rollback on one handle also removes the row written through the data control, which shows
  // that both share one transaction.
  first->rollback();
  QCOMPARE(first->openRecordset(QStringLiteral("save_page")).recordCount(), 0);
  // Once nobody holds it the connection closes, and the next open makes a new one.
  first.reset();
  second.reset();
  data.DatabaseName = env.path(QStringLiteral("none.mdb"));
  QCOMPARE(errorOf([&] { data.Refresh(); }), 3024);
  QCOMPARE(data.recordset().recordCount(), 0);  // no rows left from the last source
  auto again = platform::Database::open(env.databasePath());
  QVERIFY(again->openRecordset(QStringLiteral("LABEL_TYPES")).recordCount() > 0);
}

void TestDatabase::transactions() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  // Opens the table anew on each call, so the count comes from the database and not from a set
  // read earlier.
  const auto pages = [&] { return db->openRecordset(QStringLiteral("save_page")).recordCount(); };
  {
    // The guard begins the transaction when it is built and rolls it back when it goes out of
    // scope without a commit.
    platform::Transaction t(db);
    db->execute(QStringLiteral("INSERT INTO save_page (name) VALUES ('dropped')"));
    QCOMPARE(errorOf([&] { db->beginTrans(); }), 3034);  // they do not nest
  }                                                      // not committed: rolled back
  QVERIFY(!db->inTransaction());
  QCOMPARE(pages(), 0);
  {
    platform::Transaction t(db);
    db->execute(QStringLiteral("INSERT INTO save_page (name) VALUES ('kept')"));
    t.commit();
  }
  QCOMPARE(pages(), 1);
  // A failing statement inside leaves the transaction to its owner.
  db->beginTrans();
  db->execute(QStringLiteral("INSERT INTO save_page (name) VALUES ('second')"));
  QVERIFY(errorOf([&] { db->execute(QStringLiteral("INSERT INTO save_page (hlsize) VALUES ('abc')")); }) != 0);
  QVERIFY(db->inTransaction());
  db->rollback();
  QCOMPARE(pages(), 1);
  // The same number, 3034, covers both a begin inside an open transaction and a commit without
  // one.
  QCOMPARE(errorOf([&] { db->commitTrans(); }), 3034);
}

void TestDatabase::updateOfAGoneRow() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  db->execute(QStringLiteral("INSERT INTO save_page (name) VALUES ('soon gone')"));
  // The set has to read the row before the delete. edit and setField then still succeed, and only
  // update finds that the row is gone.
  platform::Recordset rs = db->openRecordset(QStringLiteral("save_page"));
  db->execute(QStringLiteral("DELETE FROM save_page"));  // another program, meanwhile
  rs.edit();
  rs.setField(QStringLiteral("description"), QStringLiteral("lost"));
  QCOMPARE(errorOf([&] { rs.update(); }), 3167);
}

// SQLite reaches its built-in row id as rowid, _rowid_ or oid, and a user column of the same name
// hides that one. A table stays editable while one name is free; with all three taken, no name is
// left to find a row by.
void TestDatabase::userColumnNamedRowid_data() {
  QTest::addColumn<QString>("columns");
  QTest::addColumn<bool>("editable");
  QTest::newRow("rowid") << "rowid INTEGER, label TEXT" << true;
  QTest::newRow("rowid and _rowid_") << "rowid INTEGER, _rowid_ INTEGER, label TEXT" << true;
  QTest::newRow("all three names taken") << "rowid INTEGER, _rowid_ INTEGER, oid INTEGER, label TEXT" << false;
}

void TestDatabase::userColumnNamedRowid() {
  QFETCH(QString, columns);
  QFETCH(bool, editable);
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  db->execute(QStringLiteral("CREATE TABLE shadow (%1)").arg(columns));
  // The user's own rowid values point at each other's rows.
  db->execute(QStringLiteral("INSERT INTO shadow (rowid, label) VALUES (2, 'first')"));
  // The built-in ids are 1 for "first" and 2 for "second", the reverse of the user's values. An
  // update that looked for rowid = 1 in the user's column would change "second" when "first" was
  // meant.
  db->execute(QStringLiteral("INSERT INTO shadow (rowid, label) VALUES (1, 'second')"));
  platform::Recordset rs = db->openRecordset(QStringLiteral("shadow"));
  QCOMPARE(rs.recordCount(), 2);
  QCOMPARE(rs.field(QStringLiteral("rowid")).toInt(), 2);
  if (!editable) {
    QCOMPARE(errorOf([&] { rs.edit(); }), 3027);
    QCOMPARE(errorOf([&] { rs.addNew(); }), 3027);
    return;
  }
  rs.edit();
  rs.setField(QStringLiteral("label"), QStringLiteral("changed"));
  rs.update();
  QCOMPARE(db->openRecordset(QStringLiteral("Select label from shadow where rowid = 2"))
               .field(QStringLiteral("label"))
               .toString(),
           QStringLiteral("changed"));
  QCOMPARE(db->openRecordset(QStringLiteral("Select label from shadow where rowid = 1"))
               .field(QStringLiteral("label"))
               .toString(),
           QStringLiteral("second"));
  rs.addNew();
  // The value 1 is already in the row "second". Reading the new row back by this column could
  // return "second" instead of "third".
  rs.setField(QStringLiteral("rowid"), 1);
  rs.setField(QStringLiteral("label"), QStringLiteral("third"));
  rs.update();
  QCOMPARE(rs.field(QStringLiteral("label")).toString(), QStringLiteral("third"));  // its own row read back
}

// A generated column takes the name as any column does: rows are still found by their own row id.
void TestDatabase::generatedColumnNamedRowid() {
  TestEnv env;
  auto db = platform::Database::open(env.databasePath());
  db->execute(QStringLiteral("CREATE TABLE g (label TEXT, rowid INTEGER AS (7))"));
  db->execute(QStringLiteral("INSERT INTO g (label) VALUES ('first'), ('second'), ('third')"));
  platform::TableRows rows(db, QStringLiteral("g"));
  QVERIFY(!rows.readOnly());
  // Rows and columns are addressed by position from 0: row 1 is "second" and column 0 is label.
  // Removing row 2 then takes "third", which leaves "first" and "changed".
  rows.update(1, {{0, QStringLiteral("changed")}});
  rows.remove({2});
  QCOMPARE(rows.value(1, 0).toString(), QStringLiteral("changed"));
  QStringList labels;
  // _rowid_ is still free in this table and gives the order of insertion; rowid would be 7
  // throughout and give no order.
  for (platform::Recordset rs = db->openRecordset(QStringLiteral("Select label from g order by _rowid_")); !rs.eof();
       rs.moveNext())
    labels << rs.field(QStringLiteral("label")).toString();
  QCOMPARE(labels, (QStringList{"first", "changed"}));
}

// QTEST_MAIN supplies main(). The moc file is included because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestDatabase)
#include "test_database.moc"
