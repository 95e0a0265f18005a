// Shared helpers: number text, Val, grid snapping, the error report and the profile file.
#include "app_fixture.h"

#include "platform/profile.h"
#include "shared/error_report.h"
#include "shared/grid.h"
#include "shared/numtext.h"

#include <QtTest>

// Checks the shared helpers by exact results. A slot ending in _data fills a table, and QtTest
// then runs the slot of the same name once for each row, fetching the columns by name, so a
// column's name and type must agree in both. The profile tests put a settings file on disk through
// TestEnv, read or change it through platform::ProfileFile, and compare either the decoded text or
// the raw bytes. One test starts the whole application to see an error pass from a trapped
// statement to a message box.
class TestShared : public QObject {
  Q_OBJECT
 private slots:
  void numberText_data();
  void numberText();
  void valReadsLeadingNumber_data();
  void valReadsLeadingNumber();
  void snapToGrid_data();
  void snapToGrid();
  void errorReportText_data();
  void errorReportText();
  void errorReportShownByMainWindow();
  void profileSemantics();
  void profileKeepsOneLinePerValue();
  void profileKeepsTheBytesOfOtherLines();
  void profileReadsUtf8OrWindowsCharacters_data();
  void profileReadsUtf8OrWindowsCharacters();
  void fieldTablesStartAtOne();
};

// A number that is not negative carries a blank where the minus sign would stand, and a fraction
// has no zero before its point: 0.5 gives " .5" and -0.5 gives "-.5". The column "single" chooses
// num_text_single over num_text.
void TestShared::numberText_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("single");
  QTest::addColumn<QString>("text");
  QTest::newRow("1.5") << 1.5 << false << " 1.5";
  QTest::newRow(".5") << 0.5 << false << " .5";
  QTest::newRow("negative") << -0.5 << false << "-.5";
  QTest::newRow("zero") << 0.0 << false << " 0";
  QTest::newRow("whole") << 120.0 << false << " 120";
  QTest::newRow("single 7 digits") << 2.66125 << true << " 2.66125";
  // A third shows the two precisions: seven digits as a float here, fifteen as a double in the
  // next row.
  QTest::newRow("single rounds") << 1.0 / 3.0 << true << " .3333333";
  QTest::newRow("double") << 1.0 / 3.0 << false << " .333333333333333";
  QTest::newRow("twips margin") << 11520 / 6.0 << false << " 1920";
}

void TestShared::numberText() {
  QFETCH(double, value);
  QFETCH(bool, single);
  QFETCH(QString, text);
  // The narrowing to float comes before the text is made, so the digits a float cannot hold are
  // already lost when num_text_single sees the value.
  QCOMPARE(single ? num_text_single(static_cast<float>(value)) : num_text(value), text);
}

// Reading stops at the first character that cannot continue the number, and text with no number in
// it gives 0. Blanks are skipped even between digits, so " 1 0.5" is read as 10.5. An exponent
// counts as part of the number: "1e3x" is 1000.
void TestShared::valReadsLeadingNumber_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("value");
  QTest::newRow("blanks") << " 240 " << 240.0;
  QTest::newRow("trailing letters") << "240abc" << 240.0;
  QTest::newRow("no digits") << "abc" << 0.0;
  QTest::newRow("point first") << ".0625" << 0.0625;
  QTest::newRow("inner blanks") << " 1 0.5" << 10.5;
  QTest::newRow("sign") << "-12" << -12.0;
  QTest::newRow("empty") << "" << 0.0;
  QTest::newRow("exponent") << "1e3x" << 1000.0;
}

void TestShared::valReadsLeadingNumber() {
  QFETCH(QString, text);
  QFETCH(double, value);
  // QCOMPARE on doubles allows a tiny relative difference, but against an expected 0 just an exact
  // 0 passes.
  QCOMPARE(val(text), value);
}

// The half step goes up: with a step of 120, 60 becomes 120 and 59 becomes 0. Negative values
// follow the remainder, not the distance: -190 leaves -70, which is below the half step of 60, so
// it goes to -120 although -240 is nearer.
void TestShared::snapToGrid_data() {
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("step");
  QTest::addColumn<int>("result");
  QTest::newRow("60 up") << 60 << 120 << 120;
  QTest::newRow("59 down") << 59 << 120 << 0;
  QTest::newRow("179") << 179 << 120 << 120;
  QTest::newRow("180") << 180 << 120 << 240;
  QTest::newRow("exact") << 240 << 120 << 240;
  QTest::newRow("-130") << -130 << 120 << -120;
  QTest::newRow("-190") << -190 << 120 << -120;
  QTest::newRow("step 0 leaves it") << 77 << 0 << 77;
  // 32700 is 300 past 32400, a multiple of 400, and would go up to 32800. An int16_t ends at
  // 32767, so the result stops there instead of wrapping to a negative number.
  QTest::newRow("beyond the range is clamped") << 32700 << 400 << 32767;
}

void TestShared::snapToGrid() {
  QFETCH(int, value);
  QFETCH(int, step);
  QFETCH(int, result);
  // The table holds plain ints; the arguments are narrowed to the helper's 16-bit type and the
  // result widened again, because QCOMPARE needs both sides to have the same type.
  QCOMPARE(int(snap_to_grid(int16_t(value), int16_t(step))), result);
}

void TestShared::errorReportText_data() {
  QTest::addColumn<int>("err");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("fatal");
  QTest::addColumn<QString>("routine");
  QTest::addColumn<QString>("message");
  QTest::newRow("not fatal") << 13 << "Type mismatch" << false << "show_grid"
                             << "Error Number=13\r\nError Description=Type mismatch error in show_grid\r\n"
                                "Program will try to continue";
  QTest::newRow("fatal") << 3024 << "Couldn't find file" << true << "set_defaults"
                         << "Error Number=3024\r\nError Description=Couldn't find file error in set_defaults\r\n"
                            "Fatal error program cannot continue";
  // The words " error in " follow the description even when it is empty, which leaves a blank
  // right after the equals sign.
  QTest::newRow("negative, empty text") << -5 << "" << false << "setup_screen"
                                        << "Error Number=-5\r\nError Description= error in setup_screen\r\n"
                                           "Program will try to continue";
}

// The text is checked twice: as built by error_report_text, and as report_error puts it in a box,
// so the two cannot drift apart.
void TestShared::errorReportText() {
  QFETCH(int, err);
  QFETCH(QString, text);
  QFETCH(bool, fatal);
  QFETCH(QString, routine);
  QFETCH(QString, message);
  QCOMPARE(error_report_text(err, text, fatal, routine), message);
  TestUi ui;
  report_error(ui, err, text, fatal, routine);
  QCOMPARE(ui.boxes.size(), 1);
  QCOMPARE(ui.boxes[0].text, message);
  QCOMPARE(ui.boxes[0].flags, platform::mb::OKOnly);
  QCOMPARE(ui.boxes[0].title, QStringLiteral("Zorbel Version 5.0"));
  // This holds for the fatal row too: report_error shows the message but does not end the program
  // itself.
  QVERIFY(!ui.ended);
}

void TestShared::errorReportShownByMainWindow() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  // A trapped routine reports and goes on with its next statement.
  int ran = 0;
  // The trap carries the routine's name for the message and is then called with one statement at a
  // time, each as a lambda. An error in one lambda therefore does not keep the next from running.
  const ErrorTrap t = app.main().trap(QStringLiteral("show_grid"));
  t([] { throw platform::RuntimeError(13, QStringLiteral("Type mismatch")); });
  t([&] { ++ran; });
  QCOMPARE(ran, 1);
  // The whole list of boxes is compared, so this also shows that the start with a full settings
  // file said nothing.
  QCOMPARE(app.ui.texts(), QStringList{QStringLiteral("Error Number=13\r\nError Description=Type mismatch error in "
                                                      "show_grid\r\nProgram will try to continue")});
}

void TestShared::profileSemantics() {
  TestEnv env;
  // The lines differ on purpose: blanks around the equals sign, a quoted value with a blank after
  // it, and names in mixed case.
  env.writeIni(QStringLiteral("; comment\n[Page]\nLeftMargin = \".5\" \nTopMargin=.0625\n[Other]\nx=1\n"));
  platform::ProfileFile ini(env.iniPath());
  QString v;
  // The return value is the number of characters stored. Section and key match in any case, and
  // the outer blanks and quotes are dropped, so the value is .5 with length 2.
  QCOMPARE(ini.getString(QStringLiteral("page"), QStringLiteral("leftmargin"), QString(), v, 255), 2);
  QCOMPARE(v, QStringLiteral(".5"));
  // The size counts a place for the end mark, as in the Windows call: a size of 4 leaves three
  // characters, and .0625 is cut to .06.
  QCOMPARE(ini.getString(QStringLiteral("PAGE"), QStringLiteral("topmargin"), QString(), v, 4), 3);
  QCOMPARE(v, QStringLiteral(".06"));
  QCOMPARE(ini.getString(QStringLiteral("page"), QStringLiteral("missing"), QStringLiteral("dflt"), v, 255), 4);
  QCOMPARE(v, QStringLiteral("dflt"));
  QCOMPARE(ini.getString(QStringLiteral("nosection"), QStringLiteral("x"), QString(), v, 255), 0);
  QCOMPARE(ini.getString(QStringLiteral("Page"), QStringLiteral("x"), QString(), v, 255), 0);  // x is in [Other]

  // A write replaces the one key, keeps every other line, and adds sections at the end.
  QVERIFY(ini.writeString(QStringLiteral("page"), QStringLiteral("topmargin"), QStringLiteral(".125")));
  // A new key goes after the last key of its section, here in front of [Other], not at the end of
  // the file.
  QVERIFY(ini.writeString(QStringLiteral("page"), QStringLiteral("newkey"), QStringLiteral("7")));
  QVERIFY(ini.writeString(QStringLiteral("Grid"), QStringLiteral("gridx"), QStringLiteral(" 120")));
  // A replaced line takes the key as the caller spelled it, so TopMargin becomes topmargin, while
  // the section line keeps its old spelling. The blank in " 120" is written as given and dropped
  // when read back.
  QCOMPARE(env.readIni(), QStringLiteral("; comment\n[Page]\nLeftMargin = \".5\" \ntopmargin=.125\nnewkey=7\n"
                                         "[Other]\nx=1\n[Grid]\ngridx= 120\n"));
  QCOMPARE(ini.getString(QStringLiteral("grid"), QStringLiteral("GRIDX"), QString(), v, 255), 3);
  QCOMPARE(v, QStringLiteral("120"));
}

// Line breaks inside a value must not reach the file, or the text after them would be read as a
// section and key of its own. Each break, CR LF or a lone LF, becomes one blank.
void TestShared::profileKeepsOneLinePerValue() {
  TestEnv env;
  platform::ProfileFile ini(env.iniPath());
  QVERIFY(ini.writeString(QStringLiteral("text"), QStringLiteral("textfont"),
                          QStringLiteral("arial\r\n[Label]\nlabeltype=9")));
  QVERIFY(ini.writeString(QStringLiteral("Label"), QStringLiteral("labeltype"), QStringLiteral("5160")));
  QString v;
  QCOMPARE(ini.getString(QStringLiteral("label"), QStringLiteral("labeltype"), QString(), v, 255), 4);
  QCOMPARE(v, QStringLiteral("5160"));
  ini.getString(QStringLiteral("text"), QStringLiteral("textfont"), QString(), v, 255);
  QCOMPARE(v, QStringLiteral("arial [Label] labeltype=9"));
  // Four lines: two sections with one key each.
  QCOMPARE(env.readIni().count(QLatin1Char('\n')), 4);
}

namespace {
// A file that cannot be opened gives an empty array, so the comparison in the caller fails. The
// open mode has no Text flag, which keeps CR LF as it is on disk.
QByteArray fileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The file is closed when f goes out of scope, so the bytes are on hand for the ProfileFile that
// the caller uses next. A failed QVERIFY leaves this helper, not the test that called it.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
// Bytes 0x80 to 0xFF in order.
QByteArray highBytes() {
  QByteArray b;
  // The counter is an int because an unsigned char could never pass 0xFF and the loop would not
  // end.
  for (int c = 0x80; c <= 0xFF; ++c) b += char(c);
  return b;
}
}  // namespace

// Compares bytes, not text, since decoding and encoding a line again could change it unseen. The
// expected content grows with each write, so a later write must also keep what the earlier ones
// left.
void TestShared::profileKeepsTheBytesOfOtherLines() {
  TestEnv env;
  // Written by a Windows program: code page 1252, CR LF, no line end after the last line.
  const QByteArray before = "; r\xE9glages \xFF\r\n[text]\r\ntextfont=Caf\xE9 Sans\r\n[all]\r\nbytes=" + highBytes() +
                            "\r\n  odd line \x80 \r\n[Label]\r\nlabeltype=5160";
  writeBytes(env.iniPath(), before);
  platform::ProfileFile ini(env.iniPath());
  QVERIFY(ini.writeString(QStringLiteral("label"), QStringLiteral("labeltype"), QStringLiteral("5161")));
  QByteArray want = before;
  // The last line had no line end. The rewritten one gets CR LF, the kind the rest of the file
  // uses.
  want.replace("labeltype=5160", "labeltype=5161\r\n");
  QCOMPARE(fileBytes(env.iniPath()), want);

  // A new value is UTF-8; the lines around it keep their bytes.
  const QString path = QStringLiteral("/home/\u0436/barcodes.mdb");
  QVERIFY(ini.writeString(QStringLiteral("files"), QStringLiteral("database"), path));
  QVERIFY(ini.writeString(QStringLiteral("TEXT"), QStringLiteral("textsize"), QStringLiteral("8")));
  want.replace("textfont=Caf\xE9 Sans\r\n", "textfont=Caf\xE9 Sans\r\ntextsize=8\r\n");
  want += "[files]\r\ndatabase=/home/\xD0\xB6/barcodes.mdb\r\n";
  QCOMPARE(fileBytes(env.iniPath()), want);

  QString v;
  QCOMPARE(ini.getString(QStringLiteral("files"), QStringLiteral("database"), QString(), v, 255), int(path.size()));
  QCOMPARE(v, path);
  // The encoding is decided for each value, not for the file: the path above was read as UTF-8,
  // while here the byte E9 followed by a blank is no UTF-8 and is read as a Windows character.
  QCOMPARE(ini.getString(QStringLiteral("text"), QStringLiteral("textfont"), QString(), v, 255), 9);
  QCOMPARE(v, QStringLiteral("Caf\u00E9 Sans"));
  // Every byte from 0x80 to 0xFF as the Windows character set has it; the five it leaves
  // undefined keep their value.
  const QString cp1252 = QStringLiteral(
      "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
      "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
  QString latin1;
  // From 0xA0 up, code page 1252 and Unicode have the same numbers, so the byte value is the
  // character. These 96 and the 32 above make the 128 expected.
  for (int c = 0xA0; c <= 0xFF; ++c) latin1 += QChar(c);
  QCOMPARE(ini.getString(QStringLiteral("all"), QStringLiteral("bytes"), QString(), v, 255), 128);
  QCOMPARE(v, cp1252 + latin1);
}

// A value is read as UTF-8 only if all of it is strictly valid; otherwise each byte is one Windows
// character. The last four rows are near misses that a lenient decoder would take, replace or
// drop.
void TestShared::profileReadsUtf8OrWindowsCharacters_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("value");
  QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Caf\u00E9 \u20AC");
  QTest::newRow("Cyrillic UTF-8") << QByteArray("/home/\xD0\xB6") << QStringLiteral("/home/\u0436");
  QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("\U0001F600");
  QTest::newRow("1252 pair that is no UTF-8") << QByteArray("\xC3\x28") << QStringLiteral("\u00C3(");
  // E2 announces three bytes and only two are there, so both are read as Windows characters.
  QTest::newRow("cut UTF-8 sequence") << QByteArray("ab\xE2\x82") << QStringLiteral("ab\u00E2\u201A");
  // C0 AF would be a slash written in two bytes where one is enough. UTF-8 forbids such long
  // forms.
  QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QStringLiteral("\u00C0\u00AF");
  QTest::newRow("UTF-16 surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ED\u00A0\u20AC");
}

void TestShared::profileReadsUtf8OrWindowsCharacters() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, value);
  TestEnv env;
  writeBytes(env.iniPath(), "[text]\ntextfont=" + bytes + "\n");
  QString v;
  platform::ProfileFile(env.iniPath()).getString(QStringLiteral("text"), QStringLiteral("textfont"), QString(), v, 255);
  QCOMPARE(v, value);
}

// Item 0 is a placeholder, so the first appended field has index 1. clear must put the table back
// to that one item, not to none, or the next field would land at index 0.
void TestShared::fieldTablesStartAtOne() {
  print_globals p;
  QCOMPARE(p.tmpl_fields.items.size(), 1);
  p.tmpl_fields.append({QStringLiteral("name"), {}, 0, {}});
  QCOMPARE(p.tmpl_fields[1].name, QStringLiteral("name"));
  p.tmpl_fields.clear();
  QCOMPARE(p.tmpl_fields.items.size(), 1);
}

// Supplies main(). The moc include after it is needed because a Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestShared)
#include "test_shared.moc"
