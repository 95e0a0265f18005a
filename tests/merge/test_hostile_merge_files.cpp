// Merge text files as users and other programs really write them, printed through File >
// Print: every fault gives at most one message, naming the file, and what can be printed is.
#include "template_app.h"

#include "merge/frm_merge_source.h"
#include "platform/barcode/barcode.h"
#include "platform/printer/image_printer.h"
#include "support/decode.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QtTest>

#include <zbar.h>

namespace {

// The ImagePrinter draws at this resolution, and the decoding step multiplies label positions in
// inches by it to get pixels, so both must use the same value.
constexpr int kDpi = 300;

// UTF-16 text with its byte-order mark, as other programs export it.
QByteArray utf16(const QString &text, bool bigEndian) {
  QStringEncoder encode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                        QStringConverter::Flag::WriteBom);
  // The call gives only a proxy that refers to the encoder; the conversion to the QByteArray
  // return type does the encoding while the encoder still exists, so the return type must not
  // become auto.
  return encode(text);
}

// Builds the expected text of the surplus message. The three-argument arg() replaces its markers
// in one pass, so the "%1" put in for the file survives for print() to fill with the path:
// surplus("1", "has") begins "Record 1 of %1 has more values".
QString surplus(const char *first, const char *later) {
  return QStringLiteral(
             "Error Number=9\r\nError Description=Record %1 of %2 %3 more values than the header has "
             "names; the extra values are not printed. error in f_pop_data_fields_file\r\n"
             "Program will try to continue")
      .arg(QString::fromLatin1(first), QStringLiteral("%1"), QString::fromLatin1(later));
}

}  // namespace

class TestHostileMergeFiles : public QObject {
  Q_OBJECT
 private slots:
  void print_data();
  void print();
};

void TestHostileMergeFiles::print_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("sep");           // as typed into the Separator Character box
  QTest::addColumn<QStringList>("messages");  // %1: the file
  QTest::addColumn<int>("fields");            // data fields after OK; 0: refused there, the dialog open
  QTest::addColumn<QStringList>("printed");   // the barcodes, label by label
  QTest::addColumn<QString>("last");          // the last record's id and name

  // Records are numbered without the header, so A2 is record 2. A trailing separator counts as an
  // empty value: A1 and A3 have exactly three values for three names, and A2 has five.
  QTest::newRow("surplus values on one record")
      << QByteArray("id,name,note\r\nA1,Ann,\r\nA2,Bob,x,y,z\r\nA3,Cy,\r\n") << ","
      << QStringList{surplus("2", "and 0 later records have").replace(" and 0 later records have", " has")} << 3
      << QStringList{"A1", "A2", "A3"} << "A3|Cy";
  QByteArray everyLine("id,name,note\r\n");
  for (int r = 1; r <= 12; ++r) everyLine += "B" + QByteArray::number(r) + ",n,x,\r\n";
  QTest::newRow("every record ends in a separator")
      << everyLine << "," << QStringList{surplus("1", "and 11 later records have")} << 3
      << QStringList{"B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10", "B11", "B12"} << "B12|n";
  QByteArray separators("id,name,note\r\nC1,n,x");
  // "C1,n,x" and the separators make a line of 999,996 characters, just within the limit of
  // 1,000,000, so the record is printed with a surplus message and not refused for its length.
  separators += QByteArray(999990, ',') + "\r\nC2,m,\r\n";
  QTest::newRow("a record of a million separators")
      << separators << "," << QStringList{surplus("1", "has").replace("%3 ", "")} << 3 << QStringList{"C1", "C2"}
      << "C2|m";
  QTest::newRow("10 MB header") << QByteArray("id,name,") + QByteArray(10 * 1024 * 1024, 'h') + "\r\nD1,n,\r\n"
                                << "," << QStringList{"Line 1 of %1 is longer than 1,000,000 characters."} << 0
                                << QStringList{} << "";
  // A line of exactly 1,000,000 characters (two bytes each in UTF-8) is read; a longer one ends the run.
  QByteArray longest("E2,n,");
  // "E2,n," is 5 characters, so 999,995 more reach the limit. That is 1,999,995 bytes: a limit
  // counted in bytes would refuse this line.
  for (int i = 0; i < 1000000 - 5; ++i) longest += "\xC3\xA9";
  QTest::newRow("10 MB value") << QByteArray("id,name,note\r\nE1,n,x\r\n") + longest + "\r\nE3,n," +
                                      QByteArray(10 * 1024 * 1024, 'v') + "\r\nE4,n,x\r\n"
                               << "," << QStringList{"Line 4 of %1 is longer than 1,000,000 characters."} << 3
                               << QStringList{"E1", "E2"} << "E2|n";
  const QString unicode = QStringLiteral("id\tname\tnote\r\nF1\tRen\u00e9\t\u20ac\r\nF2\tZo\u00eb\t\U0001F600\r\n");
  QTest::newRow("UTF-16 LE, tab-separated")
      << utf16(unicode, false) << "\\t" << QStringList{} << 3 << QStringList{"F1", "F2"} << "F2|Zoë";
  QTest::newRow("UTF-16 BE, tab-separated")
      << utf16(unicode, true) << "\\t" << QStringList{} << 3 << QStringList{"F1", "F2"} << "F2|Zoë";
  // G1 holds a lone E9 byte, which is not valid UTF-8, while the header and G2 are UTF-8. The
  // literal is split after \x9F since the "e" would otherwise be read as another hex digit.
  QTest::newRow("UTF-8 and 1252 lines") << QByteArray(
                                               "id,name,Stra\xC3\x9F"
                                               "e\r\nG1,Ren\xE9,1\r\nG2,Zo\xC3\xAB,2\r\n")
                                        << "," << QStringList{} << 3 << QStringList{"G1", "G2"} << "G2|Zoë";
  // A value the barcode refuses is quoted cut short, its control characters shown as "?".
  QTest::newRow("refused value of binary junk")
      << QByteArray("id,name,note\r\n\x01\x02\x1b") + QByteArray(5000, 'j') + "\x80,n,\r\nL2,n,\r\n"
      << ","
      << QStringList{QStringLiteral("Record 1: the value \"???%1\u2026\" cannot be printed in this barcode. "
                                    "Printing stopped.")
                         .arg(QString(57, u'j'))}
      << 3 << QStringList{} << "";
  // The explicit length, 14 + 4 + 3 + 4 = 25, is needed because QByteArray would otherwise stop at
  // the first NUL.
  QTest::newRow("NUL bytes") << QByteArray("id,name,note\r\nH1,n\0\0\0,x\r\n", 25) << ","
                             << QStringList{"%1 is not a text file."} << 0 << QStringList{} << "";
  QTest::newRow("header only") << QByteArray("id,name,note\r\n") << "," << QStringList{"%1 holds no records."} << 3
                               << QStringList{} << "";
  QTest::newRow("carriage returns only") << QByteArray("id,name,note\rJ1,a,\rJ2,b,\r") << "," << QStringList{} << 3
                                         << QStringList{"J1", "J2"} << "J2|b";
  QByteArray wide("id,name"), values("K1,n");
  for (int f = 3; f <= 10000; ++f) {
    wide += ",f" + QByteArray::number(f);
    values += "," + QByteArray::number(f);
  }
  QTest::newRow("10,000 fields") << wide + "\r\n" + values + "\r\n"
                                 << "," << QStringList{} << 10000 << QStringList{"K1"} << "K1|n";
}

// Runs File > Print on the row's bytes through the real dialogs, then checks the messages, the
// barcodes read back from the page image and the last record's values.
void TestHostileMergeFiles::print() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, sep);
  QFETCH(QStringList, messages);
  QFETCH(int, fields);
  QFETCH(QStringList, printed);
  QFETCH(QString, last);
  TemplateApp app;
  QVERIFY(app.ok);
  auto printer = std::make_shared<platform::ImagePrinter>(kDpi);
  app.main().Printer = printer;
  app.barcode(QStringLiteral("1id"), 11, QStringLiteral("DESIGN"), app.x0() + 0.1, app.y0() + 0.1)
      .setScaleNarrowBarWidth(15);
  app.text(QStringLiteral("1name"), QStringLiteral("Name"), app.x0() + 0.1, app.y0() + 0.6, 2, 0.25);

  const QString file = app.env.path(QStringLiteral("data.txt"));
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  bool stayedOpen = false;
  app.ui.onModal(QStringLiteral("frm_merge_source"), [&](QDialog &d) {
    auto &m = static_cast<frm_merge_source &>(d);
    QTest::mouseClick(m.opt_file, Qt::LeftButton);
    QTest::keyClicks(m.txt_filename, file);
    m.txt_sep_char->clear();
    QTest::keyClicks(m.txt_sep_char, sep);
    QTest::mouseClick(m.cmd_ok, Qt::LeftButton);
    // Read straight after the click: an accepted source has hidden the dialog, a refused one
    // leaves it visible.
    stayedOpen = m.isVisible();
  });
  app.answerMapping();
  app.answerPrinter();
  app.filePrint();

  for (QString &m : messages) m.replace(QStringLiteral("%1"), file);
  QCOMPARE(app.ui.texts(), messages);
  QCOMPARE(stayedOpen, fields == 0);
  QCOMPARE(app.pg().data_field_count, int16_t(fields));
  QStringList codes;
  for (const platform::ImagePrinter::Document &doc : printer->documents) {
    // A document that did not reach Ended adds no codes, which is why a stopped run can expect an
    // empty list.
    if (doc.state != platform::ImagePrinter::Document::Ended) continue;
    for (int i = 0; i < app.main().List3->count(); ++i) {
      const QString e = app.main().List3->item(i)->text();
      // Counted from 0, characters 7 to 13 of an entry hold the left position and 14 to 20 the
      // top. An area 2 inches wide and half an inch high is cut from there, on the first page
      // only.
      const double l = e.mid(7, 7).toDouble(), t = e.mid(14, 7).toDouble();
      const QStringList found =
          zbarDecode(doc.pages[0].copy(int(l * kDpi), int(t * kDpi), 2 * kDpi, kDpi / 2), zbar::ZBAR_CODE128);
      if (!found.isEmpty()) codes << found.join(u'|');
    }
  }
  QCOMPARE(codes.join(u' '), printed.join(u' '));
  if (!last.isEmpty()) {
    QStringList values;
    // tmpl_fields is read from 1. The barcode's field comes before the text's, giving "A3|Cy" for
    // the first row.
    for (int i = 1; i <= app.pg().tmpl_field_count; ++i) values << app.pg().tmpl_fields[i].value;
    QCOMPARE(values.join(u'|'), last);
  }
}

QTEST_MAIN(TestHostileMergeFiles)
#include "test_hostile_merge_files.moc"
