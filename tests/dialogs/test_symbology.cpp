// The symbology list and the per-symbology data check.
#include "dialogs/symbology.h"
#include "shared/program.h"
#include "support/test_ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QtTest>

// Two separate subjects: the list is tested through a real combo box, the data check through a
// table of rows that give the input, the expected message and the data left in the design.
class TestSymbology : public QObject {
  Q_OBJECT
 private slots:
  void listEntries();
  void check_data();
  void check();
};

void TestSymbology::listEntries() {
  QComboBox list;
  list.addItem(QStringLiteral("kept"));
  fill_barcode_type(&list);
  // The entry added beforehand must survive at row 0, so the 19 types follow it and type n sits in
  // row n + 1.
  QCOMPARE(list.count(), 20);  // appended, not cleared
  // An entry is the name padded to 44 characters and the number right-aligned in two, 46 together.
  QCOMPARE(list.itemText(1), QStringLiteral("Code 3 of 9").leftJustified(44) + QStringLiteral(" 0"));
  QCOMPARE(list.itemText(19), QStringLiteral("Postnet Zip + 4").leftJustified(44) + QStringLiteral("18"));
  for (int i = 1; i < list.count(); ++i) {
    QCOMPARE(list.itemText(i).size(), 46);
    QCOMPARE(barcode_type_of_entry(list.itemText(i)), i - 1);
  }
  // Fixed pitch, so the numbers line up, in the closed list and in the open one, which is
  // wide enough for whole entries.
  QVERIFY(QFontInfo(list.font()).fixedPitch());
  // The popup view has a font of its own, so a fixed pitch in the closed box does not prove it for
  // the open list.
  QVERIFY(QFontInfo(list.view()->font()).fixedPitch());
  QVERIFY(list.view()->minimumWidth() > list.view()->sizeHintForColumn(0));
  QCOMPARE(barcode_type_name(16), QStringLiteral("MSI Plessy"));
  QCOMPARE(barcode_type_name(19), QString());
}

void TestSymbology::check_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("message");  // empty: passes
  QTest::addColumn<QString>("stored");   // barcode_data afterwards
  const QString ok;
  // Empty data
  for (int t : {0, 1, 3, 4, 11, 12, 13, 14}) QTest::addRow("empty passes %d", t) << t << "" << ok << "";
  // Nothing is not numeric data: the types here that demand digits refuse empty input, unlike
  // those in the loop above.
  QTest::newRow("empty I2of5") << 2 << ""
                               << "Interleved 2 of 5 requires all numeric data"
                               << "";
  QTest::newRow("empty UPC A") << 5 << ""
                               << "UPC A requires all numeric data"
                               << "";
  QTest::newRow("empty UCC") << 17 << ""
                             << "UCC-128  requires all numeric data"
                             << "";
  QTest::newRow("empty Postnet") << 18 << ""
                                 << "Postnet Zip + 4  requires all numeric data"
                                 << "";
  // Codabar looks at the first character before the last, so empty data is reported as a bad first
  // digit.
  QTest::newRow("empty Codabar") << 15 << ""
                                 << "Codabar requires the first digit to be 'A,B,C or D'"
                                 << "";
  // Code 3 of 9
  QTest::newRow("39 lower case") << 0 << "abc123" << ok << "ABC123";
  // Upper-casing leaves the sharp s as it is, so the stored text keeps its length. The literals
  // are split because a hex escape runs on over following hex digits, and an e right after the 9f
  // would be taken into it.
  QTest::newRow("39 sharp s") << 0
                              << QString::fromUtf8(
                                     "stra\xc3\x9f"
                                     "e")
                              << "This code will only accept 0-9 and A-Z"
                              << QString::fromUtf8(
                                     "STRA\xc3\x9f"
                                     "E");
  // A refusal still leaves the upper-cased text in barcode_data.
  QTest::newRow("39 hyphen") << 0 << "ab-1"
                             << "This code will only accept 0-9 and A-Z"
                             << "AB-1";
  QTest::newRow("39 space") << 0 << " AB1"
                            << "This code will only accept 0-9 and A-Z"
                            << " AB1";
  QTest::newRow("39 full stop") << 0 << "A.1"
                                << "This code will only accept 0-9 and A-Z"
                                << "A.1";
  QTest::newRow("39 carriage return") << 0 << "AB1\r"
                                      << "This code will only accept 0-9 and A-Z"
                                      << "AB1\r";
  // Trailing carriage return
  QTest::newRow("UPC A with CR") << 5 << "01234567890\r"
                                 << "UPC A requires all numeric data"
                                 << "01234567890\r";
  // Code 128 accepts the carriage return that Code 3 of 9 and UPC A refuse, and keeps it in the
  // data.
  QTest::newRow("Code 128 with CR") << 11 << "AB1\r" << ok << "AB1\r";
  QTest::newRow("Codabar with CR") << 15 << "A123B\r"
                                   << "Codabar requires the last digit to be 'A,B,C or D'"
                                   << "A123B\r";
  // Lengths
  QTest::newRow("UPC A 11") << 5 << "01234567890" << ok << "01234567890";
  QTest::newRow("UPC A 12") << 5 << "012345678901"
                            << "Barcode Type UPCA requires 11 digits"
                            << "012345678901";
  // Ten digits are too few as well, but the first digit is tested before the length, so its
  // message is the one shown. The next row starts with 1 and gets as far as the length.
  QTest::newRow("UPC E10 starts 0") << 6 << "0123456789"
                                    << "UPCE 10 digit requires the first digit to be a one"
                                    << "0123456789";
  QTest::newRow("UPC E10 short") << 6 << "1234"
                                 << "UPCE 10 digit requires 11 digits with the first digit as one"
                                 << "1234";
  QTest::newRow("UPC E10 ok") << 6 << "10000000000" << ok << "10000000000";
  QTest::newRow("UPC E0 6") << 7 << "123456" << ok << "123456";
  QTest::newRow("UPC E1 5") << 8 << "12345"
                            << "UPCE 6 digit requires 6 digits"
                            << "12345";
  QTest::newRow("EAN 13 12") << 9 << "400638133393" << ok << "400638133393";
  // The same number as above with its check digit 1 added: the check digit is not part of the
  // data.
  QTest::newRow("EAN 13 13") << 9 << "4006381333931"
                             << "EAN 13 requires 12 digits"
                             << "4006381333931";
  QTest::newRow("EAN 8 7") << 10 << "9638507" << ok << "9638507";
  QTest::newRow("EAN 8 8") << 10 << "96385074"
                           << "EAN 8 requires 7 digits"
                           << "96385074";
  QTest::newRow("UCC 9") << 17 << "123456789" << ok << "123456789";
  QTest::newRow("UCC 8") << 17 << "12345678"
                         << "UCC-128  requires 9 digits"
                         << "12345678";
  // Numbers only: no sign, point or blanks
  QTest::newRow("UPC A signed") << 5 << "-1234567890"
                                << "UPC A requires all numeric data"
                                << "-1234567890";
  // A general number parser would take 12.5; the check wants digits throughout.
  QTest::newRow("MSI point") << 16 << "12.5"
                             << "MSI Plessy requires all numeric data"
                             << "12.5";
  QTest::newRow("MSI digits") << 16 << "1234567" << ok << "1234567";
  // Codabar
  QTest::newRow("Codabar A..B") << 15 << "A1234B" << ok << "A1234B";
  // Codabar data is not upper-cased first, unlike Code 3 of 9.
  QTest::newRow("Codabar lower") << 15 << "a1234b"
                                 << "Codabar requires the first digit to be 'A,B,C or D'"
                                 << "a1234b";
  // The one character is both first and last.
  QTest::newRow("Codabar single A") << 15 << "A" << ok << "A";
  QTest::newRow("Codabar bad end") << 15 << "A1234"
                                   << "Codabar requires the last digit to be 'A,B,C or D'"
                                   << "A1234";
  // Outside 0 to 18
  QTest::newRow("type 19") << 19 << "anything" << ok << "anything";
  // Types beyond either end pass unchecked, so even empty data raises no message.
  QTest::newRow("type -1") << -1 << "" << ok << "";
}

void TestSymbology::check() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(QString, message);
  QFETCH(QString, stored);
  // Collects the message boxes in place of a user; declared before the program that is given it,
  // so it is destroyed after it.
  TestUi ui;
  Program prog(ui, QString(), QString());
  prog.design.barcode_type = static_cast<int16_t>(type);
  prog.design.barcode_data = data;
  // True goes with no message and false with exactly one; the data is compared in both cases,
  // since the check may rewrite it.
  QCOMPARE(check_barcode_data(prog), message.isEmpty());
  QCOMPARE(prog.design.barcode_data, stored);
  if (message.isEmpty()) {
    QCOMPARE(ui.boxes.size(), 0);
  } else {
    QCOMPARE(ui.texts(), QStringList{message});
    QCOMPARE(ui.boxes[0].flags, platform::mb::OKOnly);
  }
}

QTEST_MAIN(TestSymbology)
#include "test_symbology.moc"
