// Splitting merge lines and reading a merge source record by record into the template
// fields: text files of every line-end and character set, and database tables.
#include "merge/frm_merge_source.h"
#include "merge/merge_line.h"
#include "merge/merge_run.h"
#include "merge_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>

#include <algorithm>

namespace {

// Chooses a text file through the merge-source dialog.
void chooseTextFile(MergeApp &app, const QString &path, const QString &sep = QStringLiteral(",")) {
  // The handler has to be registered before the menu call below: that call shows the dialog and
  // returns once it is closed.
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_file);
    // Queues the answer for the file dialog, so it has to come before the browse click that asks
    // for it.
    app.pickFile(path);
    click(d.cmd_sel_file);
    d.txt_sep_char->setText(sep);
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
}

// The path and the table name are put straight into their boxes, so neither the file dialog nor
// the table list takes part.
void chooseTable(MergeApp &app, const QString &path, const QString &table) {
  app.onDialog<frm_merge_source>("frm_merge_source", [&](frm_merge_source &d) {
    click(d.opt_table);
    d.txt_filename->setText(path);
    d.txt_tabname->setText(table);
    click(d.cmd_ok);
  });
  app.main().mnumdatasource_Click();
}

// Template fields mapped as the mapping dialog would: data field `pos` for each.
void mapFields(MergeApp &app, const QList<int> &positions) {
  print_globals &pg = app.pg();
  // List and count are reset together, so a second call replaces the mapping instead of adding to
  // it. Readers of the list go by tmpl_field_count.
  pg.tmpl_fields.clear();
  pg.tmpl_field_count = 0;
  for (int pos : positions) {
    tmpl_field_rec f;
    f.name = QStringLiteral("F%1").arg(pg.tmpl_field_count + 1);
    f.data_pos = static_cast<int16_t>(pos);
    // The name comes from the data fields of the source chosen earlier, so a source has to be
    // chosen first. Positions count from 1, and one outside the range gets the name Gone: with
    // data fields A and B, {2, 7} maps to B and Gone.
    f.data_name = pos >= 1 && pos <= pg.data_field_count ? pg.data_fields[pos].name : QStringLiteral("Gone");
    pg.tmpl_fields.append(f);
    ++pg.tmpl_field_count;
  }
  pg.fields_mapped = true;
}

// Fields are indexed from 1. An empty value keeps its place between the bars, so Ann, x and an
// empty third value give "Ann|x|".
QString values(const print_globals &pg) {
  QStringList v;
  for (int i = 1; i <= pg.tmpl_field_count; ++i) v << pg.tmpl_fields[i].value;
  return v.join(u'|');
}

// Opens the source and reads every record, then ends the run as printing does: the values
// of each record, joined by '|'.
QStringList readAll(MergeApp &app, bool &opened) {
  QStringList records;
  opened = app.main().OpenDataSource();
  if (!opened) return records;
  // A successful open has already loaded the first record, so its values are taken before the
  // first step. Stepping first would lose it.
  records << values(app.pg());
  // The bound ends the loop if EOF were never returned. The sources read through this helper hold
  // a handful of records, so it does not cut a correct run short.
  for (int guard = 0; guard < 100; ++guard) {
    const QString step = app.main().get_next_data_record();
    if (step == QLatin1String("EOF")) break;
    // QCOMPARE leaves its function with a bare return, which a function returning a list cannot
    // have, so it sits in a lambda. A failure is recorded, but the loop itself goes on.
    [&] { QCOMPARE(step, QStringLiteral("OK")); }();
    records << values(app.pg());
  }
  app.main().close_merge_source();
  return records;
}

// UTF-16 text with its byte-order mark, as other programs export it.
QByteArray utf16(const QString &text, bool bigEndian) {
  // WriteBom puts the mark in front in the chosen byte order: FF FE for little-endian, FE FF for
  // big-endian.
  QStringEncoder encode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                        QStringConverter::Flag::WriteBom);
  return encode(text);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once for each row. Tests that need the application build
// their own MergeApp, so a row does not see the choices of the one before.
class TestMergeReading : public QObject {
  Q_OBJECT
 private slots:
  void split_data();
  void split();
  void textFile_data();
  void textFile();
  void lineEndAcrossReadBuffer();
  void mappingBeyondFieldsIsReportedOnce();
  void tableSource();
  void tableReadInBatches_data();
  void tableReadInBatches();
  void tableValueBound_data();
  void tableValueBound();
  void emptyTableIsRefused();
  void steppingWithoutSource();
};

void TestMergeReading::split_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("sep");
  QTest::addColumn<QStringList>("pieces");
  QTest::newRow("empty between") << "a,b,,d"
                                 << "," << QStringList{"a", "b", "", "d"};
  // A separator at the end opens one more piece, which is empty: two separators give three pieces.
  QTest::newRow("ends with separator") << "a,b,"
                                       << "," << QStringList{"a", "b", ""};
  QTest::newRow("no separator") << "a b c"
                                << "," << QStringList{"a b c"};
  // An empty line gives one empty piece, not an empty list.
  QTest::newRow("empty line") << ""
                              << "," << QStringList{""};
  // Quotes are ordinary characters here, so the comma between them still cuts, and the blanks
  // around a stay.
  QTest::newRow("no trimming or quotes") << " a ,\"b,c\""
                                         << "," << QStringList{" a ", "\"b", "c\""};
  QTest::newRow("semicolon") << "a;b,c"
                             << ";" << QStringList{"a", "b,c"};
  // The separator matches as a whole: "::" cuts once, and the single colon in "b:c" stays in its
  // piece.
  QTest::newRow("separator of two characters") << "a::b:c"
                                               << "::" << QStringList{"a", "b:c"};
  // An empty separator leaves the line in one piece. QString::split would cut between the
  // characters instead.
  QTest::newRow("empty separator") << "a,b"
                                   << "" << QStringList{"a,b"};
}

void TestMergeReading::split() {
  QFETCH(QString, line);
  QFETCH(QString, sep);
  QFETCH(QStringList, pieces);
  // The lists must agree in length as well as in text, so a lost empty piece at the end fails the
  // row.
  QCOMPARE(split_merge_line(line, sep), pieces);
}

void TestMergeReading::textFile_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("sep");
  QTest::addColumn<QStringList>("header");
  QTest::addColumn<QStringList>("records");   // empty: the open is refused
  QTest::addColumn<QStringList>("messages");  // %1: the file

  const QStringList nsz{"Name", "Street", "Zip"};
  QTest::newRow("header and three records")
      << QByteArray("Name,Street,Zip\r\nAnn,Main St,111\r\nBob,High St,222\r\nCy,Low Rd,333\r\n") << "," << nsz
      << QStringList{"Ann|Main St|111", "Bob|High St|222", "Cy|Low Rd|333"} << QStringList{};
  // Such a file can be chosen, since its header names the fields. It is the later open that
  // refuses it.
  QTest::newRow("header only") << QByteArray("Name,Street,Zip\r\n") << "," << nsz << QStringList{}
                               << QStringList{"%1 holds no records."};
  // The empty line counts as a record of three empty values. Just the line end after it does not
  // start another one.
  QTest::newRow("trailing empty line") << QByteArray("Name,Street,Zip\r\nAnn,x,1\r\n\r\n") << "," << nsz
                                       << QStringList{"Ann|x|1", "||"} << QStringList{};
  QTest::newRow("last line without line end") << QByteArray("Name,Street,Zip\r\nAnn,x,1\r\nBob,y,2") << "," << nsz
                                              << QStringList{"Ann|x|1", "Bob|y|2"} << QStringList{};
  // The value missing from the first record reads as empty, and no message is shown for it.
  QTest::newRow("short record") << QByteArray("Name,Street,Zip\r\nAnn,x\r\nBob,y,2\r\n") << "," << nsz
                                << QStringList{"Ann|x|", "Bob|y|2"} << QStringList{};
  // Record 2 has five values for three names. Record 3 counts as too long as well, because its
  // closing separator adds an empty fourth value. One message covers both: it names the first such
  // record and counts the later ones.
  QTest::newRow("long record") << QByteArray("Name,Street,Zip\r\nAnn,x,1\r\nBob,y,2,extra,more\r\nCy,z,3,\r\n") << ","
                               << nsz << QStringList{"Ann|x|1", "Bob|y|2", "Cy|z|3"}
                               << QStringList{
                                      "Error Number=9\r\nError Description=Record 2 of %1 and 1 later records "
                                      "have more values than the header has names; the extra values are not "
                                      "printed. error in f_pop_data_fields_file\r\nProgram will try to continue"};
  // With a semicolon as separator the comma in "a,b" is plain data.
  QTest::newRow("semicolon") << QByteArray("Name;Street;Zip\r\nAnn;a,b;1\r\n") << ";" << nsz << QStringList{"Ann|a,b|1"}
                             << QStringList{};
  // A lone carriage return ends a line, so the file gives a header and two records rather than one
  // long line.
  QTest::newRow("carriage returns only") << QByteArray("Name,Street,Zip\rAnn,x,1\rBob,y,2\r") << "," << nsz
                                         << QStringList{"Ann|x|1", "Bob|y|2"} << QStringList{};
  // The empty line in the middle is kept as a record, just as one at the end of a file is.
  QTest::newRow("line feeds only") << QByteArray("Name,Street,Zip\nAnn,x,1\n\nBob,y,2\n") << "," << nsz
                                   << QStringList{"Ann|x|1", "||", "Bob|y|2"} << QStringList{};
  // The literal is broken after \xdf because the e that follows is a hexadecimal digit and would
  // be read into the escape. The bytes 80, 93 and 94 are the euro sign and the curly quotes in
  // code page 1252, but control characters in Latin-1, so the row tells the two apart.
  QTest::newRow("code page 1252") << QByteArray(
                                         "Name,Stra\xdf"
                                         "e,Zip\r\nRen\xe9,\x80 5,\x93q\x94\r\n")
                                  << "," << QStringList{"Name", "Straße", "Zip"} << QStringList{"René|€ 5|“q”"}
                                  << QStringList{};
  // The only byte above 127 is the last, with no line end after it: a lead byte cut short.
  QTest::newRow("code page 1252, ends in a high byte")
      << QByteArray("Name,Street,Zip\r\nAnn,x,1\r\nBob,y,Caf\xe9") << "," << nsz << QStringList{"Ann|x|1", "Bob|y|Café"}
      << QStringList{};
  // The mark must not end up in the first field name: the header is expected to begin with plain
  // "Name".
  QTest::newRow("UTF-8 with byte-order mark")
      << QByteArray("\xEF\xBB\xBFName,Street,Zip\r\nRen\xC3\xA9,\xE2\x82\xAC 5,1\r\n") << "," << nsz
      << QStringList{"René|€ 5|1"} << QStringList{};
  // Each line on its own: a UTF-8 line and a code page 1252 line in one file.
  QTest::newRow("UTF-8 and 1252 lines") << QByteArray(
                                               "Name,Stra\xC3\x9F"
                                               "e,Zip\r\nRen\xe9,\xE2\x82\xAC 5,1\r\n\xC3\xA9,\xE2\x82\xAC,3\r\n")
                                        << "," << QStringList{"Name", "Straße", "Zip"}
                                        << QStringList{"René|\u00e2\u201a\u00ac 5|1", "é|€|3"} << QStringList{};
  // The emoji lies outside the 16-bit range and takes a surrogate pair in UTF-16. The last line
  // has an empty middle value and no line end. The separator is given to the dialog as a backslash
  // and a t, and stands for the tab.
  const QString unicode = QStringLiteral("Name\tStra\u00dfe\tZip\r\nRen\u00e9\t\u20ac 5\t\U0001F600\r\nBob\t\t2");
  for (const bool be : {false, true})
    QTest::newRow(be ? "UTF-16 BE" : "UTF-16 LE") << utf16(unicode, be) << "\\t" << QStringList{"Name", "Straße", "Zip"}
                                                  << QStringList{"René|€ 5|\U0001F600", "Bob||2"} << QStringList{};
}

void TestMergeReading::textFile() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, sep);
  QFETCH(QStringList, header);
  QFETCH(QStringList, records);
  QFETCH(QStringList, messages);
  MergeApp app;
  const QString file = app.writeFile(QStringLiteral("data.txt"), bytes);
  chooseTextFile(app, file, sep);
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QStringList names;
  for (int j = 1; j <= pg.data_field_count; ++j) names << pg.data_fields[j].name;
  // The names were read from the header when the source was chosen, before any record is opened.
  QCOMPARE(names, header);

  // The mapping follows the choice because it looks up names in the data fields that the choice
  // filled.
  mapFields(app, {1, 2, 3});
  bool opened = false;
  const QStringList read = readAll(app, opened);
  // An empty list of expected records stands for a refused open, so the flag is checked against
  // it.
  QCOMPARE(opened, !records.isEmpty());
  QCOMPARE(read, records);
  for (QString &m : messages) m = m.arg(file);
  // The whole list of message texts is compared, so a row that expects none fails on any message.
  QCOMPARE(app.ui.texts(), messages);
  QVERIFY(!app.main().merge_run->file10);  // closed at the end, or after a refused open
}

void TestMergeReading::lineEndAcrossReadBuffer() {
  // CR as the last byte of one 64 KiB read and LF as the first of the next: one line end.
  QByteArray bytes("A\r\n");
  // The header takes 3 bytes and the x run 65536 - 1 - 3 = 65532, so the carriage return lands at
  // offset 65535, the last byte of the first 65536.
  bytes += QByteArray(65536 - 1 - bytes.size(), 'x') + "\r\ny\r\n";
  // The search starts at 3 to pass over the carriage return of the header line. It guards the
  // layout the test depends on.
  QCOMPARE(bytes.indexOf('\r', 3), 65535);
  MergeApp app;
  chooseTextFile(app, app.writeFile(QStringLiteral("big.txt"), bytes));
  mapFields(app, {1});
  bool opened = false;
  // If the two bytes counted as two line ends, an empty record would stand between the long line
  // and y.
  QCOMPARE(readAll(app, opened), (QStringList{QString(65532, u'x'), "y"}));
}

void TestMergeReading::mappingBeyondFieldsIsReportedOnce() {
  MergeApp app;
  chooseTextFile(app, app.writeFile(QStringLiteral("d.txt"), "A,B\r\n1,2\r\n3,4\r\n5,6\r\n"));
  mapFields(app, {2, 7});  // the second kept from a source of more fields
  bool opened = false;
  // Position 7 does not exist in a source of two fields, so its value is empty in each record
  // while the first field still reads column B.
  QCOMPARE(readAll(app, opened), (QStringList{"2|", "4|", "6|"}));
  // Three records lack the field, yet there is one message for the whole run.
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY(app.ui.boxes[0].text.contains(QStringLiteral("error in f_pop_data_fields_file")));
  // The next run reports it again, once.
  readAll(app, opened);
  QCOMPARE(app.ui.boxes.size(), 2);
}

void TestMergeReading::tableSource() {
  MergeApp app;
  // The rows hold nulls, a whole number and a fraction, to show how values turn into text: null
  // becomes empty, 12 becomes "12" and 3.5 becomes "3.5". One column name contains double quotes,
  // which have to be escaped in SQL.
  const QString db =
      app.writeTable(QStringLiteral("m.mdb"), QStringLiteral("People List"), {"Name", "Street \"1\"", "Zip"},
                     {{"Ann", QVariant(), 12}, {"Bob", "High", 3.5}, {QVariant(), "Low", QVariant()}});
  // The table was written as "People List", so finding it must not depend on case.
  chooseTable(app, db, QStringLiteral("people list"));
  print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.data_field_count, int16_t(3));
  QCOMPARE(pg.data_fields[2].name, QStringLiteral("Street \"1\""));  // named as the table names it
  QCOMPARE(app.main().Datamerge->DatabaseName, db);
  // The template order differs from the table's: F1 takes Zip, F2 Name and F3 the street, which is
  // why the first record reads "12|Ann|".
  mapFields(app, {3, 1, 2});
  pg.tmpl_fields[2].data_name = QStringLiteral("name");  // names match without regard to case
  bool opened = false;
  QCOMPARE(readAll(app, opened), (QStringList{"12|Ann|", "3.5|Bob|High", "||Low"}));
  QVERIFY(app.ui.boxes.isEmpty());

  // A mapped column that the table no longer has: reported once, read as empty.
  pg.tmpl_fields[1].data_name = QStringLiteral("Postcode");
  // The field still has data position 3, which is Zip. It reads as empty all the same, so for a
  // table the column is found by its name and not by its position.
  QCOMPARE(readAll(app, opened), (QStringList{"|Ann|", "|Bob|High", "||Low"}));
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY(app.ui.boxes[0].text.contains(QStringLiteral("error in f_pop_data_fields_db")));
}

void TestMergeReading::tableReadInBatches_data() {
  QTest::addColumn<QString>("schema");     // statements, one a line
  QTest::addColumn<QStringList>("edits");  // by another connection, after the 600th record
  QTest::addColumn<QList<int>>("records");
  QTest::addColumn<bool>("readError");  // the read ends with it, after a part of the records
  // The numbers the test leaves in the table: 2 to 1300 without 500 and 1000, which is 1297
  // records.
  QList<int> byNumber;
  for (int n = 2; n <= 1300; ++n)
    if (n % 500 != 0) byNumber << n;
  QList<int> descending(byNumber.rbegin(), byNumber.rend()), byText = byNumber, oddThenEven = byNumber;
  // Compared as text, 10 comes before 100 and both before 2. This is the order of keys such as V3
  // and v10 when case is ignored.
  std::sort(byText.begin(), byText.end(), [](int a, int b) { return QString::number(a) < QString::number(b); });
  // Odd numbers get an upper-case K in the row that uses this list, and K sorts before k in binary
  // order. The stable partition keeps the numbers ascending within both halves.
  std::stable_partition(oddThenEven.begin(), oddThenEven.end(), [](int n) { return n % 2; });
  QTest::newRow("row ids") << "CREATE TABLE t (n INTEGER, v TEXT)" << QStringList{} << byNumber << false;
  // A table without row ids has to be continued from its primary key, here the second column.
  QTest::newRow("without row ids") << "CREATE TABLE t (v TEXT, n INTEGER PRIMARY KEY) WITHOUT ROWID" << QStringList{}
                                   << byNumber << false;
  // SQLite has three names for the hidden row id, and here ordinary columns take all three, so a
  // query cannot reach it by name. The records are still expected in the order of insertion.
  QTest::newRow("every row id name a column")
      << "CREATE TABLE t (rowid, _rowid_, oid, v, n)" << QStringList{} << byNumber << false;
  QTest::newRow("generated column named rowid")
      << "CREATE TABLE t (n INTEGER, v TEXT, rowid INTEGER AS (n % 7))" << QStringList{} << byNumber << false;
  // Ten rows already read deleted and three put before them: none skipped, none read twice.
  QTest::newRow("without row ids, rows deleted and inserted")
      << "CREATE TABLE t (v TEXT, n INTEGER PRIMARY KEY) WITHOUT ROWID"
      << QStringList{"DELETE FROM t WHERE n BETWEEN 590 AND 599",
                     "INSERT INTO t (n, v) VALUES (0, 'a'), (1, 'b'), (500, 'c')"}
      << byNumber << false;
  // Values alternate v and V: the key's own collation orders them, and finds the place again.
  QTest::newRow("without row ids, a key of two columns in their collation")
      << "CREATE TABLE t (v TEXT COLLATE NOCASE, n INTEGER, PRIMARY KEY (v, n)) WITHOUT ROWID" << QStringList{}
      << byText << false;
  // The key runs downwards, so the next batch has to go on with smaller keys than the last one
  // read.
  QTest::newRow("without row ids, a descending key")
      << "CREATE TABLE t (v TEXT, n INTEGER, PRIMARY KEY (n DESC)) WITHOUT ROWID" << QStringList{} << descending
      << false;
  // Keys rewritten as they are inserted. Batches end on records 512 and 1024 (n 514 and 1027):
  // on a text whose bytes are not UTF-8, then on an empty blob, after numbers.
  QTest::newRow("without row ids, text keys not in UTF-8")
      << "CREATE TABLE t (v TEXT PRIMARY KEY, n INTEGER) WITHOUT ROWID\n"
         "CREATE TRIGGER k AFTER INSERT ON t BEGIN "
         "UPDATE t SET v = CAST(printf('k%04d', new.n) || x'ff' AS TEXT) WHERE v = new.v; END"
      << QStringList{} << byNumber << false;
  // SQLite sorts numbers before texts and texts before blobs. The keys run 2, 3.5, 4 up to 513.5,
  // then the texts from k0514 to k1026, then the empty blob, then the other blobs, so key order is
  // still the order of n. The column has no declared type, so the values keep the types they are
  // given.
  QTest::newRow("without row ids, a key of mixed types")
      << "CREATE TABLE t (v, n INTEGER, PRIMARY KEY (v)) WITHOUT ROWID\n"
         "CREATE TRIGGER k AFTER INSERT ON t BEGIN UPDATE t SET v = CASE "
         "WHEN new.n < 514 AND new.n % 2 THEN new.n + 0.5 WHEN new.n < 514 THEN new.n "
         "WHEN new.n < 1027 THEN CAST(printf('k%04d', new.n) || x'ff' AS TEXT) WHEN new.n = 1027 THEN x'' "
         "ELSE CAST(printf('k%04d', new.n) AS BLOB) END WHERE v = new.v; END"
      << QStringList{} << byNumber << false;
  // Pairs of keys equal but for case (k0001 and K0001), in the key's binary order.
  QTest::newRow("without row ids, a key in a collation other than its column's")
      << "CREATE TABLE t (v TEXT COLLATE NOCASE, n INTEGER, PRIMARY KEY (v COLLATE BINARY)) WITHOUT ROWID\n"
         "CREATE TRIGGER k AFTER INSERT ON t BEGIN "
         "UPDATE t SET v = printf('%s%04d', CASE WHEN new.n % 2 THEN 'K' ELSE 'k' END, new.n / 2) "
         "WHERE v = new.v; END"
      << QStringList{} << oddThenEven << false;
  // Rebuilding the file numbers row ids anew unless they are the table's own key.
  const QStringList rebuild{"DELETE FROM t WHERE n BETWEEN 100 AND 199", "VACUUM"};
  // The row ids are not a column of the table here, so VACUUM may number them anew. A place
  // remembered by row id then no longer fits, and the read is expected to end with the error.
  QTest::newRow("row ids, the file rebuilt") << "CREATE TABLE t (n INTEGER, v TEXT)" << rebuild << byNumber << true;
  // An INTEGER PRIMARY KEY is the row id itself and VACUUM keeps it, so the same edits do no harm
  // and all records come.
  QTest::newRow("an integer primary key, the file rebuilt")
      << "CREATE TABLE t (n INTEGER PRIMARY KEY, v TEXT)" << rebuild << byNumber << false;
  QTest::newRow("mapped column renamed") << "CREATE TABLE t (n INTEGER, v TEXT)"
                                         << QStringList{"ALTER TABLE t RENAME COLUMN n TO m"} << byNumber << true;
}

void TestMergeReading::tableReadInBatches() {
  // More records than one read takes, some deleted: every one comes, once, in the table's
  // order, and another connection writes the file between any two of them without waiting.
  // Rows it deletes or adds behind the reader change nothing ahead; a column it renames, or
  // row ids it numbers anew, end the data with the read error.
  QFETCH(QString, schema);
  QFETCH(QStringList, edits);
  QFETCH(QList<int>, records);
  QFETCH(bool, readError);
  MergeApp app;
  const QString path = app.env.path(QStringLiteral("b.mdb"));
  {
    // The connection stays registered under its name after this block, and the test fetches it
    // again as the second writer.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    db.setDatabaseName(path);
    // With no waiting time, a lock held by the reader makes a write fail at once instead of being
    // waited out unnoticed.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    // Statements are separated by line ends and not by semicolons, because a trigger has
    // semicolons inside its body. A trigger must therefore stay on one line.
    for (const QString &statement : schema.split(u'\n')) QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    // Gives the writer something to change between records without touching the table being read.
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE counter (start)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO counter VALUES (0)")));
    // One transaction for the 1300 inserts, which would otherwise be committed to disk one by one.
    QVERIFY(db.transaction());
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO t (n, v) VALUES (?, ?)")));
    for (int n = 1; n <= 1300; ++n) {
      q.addBindValue(n);
      q.addBindValue((n % 2 ? QStringLiteral("V%1") : QStringLiteral("v%1")).arg(n));
      QVERIFY(q.exec());
    }
    QVERIFY(db.commit());
    // Leaves gaps at the start and in the middle, so the reader cannot count on consecutive
    // numbers.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM t WHERE n % 500 = 0 OR n = 1")));
  }
  chooseTable(app, path, QStringLiteral("t"));
  // The schemas place n differently, for example first, second or fifth, so its position is looked
  // up by name.
  const int pos = [&] {
    for (int j = 1; j <= app.pg().data_field_count; ++j)
      if (app.pg().data_fields[j].name == QLatin1String("n")) return j;
    return 0;
  }();
  mapFields(app, {pos});
  QSqlQuery write(QSqlDatabase::database(QStringLiteral("writer")));
  QList<int> read;
  QVERIFY(app.main().OpenDataSource());
  // The open has already loaded record 1, so the body runs once before the first step.
  do {
    read << app.pg().tmpl_fields[1].value.toInt();
    // The write has to succeed after each record, so the reader may not keep the file locked
    // between steps.
    QVERIFY2(write.exec(QStringLiteral("UPDATE counter SET start = start + 1")),
             qPrintable(QStringLiteral("after record %1: %2").arg(read.size()).arg(write.lastError().text())));
    // The size passes 600 once, so the edits run once. That is within the second batch, which
    // covers records 513 to 1024.
    if (read.size() == 600)
      for (const QString &e : edits) QVERIFY2(write.exec(e), qPrintable(write.lastError().text()));
  } while (app.main().get_next_data_record() == QLatin1String("OK"));
  app.main().close_merge_source();
  // The query has to let go of the connection before it is removed. Qt warns about a connection
  // still in use otherwise.
  write = QSqlQuery();
  QSqlDatabase::removeDatabase(QStringLiteral("writer"));
  if (!readError) {
    QCOMPARE(read, records);
    QVERIFY2(app.ui.boxes.isEmpty(), qPrintable(app.ui.texts().join(u'|')));
    return;
  }
  // What was read before the failed step stands, and nothing after it.
  QVERIFY2(read.size() >= 600 && read.size() < records.size(), qPrintable(QString::number(read.size())));
  // The records that were read must be the exact beginning of the expected list, with no gap or
  // repeat. The test does not fix where the error strikes, as long as it is after 600 records and
  // before the end.
  QCOMPARE(read, records.mid(0, read.size()));
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY2(app.ui.boxes[0].text.contains(QLatin1String("The next record could not be read")) &&
               app.ui.boxes[0].text.contains(QLatin1String("error in get_next_data_record")),
           qPrintable(app.ui.boxes[0].text));
}

void TestMergeReading::tableValueBound_data() {
  QTest::addColumn<QList<QVariantList>>("rows");  // id (mapped), note (not mapped)
  QTest::addColumn<QStringList>("records");       // the ids read; long ones by their length
  QTest::addColumn<QString>("message");
  // The letter é takes two bytes in UTF-8, so a million of them make two million bytes. The value
  // is accepted, which shows that the bound counts characters and not bytes.
  const QString huge(20 * 1000 * 1000, u'x'), longest(1000000, u'\u00e9');
  QString surrogates;
  // An emoji is one character but two QString units, so this text has size 2000000 and still keeps
  // to the bound of 1,000,000 characters.
  for (int i = 0; i < 1000000; ++i) surrogates += QStringLiteral("\U0001F600");
  // The first record has a 20 MB note and passes, because note is not mapped. Record 4 has the
  // same text in the mapped column and ends the data, so A5 is not read.
  QTest::newRow("a 20 MB value ends the data")
      << QList<QVariantList>{{"A1", huge}, {longest, "n"}, {surrogates, "n"}, {huge, "n"}, {"A5", "n"}}
      << QStringList{"A1", "1000000 chars", "2000000 chars"}
      << "Record 4 of People has a value longer than 1,000,000 characters.";
  // The value has 1,000,001 characters. It stands in the first record, so the open itself fails
  // and nothing is read.
  QTest::newRow("one character too many in the first record")
      << QList<QVariantList>{{QString(longest + u'e'), "n"}, {"B2", "n"}} << QStringList{}
      << "Record 1 of People has a value longer than 1,000,000 characters.";
  // The bound also holds for binary values, not just for texts.
  QTest::newRow("a 20 MB blob") << QList<QVariantList>{{"C1", "n"}, {huge.toLatin1(), "n"}} << QStringList{"C1"}
                                << "Record 2 of People has a value longer than 1,000,000 characters.";
}

void TestMergeReading::tableValueBound() {
  QFETCH(QList<QVariantList>, rows);
  QFETCH(QStringList, records);
  QFETCH(QString, message);
  MergeApp app;
  chooseTable(app, app.writeTable(QStringLiteral("v.mdb"), QStringLiteral("People"), {"id", "note"}, rows),
              QStringLiteral("People"));
  mapFields(app, {1});
  QStringList read;
  if (app.main().OpenDataSource()) {
    do {
      const QString v = app.pg().tmpl_fields[1].value;
      // Long values are noted by their length, which keeps the expected lists and any failure
      // output short.
      read << (v.size() > 100 ? QStringLiteral("%1 chars").arg(v.size()) : v);
    } while (app.main().get_next_data_record() == QLatin1String("OK"));
  }
  QCOMPARE(read, records);
  QCOMPARE(app.ui.texts(), QStringList{message});
  QVERIFY(!app.main().merge_run->table);  // closed at the refusal
}

void TestMergeReading::emptyTableIsRefused() {
  MergeApp app;
  const QString db = app.writeTable(QStringLiteral("e.mdb"), QStringLiteral("Empty"), {"Name"}, {});
  chooseTable(app, db, QStringLiteral("Empty"));
  // The table can be chosen and mapped, since it has a column. The refusal comes at the open.
  mapFields(app, {1});
  QVERIFY(!app.main().OpenDataSource());
  QCOMPARE(app.ui.texts(), QStringList{QStringLiteral("Empty in %1 holds no records.").arg(db)});
}

void TestMergeReading::steppingWithoutSource() {
  MergeApp app;
  // Kind 2 is a text file and kind 1 a table. Neither has been opened here, and both must answer
  // EOF, so that a loop that steps until EOF comes to an end.
  app.pg().merge_kind = 2;
  QCOMPARE(app.main().get_next_data_record(), QStringLiteral("EOF"));
  app.pg().merge_kind = 1;
  QCOMPARE(app.main().get_next_data_record(), QStringLiteral("EOF"));
  // Besides the EOF, each of the two calls puts up an error message.
  QCOMPARE(app.ui.boxes.size(), 2);
  for (const TestUi::Box &b : app.ui.boxes) QVERIFY(b.text.contains(QStringLiteral("error in get_next_data_record")));
}

QTEST_MAIN(TestMergeReading)
#include "test_merge_reading.moc"
