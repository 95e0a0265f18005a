// The barcode control and its encoders, checked the way a user would: printed symbols are
// read back with zbar; those zbar cannot read are compared bar for bar with zint.

#include "platform/barcode/barcode.h"
#include "platform/barcode/symbol.h"
#include "platform/error.h"
#include "support/decode.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

using platform::BarCode;
using platform::RuntimeError;
namespace bc = platform::barcode;

namespace {

// 15 twips come to 3.125 dots at this resolution, so a narrow bar does not land on whole dots by
// itself and the rounding in the print path is exercised.
constexpr int kPrintDpi = 300;

// The resolution is part of the image because a QPainter opened on it reports its dpi from there,
// and that is how a printed control can learn the size of a dot.
QImage blankImage(int width, int height, int dpi) {
  QImage img(width, height, QImage::Format_RGB32);
  // QImage keeps its resolution in whole dots per metre. 300 dpi becomes 11811.02, stored as
  // 11811, which Qt turns back into 300; truncating instead of rounding would matter for 96 dpi,
  // where 3779.53 becomes 3780.
  const int dotsPerMeter = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dotsPerMeter);
  img.setDotsPerMeterY(dotsPerMeter);
  // A new QImage has undefined contents, and inked() takes everything that is not white for ink.
  img.fill(Qt::white);
  return img;
}

// Prints `code` at (left, top) twips on a white page big enough for it.
QImage print(BarCode &code, double left = 240, double top = 240, int dpi = kPrintDpi) {
  // Twips covered by one dot: 4.8 at 300 dpi.
  const double twips = 1440.0 / dpi;
  // Doubling the offset leaves the same margin on the far side as before the symbol, and the added
  // 1 makes up for the truncation. An empty control at the default offset needs (480 + 1095) / 4.8
  // = 328.1 dots and gets 329.
  const int w = int((left * 2 + code.widthInches() * 1440) / twips) + 1;
  const int h = int((top * 2 + code.heightInches() * 1440) / twips) + 1;
  QImage img = blankImage(w, h, dpi);
  code.setPrinterLeft(float(left));
  code.setPrinterTop(float(top));
  QPainter p(&img);
  // Handing over the painter is what draws the symbol, so the position has to be set before this
  // call. Both offsets stay set on the control afterwards.
  code.setPrinterHDC(&p);
  return img;
}

// The bounding box of every pixel that is not white.
QRect inked(const QImage &img) {
  // Starts as a null rectangle, which a union simply replaces with the other one. A page without
  // ink therefore returns an invalid rectangle, and callers use isValid() to tell blank from
  // drawn.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  // The last inked column is right(), not right() + 1, so comparisons with an outer edge have to
  // add one.
  return box;
}

// Encoders that have not landed yet refuse everything with this text.
bool notAvailable(int type, const QString &data) {
  // Runs the encoder only for its exception. A refusal with another text returns false, so the
  // calling test goes on and fails with the real error instead of being skipped.
  try {
    bc::encode(type, data);
  } catch (const RuntimeError &e) {
    return e.text() == QLatin1String("Symbology not available");
  }
  return false;
}

// Writes one character per element width, so widths 2, 1, 1 give "211" and a mismatch is readable
// in the test log. zintRuns() uses the same mapping, which is what makes the two strings
// comparable.
QString elementText(const bc::Symbol &s) {
  QString t;
  for (uint8_t e : s.elements) t += QChar(u'0' + e);
  return t;
}

// Lets unique_ptr release the symbol through zint's own function, which also frees what the
// library allocated inside it; a plain delete would not.
struct ZintDeleter {
  void operator()(zint_symbol *z) const { ZBarcode_Delete(z); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// What option2 means depends on the symbology. Zero leaves zint's default, and matchesZint passes
// 1 to ask for the MSI check digit.
ZintSymbol zintEncode(int symbology, const QByteArray &data, int option2 = 0) {
  ZintSymbol z(ZBarcode_Create());
  z->symbology = symbology;
  z->option_2 = option2;
  const int rc = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
  // Codes below ZINT_ERROR are warnings, after which zint still delivers a symbol. An error is
  // only logged, and the symbol is returned either way, so the message stands next to the
  // comparison that follows in the log.
  if (rc >= ZINT_ERROR) qWarning() << "zint:" << z->errtxt;
  return z;
}

// zint packs eight modules to a byte, lowest bit first: module 10 is bit 2 of byte 1.
bool zintModule(const zint_symbol *z, int row, int x) { return (z->encoded_data[row][x >> 3] >> (x & 7)) & 1; }

// Widths of the runs of one zint row, bar first.
QString zintRuns(const zint_symbol *z, int row) {
  // A run is written when the colour changes, so modules 1101 give "211". No change follows the
  // last run, which is why it is added after the loop.
  QString t;
  int run = 0;
  for (int x = 0; x < z->width; ++x) {
    // The test of x keeps the first module from being compared with the one before the row.
    if (x && zintModule(z, row, x) != zintModule(z, row, x - 1)) {
      t += QChar(u'0' + run);
      run = 0;
    }
    ++run;
  }
  return t + QChar(u'0' + run);
}

}  // namespace

// Qt Test runs every private slot as a test. A slot ending in _data fills a table first, and its
// partner then runs once per row, fetching the columns by name and exact type. The class has no
// fields: tests build their own controls, so they can run alone or in another order. The shared
// helpers above print a control to an image and measure its ink, or fetch a reference symbol from
// zint.
class TestBarcode : public QObject {
  Q_OBJECT

 private slots:
  void decodesPrintedSymbol_data();
  void decodesPrintedSymbol();
  void matchesZint_data();
  void matchesZint();
  void checkCharacters_data();
  void checkCharacters();
  void refusesData_data();
  void refusesData();
  void templateDefaults();
  void printsOnWholeDots_data();
  void printsOnWholeDots();
  void screenMatchesPrint_data();
  void screenMatchesPrint();
  void sizesItselfToTheSymbol();
  void sameSizeOnEveryScreen_data();
  void sameSizeOnEveryScreen();
  void screenDrawingFitsItsBox_data();
  void screenDrawingFitsItsBox();
  void printsWithinItsBox_data();
  void printsWithinItsBox();
  void postnetStaysInItsRanges_data();
  void postnetStaysInItsRanges();
  void systemResizeKeepsBarHeight();
  void refusedDataKeepsLastSymbol();
  void scaleModeInches();
  void mouseEvents();
};

// The expected column holds what zbar reports, which is not always the data: an odd Interleaved 2
// of 5 gains a leading zero, and the UPC and EAN types gain their check digit. UPC E0 "123456"
// comes back with number system 0 in front and check digit 5 behind, as "01234565".
void TestBarcode::decodesPrintedSymbol_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<int>("ratio");
  QTest::addColumn<int>("rotation");
  struct Case {
    const char *name;
    int type;
    QString data;
    QString expected;
  };
  // Data and expected text are QString members so that the values streamed into a row have the
  // type its columns were declared with.
  const Case cases[] = {
      {"Code 3 of 9", bc::Code39, "ZORBEL-5.0 $/+%", "ZORBEL-5.0 $/+%"},
      // zbar reads Code 39 without the full-ASCII pairs: it reports them as printed.
      {"Extended Code 3 of 9", bc::Code39Extended, "Zorbel 5!", "Z+O+R+B+E+L 5/A"},
      {"Interleaved 2 of 5", bc::Interleaved2of5, "1234567890", "1234567890"},
      {"Interleaved 2 of 5 odd", bc::Interleaved2of5, "12345", "012345"},
      {"Code 93", bc::Code93, "CODE 93-$/+%", "CODE 93-$/+%"},
      {"Extended Code 93", bc::Code93Extended, "Zorbel 5!", "Zorbel 5!"},
      {"UPC A", bc::UpcA, "03600029145", "036000291452"},
      {"UPC E0 6 Digit", bc::UpcE0, "123456", "01234565"},
      {"EAN 13", bc::Ean13, "400638133393", "4006381333931"},
      {"EAN 8", bc::Ean8, "9638507", "96385074"},
      {"Code 128 Auto", bc::Code128Auto, "Zorbel 5.0 #00123456", "Zorbel 5.0 #00123456"},
      {"Code 128 A", bc::Code128A, "ZORBEL-128A", "ZORBEL-128A"},
      {"Code 128 B", bc::Code128B, "Zorbel-128b", "Zorbel-128b"},
      {"Code 128 C", bc::Code128C, "12345678", "12345678"},
      {"Codabar", bc::Codabar, "A40156B", "A40156B"},
      {"UCC-128", bc::Ucc128, "400123456", "400123456"},
  };
  // Crosses 16 cases with three ratios and four rotations, 192 rows. Ratios 0, 1 and 2 stand for
  // 3:1, 2.5:1 and 2:1, and the rotation counts quarter turns. The values must be streamed in the
  // order the columns were added.
  for (const Case &c : cases)
    for (int ratio = 0; ratio <= 2; ++ratio)
      for (int rotation = 0; rotation <= 3; ++rotation)
        QTest::addRow("%s ratio %d rotation %d", c.name, ratio, rotation)
            << c.type << c.data << c.expected << ratio << rotation;
}

void TestBarcode::decodesPrintedSymbol() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(QString, expected);
  QFETCH(int, ratio);
  QFETCH(int, rotation);
  // Asks the encoder directly, before a control exists, because a skipped row is reported as such
  // while a missing encoder would otherwise surface as an error from setText.
  if (notAvailable(type, data)) QSKIP("this symbology's encoder has not landed yet");

  BarCode code;
  code.setScaleNarrowBarWidth(15);  // 3.125 dots at 300 dpi: laid on 3
  // The type goes in before the text because setText raises an error for data the current type
  // refuses. A new control is Code 3 of 9, which would reject "Zorbel 5!" for its lower-case
  // letters.
  code.setBarCodeType(type);
  code.setRatio(ratio);
  code.setRotation(rotation);
  code.setText(data);
  const QImage img = print(code);
  // Compares the whole list, so a second or spurious reading on the page fails the row just as a
  // wrong one does.
  QCOMPARE(zbarDecode(img), QStringList{expected});
}

// MSI is tried at one, seven and fourteen digits, and Postnet at the three lengths used for ZIP,
// ZIP+4 and delivery point: 5, 9 and 11 digits.
void TestBarcode::matchesZint_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  // The cast is needed because a row value must have exactly the column's type, int. The plain
  // string literals are fine, since Qt Test stores them as QString.
  QTest::newRow("MSI Plessy") << int(bc::MsiPlessey) << "1234567";
  QTest::newRow("MSI Plessy one digit") << int(bc::MsiPlessey) << "0";
  QTest::newRow("MSI Plessy long") << int(bc::MsiPlessey) << "80523900017264";
  QTest::newRow("Postnet ZIP") << int(bc::PostnetZip4) << "93401";
  QTest::newRow("Postnet ZIP+4") << int(bc::PostnetZip4) << "555551237";
  QTest::newRow("Postnet delivery point") << int(bc::PostnetZip4) << "14225210599";
}

void TestBarcode::matchesZint() {
  QFETCH(int, type);
  QFETCH(QString, data);
  const bc::Symbol s = bc::encode(type, data);
  // MSI carries its data in widths, so runs are compared. Postnet carries it in bar heights and
  // takes the path below.
  if (type == bc::MsiPlessey) {
    // zint draws MSI with 2:1 wide elements, the same numbers the symbol carries.
    const ZintSymbol z = zintEncode(BARCODE_MSI_PLESSEY, data.toLatin1(), 1);  // 1: modulo-10 check digit
    // With this flag set the elements hold plain 1 and 2 for narrow and wide, the form that zint's
    // 2:1 runs have.
    QVERIFY(s.twoWidth);
    QCOMPARE(elementText(s), zintRuns(z.get(), 0));
    return;
  }
  // zint's Postnet: the last row holds every bar, row 0 only the full bars' upper part.
  const ZintSymbol z = zintEncode(BARCODE_POSTNET, data.toLatin1());
  QVERIFY(s.heightCoded);
  // Spells each bar as '|' for full or '.' for half. A Postnet bar is one module wide, so every
  // dark module of the last row is a bar, and row 0 at the same x tells whether it reaches the
  // top.
  QString zintBars;
  for (int x = 0; x < z->width; ++x)
    if (zintModule(z.get(), z->rows - 1, x)) zintBars += zintModule(z.get(), 0, x) ? u'|' : u'.';
  QString ours;
  for (bool tall : s.tall) ours += tall ? u'|' : u'.';
  QCOMPARE(ours, zintBars);
  // All bars and spaces have the same width, and n bars have n - 1 spaces between them. ZIP 93401
  // with its check digit has 6 x 5 + 2 = 32 bars, hence 63 elements of 1.
  QCOMPARE(elementText(s), QString(int(2 * s.tall.size() - 1), u'1'));
}

// The expected column lists only what the encoder adds to the data. Code 93 adds two characters:
// for "CODE 93" the weighted sums are 484 and 611, which modulo 47 leave 14 and 0, the characters
// E and 0.
void TestBarcode::checkCharacters_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("checksum");
  // Published worked examples.
  QTest::newRow("Code 93 CODE 93") << int(bc::Code93) << "CODE 93"
                                   << "E0";
  // Weights count up from the right. The first sum is 120, leaving 26 modulo 47, the character Q;
  // the second includes that Q and is 182, leaving 41, the character +.
  QTest::newRow("Code 93 12345678") << int(bc::Code93) << "12345678"
                                    << "Q+";
  // Modulo 10 with every second digit doubled from the right and the digits of the products added:
  // 5 + 6 + 1 + 4 + 6 + 2 + 2 = 26, and 4 more make 30.
  QTest::newRow("MSI 1234567") << int(bc::MsiPlessey) << "1234567"
                               << "4";
  // The check digit fills the digit sum up to a multiple of ten: 9 + 3 + 4 + 0 + 1 = 17, so 3.
  QTest::newRow("Postnet 93401") << int(bc::PostnetZip4) << "93401"
                                 << "3";
  QTest::newRow("Postnet 14210") << int(bc::PostnetZip4) << "14210"
                                 << "2";
  QTest::newRow("Postnet 55555-1237") << int(bc::PostnetZip4) << "555551237"
                                      << "2";
  QTest::newRow("Postnet 14225-2105") << int(bc::PostnetZip4) << "142252105"
                                      << "8";
  // Digits at odd places count three times: 3 x 14 + 16 = 58, so 2 completes 60.
  QTest::newRow("UPC A 03600029145") << int(bc::UpcA) << "03600029145"
                                     << "2";
  // With twelve digits the triple weight falls on the even places instead: 20 + 3 x 23 = 89, so
  // the check digit is 1.
  QTest::newRow("EAN 13 400638133393") << int(bc::Ean13) << "400638133393"
                                       << "1";
  // Seven digits put the triple weight back on the odd places: 3 x 24 + 14 = 86, so the check
  // digit is 4.
  QTest::newRow("EAN 8 9638507") << int(bc::Ean8) << "9638507"
                                 << "4";
  // No optional check character is added to these.
  QTest::newRow("Code 3 of 9") << int(bc::Code39) << "CODE39"
                               << "";
  QTest::newRow("Extended Code 3 of 9") << int(bc::Code39Extended) << "Code39"
                                        << "";
  QTest::newRow("Interleaved 2 of 5") << int(bc::Interleaved2of5) << "123456"
                                      << "";
  QTest::newRow("Codabar") << int(bc::Codabar) << "A123B"
                           << "";
}

void TestBarcode::checkCharacters() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(QString, checksum);
  if (notAvailable(type, data)) QSKIP("this symbology's encoder has not landed yet");
  QCOMPARE(bc::encode(type, data).checksum, checksum);
  // The control reports exactly what the encoder added.
  BarCode code;
  // Type before text again, so that the text is encoded once by the symbology under test.
  code.setBarCodeType(type);
  code.setText(data);
  QCOMPARE(code.checksumString(), checksum);
}

// The rows sit on the edges of what each type takes. Lower case is refused by plain Code 3 of 9
// and Code 93 though their extended forms take it, and Postnet's 4 and 10 digits lie beside the
// accepted 5, 9 and 11.
void TestBarcode::refusesData_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::newRow("Code 3 of 9 lower case") << int(bc::Code39) << "abc";
  QTest::newRow("Code 3 of 9 start character") << int(bc::Code39) << "A*B";
  QTest::newRow("Code 3 of 9 empty") << int(bc::Code39) << "";
  QTest::newRow("Extended Code 3 of 9 beyond ASCII") << int(bc::Code39Extended) << QStringLiteral("caf\u00e9");
  QTest::newRow("Interleaved 2 of 5 letter") << int(bc::Interleaved2of5) << "12a4";
  QTest::newRow("Interleaved 2 of 5 empty") << int(bc::Interleaved2of5) << "";
  QTest::newRow("Code 93 lower case") << int(bc::Code93) << "Code";
  QTest::newRow("Code 93 carriage return") << int(bc::Code93) << "CODE\r";
  QTest::newRow("Extended Code 93 beyond ASCII") << int(bc::Code93Extended) << QStringLiteral("\u20ac5");
  QTest::newRow("Codabar no start letter") << int(bc::Codabar) << "1234B";
  QTest::newRow("Codabar no stop letter") << int(bc::Codabar) << "A1234";
  QTest::newRow("Codabar lower-case letters") << int(bc::Codabar) << "a1234b";
  QTest::newRow("Codabar letter inside") << int(bc::Codabar) << "A12C4B";
  // One character cannot serve as both the start and the stop letter.
  QTest::newRow("Codabar one letter") << int(bc::Codabar) << "A";
  QTest::newRow("MSI Plessy letter") << int(bc::MsiPlessey) << "12X";
  QTest::newRow("MSI Plessy empty") << int(bc::MsiPlessey) << "";
  QTest::newRow("Postnet 4 digits") << int(bc::PostnetZip4) << "1234";
  QTest::newRow("Postnet 10 digits") << int(bc::PostnetZip4) << "1234567890";
  QTest::newRow("Postnet hyphen") << int(bc::PostnetZip4) << "12345-6789";
  // For these two rows the type number is what is refused; "123" by itself is data that Code 3 of
  // 9 could encode.
  QTest::newRow("type -1") << -1 << "123";
  QTest::newRow("type 19") << 19 << "123";
}

void TestBarcode::refusesData() {
  QFETCH(int, type);
  QFETCH(QString, data);
  try {
    bc::encode(type, data);
    QFAIL("encoded data it should refuse");
  } catch (const RuntimeError &e) {
    // The number is fixed for all refusals, while the wording is left to the encoder as long as
    // there is some.
    QCOMPARE(e.number(), platform::err::InvalidProperty);
    QVERIFY(!e.text().isEmpty());
  }
}

// A control without text has no symbol to take its size from, so it shows the fixed default box.
// The properties are read by name through the meta-object, the route a form loader or script would
// use.
void TestBarcode::templateDefaults() {
  BarCode code;
  QCOMPARE(code.property("BarCodeType").toInt(), 0);
  QCOMPARE(code.property("Text").toString(), QString());
  QCOMPARE(code.property("Rotation").toInt(), 0);
  QCOMPARE(code.property("Ratio").toInt(), 2);
  QCOMPARE(code.property("ScaleMode").toInt(), 1);
  QCOMPARE(code.property("ScaleNarrowBarWidth").toFloat(), 30.0f);
  QCOMPARE(code.property("AutoSize").toInt(), 3);
  QCOMPARE(code.property("ForeColor").toInt(), 0);
  QCOMPARE(code.property("ChecksumString").toString(), QString());
  QCOMPARE(code.barHeightTwips(), 255.0);
  // QCOMPARE allows floating-point values a small relative difference, so the quotient need not
  // match to the last bit.
  QCOMPARE(code.widthInches(), 1095 / 1440.0);
  QCOMPARE(code.heightInches(), 255 / 1440.0);
  // 1095 x 255 twips at the offscreen screen's 15 twips per pixel.
  QCOMPARE(code.size(), QSize(73, 17));
  // Empty text prints nothing at all, not even a start and stop character.
  QVERIFY(!inked(print(code)).isValid());
}

// The 2.5:1 row is the one that needs rounding: 3 x 2.5 = 7.5 dots, which goes up to 8.
void TestBarcode::printsOnWholeDots_data() {
  QTest::addColumn<int>("ratio");
  QTest::addColumn<int>("wide");
  // 15 twips at 300 dpi is 3.125 dots: 3; wide is the nearest whole number to 3 x ratio.
  QTest::newRow("3:1") << 0 << 9;
  QTest::newRow("2.5:1") << 1 << 8;
  QTest::newRow("2:1") << 2 << 6;
}

void TestBarcode::printsOnWholeDots() {
  QFETCH(int, ratio);
  QFETCH(int, wide);
  BarCode code;
  code.setScaleNarrowBarWidth(15);
  code.setRatio(ratio);
  code.setForeColor(0x0000FF);  // red, as 0x00BBGGRR
  code.setText(QStringLiteral("Z0RBEL"));
  // 1440 and 720 twips are 300 and 150 dots exactly, so the position adds no rounding of its own
  // to the checks below.
  const QImage img = print(code, 1440, 720);

  const QRect box = inked(img);
  // One inch and half an inch in, then the ten-narrow quiet zone.
  QCOMPARE(box.topLeft(), QPoint(300 + 10 * 3, 150));
  // 255 twips are 53.125 dots, so the bars are 53 dots high.
  QCOMPARE(box.height(), int(std::lround(255 * kPrintDpi / 1440.0)));
  QCOMPARE(QColor(img.pixel(box.topLeft())), QColor(Qt::red));

  // Collects the widths of bars and spaces along one line through the middle of the symbol. The
  // count starts at 1 for the leftmost dot, and after a change the reset to 0 plus the loop's
  // increment counts the dot that began the new run.
  QList<int> runs;
  const int y = box.center().y();
  int run = 1;
  // Goes one dot past the ink, into the white margin, because the last bar is only recorded when
  // the colour changes after it.
  for (int x = box.left() + 1; x <= box.right() + 1; ++x, ++run) {
    if (img.pixel(x, y) != img.pixel(x - 1, y)) {
      runs << run;
      run = 0;
    }
  }
  // Code 39: per character six narrow and three wide elements, then a narrow gap.
  const int characters = 6 + 2;
  // The six data characters plus start and stop make 8, giving 8 x 6 + 7 = 55 narrow runs and 24
  // wide ones. The total of 79 then rules out a run of some third width, so no bar gained or lost
  // a dot.
  QCOMPARE(runs.count(3), characters * 6 + characters - 1);
  QCOMPARE(runs.count(wide), characters * 3);
  QCOMPARE(runs.size(), characters * 10 - 1);
}

// Gives each rotation a different symbology, among them the height-coded Postnet lying on its
// side.
void TestBarcode::screenMatchesPrint_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<int>("rotation");
  QTest::newRow("Code 3 of 9") << int(bc::Code39) << "ABC" << 0;
  QTest::newRow("Postnet right") << int(bc::PostnetZip4) << "93401" << 1;
  QTest::newRow("Code 93 upside down") << int(bc::Code93) << "CODE 93" << 2;
  QTest::newRow("MSI Plessy left") << int(bc::MsiPlessey) << "1234567" << 3;
}

void TestBarcode::screenMatchesPrint() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(int, rotation);
  BarCode code;
  code.setRatio(1);
  code.setBarCodeType(type);
  code.setRotation(rotation);
  code.setText(data);
  // At the screen's 96 dpi, printing at (0, 0) gives what the control shows.
  QImage printed = blankImage(code.width(), code.height(), 96);
  {
    // The inner block ends the painter before the image is read; a painter has to be finished with
    // an image before its contents are compared.
    QPainter p(&printed);
    code.setPrinterHDC(&p);
  }
  // grab() renders the widget without showing it. The conversion is needed because images of
  // different formats do not compare equal, even with the same pixels.
  const QImage shown = code.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.size(), printed.size());
  // Two blank images would also be equal, so there has to be ink.
  QVERIFY(inked(shown).isValid());
  QCOMPARE(shown, printed);
}

// The expected box is computed from the symbol's structure and followed through changes of text,
// bar width, rotation and ratio. The spy's count is cumulative, so each step also shows whether
// Resized was raised for it.
void TestBarcode::sizesItselfToTheSymbol() {
  BarCode code;
  QSignalSpy resized(&code, &BarCode::Resized);
  // Code 39 at 2:1: each character 12 narrow widths and a gap; start, stop, 20 of quiet zone.
  const auto length = [](int chars) { return (chars + 2) * 12 + chars + 1 + 20; };
  // Captures the control by reference and so reads its size anew at each call.
  const auto twips = [&] { return QSizeF(code.widthInches() * 1440, code.heightInches() * 1440); };

  code.setText(QStringLiteral("AB"));
  // length(2) is 4 x 12 + 3 + 20 = 71 narrow widths, 2130 twips or 142 pixels.
  QCOMPARE(twips(), QSizeF(length(2) * 30, 255));   // narrow bar 30 twips
  QCOMPARE(code.size(), QSize(length(2) * 2, 17));  // 2 pixels per narrow width at 15 twips a pixel
  QCOMPARE(resized.count(), 1);

  code.setText(QStringLiteral("ABCD"));
  QCOMPARE(twips(), QSizeF(length(4) * 30, 255));
  QCOMPARE(resized.count(), 2);

  code.setText(QStringLiteral("WXYZ"));  // the same length: no change of size
  QCOMPARE(resized.count(), 2);

  code.setScaleNarrowBarWidth(15);
  QCOMPARE(twips(), QSizeF(length(4) * 15, 255));
  QCOMPARE(resized.count(), 3);

  code.setRotation(1);
  QCOMPARE(twips(), QSizeF(255, length(4) * 15));
  QCOMPARE(resized.count(), 4);
  // Rotations 1 and 3 both lie on the side with the same box, so turning from one to the other
  // raises no event.
  code.setRotation(3);
  QCOMPARE(resized.count(), 4);

  code.setRatio(1);  // 2.5:1: each character 13.5 narrow widths, not a whole number of them
  // length(4) is 97 at 2:1. Six characters of 13.5 instead of 12 add 9, so the length is 106 x 15
  // = 1590 twips; at 3:1 they add 18 and it becomes 1725.
  QCOMPARE(twips(), QSizeF(255, (length(4) + 6 * 1.5) * 15));
  QCOMPARE(resized.count(), 5);
  code.setRatio(0);  // 3:1: each character 15 narrow widths
  QCOMPARE(twips(), QSizeF(255, (length(4) + 6 * 3) * 15));
  QCOMPARE(resized.count(), 6);

  // With AutoSize 0 the size is the system's.
  code.setAutoSize(0);
  // One letter would need a much shorter box, so an unchanged size shows that the control no
  // longer follows its symbol.
  code.setText(QStringLiteral("A"));
  QCOMPARE(twips(), QSizeF(255, (length(4) + 6 * 3) * 15));
  QCOMPARE(resized.count(), 6);
}

void TestBarcode::sameSizeOnEveryScreen_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<int>("ratio");
  QTest::addColumn<float>("narrow");
  QTest::newRow("Code 3 of 9 at 15 twips") << int(bc::Code39) << "ABC123456" << 2 << 15.0f;
  QTest::newRow("Code 3 of 9 2.5:1") << int(bc::Code39) << "ABC123456" << 1 << 15.0f;
  // 13 twips are less than one pixel at 96 dpi, so a box computed from bars rounded to pixels
  // would come out different on each screen.
  QTest::newRow("Code 128 at 13 twips") << int(bc::Code128B) << "Zorbel" << 2 << 13.0f;
  QTest::newRow("EAN 13 at 20 twips") << int(bc::Ean13) << "400638133393" << 2 << 20.0f;
  QTest::newRow("Postnet") << int(bc::PostnetZip4) << "555551237" << 2 << 15.0f;
}

void TestBarcode::sameSizeOnEveryScreen() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(int, ratio);
  QFETCH(float, narrow);
  // 96, 120 and 144 dpi screens: the box is the symbol's nominal size on each.
  QList<platform::Placement> boxes;
  // Twips per pixel are 1440 / dpi. They are set before the data so that the symbol is laid out
  // for the right screen from the start.
  for (double tpp : {15.0, 12.0, 10.0}) {
    BarCode code;
    code.setTwipsPerPixel(tpp, tpp);
    code.setBarCodeType(type);
    code.setScaleNarrowBarWidth(narrow);
    code.setRatio(ratio);
    code.setText(data);
    code.setHeightInches(0.5);
    boxes << code.placement();
    // The widget is the box rounded to the screen's pixels.
    QCOMPARE(code.size(), QSize(int(std::lround(code.widthInches() * 1440 / tpp)),
                                int(std::lround(code.heightInches() * 1440 / tpp))));
  }
  // The inches must agree between screens although the pixel sizes differ.
  QCOMPARE(boxes[1], boxes[0]);
  QCOMPARE(boxes[2], boxes[0]);
  // Nine characters with start and stop are 11, each 12 wide plus a gap except after the last, and
  // 20 of quiet zone: 162 narrow widths, 2430 twips.
  if (type == bc::Code39 && ratio == 2) QCOMPARE(boxes[0].width * 1440, (11 * 13 - 1 + 20) * 15.0);
}

void TestBarcode::screenDrawingFitsItsBox_data() {
  QTest::addColumn<double>("tpp");
  QTest::addColumn<int>("rotation");
  // 15 twips a narrow bar: 1, 1.25 and 1.5 pixels.
  QTest::newRow("96 dpi") << 15.0 << 0;
  QTest::newRow("120 dpi") << 12.0 << 0;
  QTest::newRow("144 dpi") << 10.0 << 0;
  QTest::newRow("144 dpi upside down") << 10.0 << 2;
  QTest::newRow("144 dpi left") << 10.0 << 3;
}

void TestBarcode::screenDrawingFitsItsBox() {
  QFETCH(double, tpp);
  QFETCH(int, rotation);
  BarCode code;
  code.setTwipsPerPixel(tpp, tpp);
  code.setScaleNarrowBarWidth(15);
  code.setRotation(rotation);
  code.setText(QStringLiteral("ABC123456"));
  const QImage shown = code.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect ink = inked(shown);
  // The bars span the box less its two quiet zones of ten narrow bars, to the pixel.
  const double quiet = 10 * 15 / tpp;
  // At rotations 1 and 3 the symbol runs along the height, so length and quiet zone are measured
  // there. Both quiet zones are equal, so the leading edge can be checked whichever way the symbol
  // reads.
  const bool upright = rotation == 1 || rotation == 3;
  const int along = upright ? ink.height() : ink.width();
  const int box = upright ? shown.height() : shown.width();
  QVERIFY2(std::abs(along - (box - 2 * quiet)) <= 1.0, qPrintable(QStringLiteral("%1 of %2").arg(along).arg(box)));
  QVERIFY(std::abs((upright ? ink.top() : ink.left()) - quiet) <= 1.0);
}

void TestBarcode::printsWithinItsBox_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<int>("ratio");
  QTest::addColumn<int>("rotation");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<float>("narrow");
  QTest::addColumn<QString>("expected");
  struct Case {
    const char *name;
    int type;
    QString data;
    int ratio;
    QString expected;
  };
  // An empty expected text marks the symbol that zbar is not asked to read, Postnet; its row still
  // checks the box.
  const Case cases[] = {
      {"Code 3 of 9 2:1", bc::Code39, "ABC123456", 2, "ABC123456"},
      {"Code 3 of 9 2.5:1", bc::Code39, "ABC123456", 1, "ABC123456"},
      {"Interleaved 2 of 5 3:1", bc::Interleaved2of5, "1234567890", 0, "1234567890"},
      {"Code 128", bc::Code128B, "Zorbel-128b", 2, "Zorbel-128b"},
      {"EAN 13", bc::Ean13, "400638133393", 2, "4006381333931"},
      {"Postnet", bc::PostnetZip4, "555551237", 2, ""},
  };
  // 15 twips: 2.1, 3.1 and 6.25 dots; 17 twips: 2.4, 3.5 and 7.1 dots.
  for (const Case &c : cases)
    for (int dpi : {203, 300, 600})
      for (float narrow : {15.0f, 17.0f})
        for (int rotation : {0, 1})
          QTest::addRow("%s at %d dpi, %g twips, rotation %d", c.name, dpi, narrow, rotation)
              << c.type << c.data << c.ratio << rotation << dpi << narrow << c.expected;
}

void TestBarcode::printsWithinItsBox() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(int, ratio);
  QFETCH(int, rotation);
  QFETCH(int, dpi);
  QFETCH(float, narrow);
  QFETCH(QString, expected);
  if (notAvailable(type, data)) QSKIP("this symbology's encoder has not landed yet");
  BarCode code;
  code.setBarCodeType(type);
  code.setScaleNarrowBarWidth(narrow);
  code.setRatio(ratio);
  code.setRotation(rotation);
  code.setText(data);
  const double left = 1000, top = 333;  // not on whole dots at 203 dpi
  // print() sizes the page with a margin around the box, so ink that strays outside lands on the
  // page and is caught instead of being clipped.
  const QImage img = print(code, left, top, dpi);
  const QRect ink = inked(img);
  QVERIFY(ink.isValid());
  // The box on the device: every inked dot lies inside it.
  const double k = dpi / 1440.0;
  // Kept in fractions of a dot. 1000 twips at 203 dpi is 140.97 dots, so the edge falls inside dot
  // 140.
  const QRectF box(left * k, top * k, code.widthInches() * 1440 * k, code.heightInches() * 1440 * k);
  // A dot that the box covers only in part still counts as inside, hence floor and ceil. The added
  // 1 turns the last inked dot into an outer edge.
  QVERIFY2(ink.left() >= std::floor(box.left()) && ink.right() + 1 <= std::ceil(box.right()) &&
               ink.top() >= std::floor(box.top()) && ink.bottom() + 1 <= std::ceil(box.bottom()),
           qPrintable(QStringLiteral("ink %1,%2 %3x%4 box %5,%6 %7x%8")
                          .arg(ink.left())
                          .arg(ink.top())
                          .arg(ink.width())
                          .arg(ink.height())
                          .arg(box.left())
                          .arg(box.top())
                          .arg(box.width())
                          .arg(box.height())));
  // The symbol starts at the object's left, after its quiet zone of whole-dot narrow bars.
  if (rotation == 0 && type != bc::PostnetZip4) {
    // A narrow bar may not exceed its nominal width, so dots are rounded down: 15 twips at 203 dpi
    // are 2.11, so 2. The small addend keeps a product that should be whole from falling just
    // below it.
    const int quiet = bc::encode(type, data).quietLeft, dots = int(std::floor(narrow * k + 1e-9));
    // The quiet zone may be laid with the rounded-down bar or with one a dot narrower. For Code 3
    // of 9 at 300 dpi and 15 twips that is 20 to 30 dots.
    QVERIFY(ink.left() - std::floor(box.left()) <= quiet * dots);
    QVERIFY(ink.left() - std::floor(box.left()) >= quiet * (dots - 1));
  }
  if (!expected.isEmpty()) QCOMPARE(zbarDecode(img), QStringList{expected});
}

// Both inputs go beyond what Postnet allows in each direction, so the rows check clamping as well
// as rounding to dots.
void TestBarcode::postnetStaysInItsRanges_data() {
  QTest::addColumn<float>("narrow");
  QTest::addColumn<double>("barHeight");  // inches
  QTest::addColumn<int>("dpi");
  for (float narrow : {5.0f, 15.0f, 30.0f, 60.0f})
    for (double height : {0.05, 0.125, 1.0})
      for (int dpi : {300, 600})
        QTest::addRow("%g twips, %g in, %d dpi", narrow, height, dpi) << narrow << height << dpi;
}

void TestBarcode::postnetStaysInItsRanges() {
  QFETCH(float, narrow);
  QFETCH(double, barHeight);
  QFETCH(int, dpi);
  BarCode code;
  code.setBarCodeType(bc::PostnetZip4);
  code.setScaleNarrowBarWidth(narrow);
  code.setText(QStringLiteral("555551237"));
  code.setHeightInches(barHeight);
  // The box follows the clamped symbol: its height is the full bar.
  const double full = std::clamp(barHeight, 0.115, 0.135);
  QCOMPARE(code.heightInches(), full);
  QCOMPARE(code.barHeightTwips(), full * 1440);

  const QImage img = print(code, 0, 0, dpi);
  // Half bars stand on the same baseline as full ones, so only a line near the bottom crosses all
  // of them. The page ends on a partly covered row, and stepping back from it keeps the line on
  // the bars.
  const int row = img.height() - 2;  // through the half bars too
  QList<QPair<int, int>> bars;       // start and width of each bar, in dots
  for (int x = 0; x < img.width(); ++x) {
    const bool ink = img.pixel(x, row) != qRgb(255, 255, 255);
    // The page is printed without a margin here, so a bar can begin in column 0, where there is no
    // dot to the left to look at. The bar is added with width 0 and the next line counts its first
    // dot.
    if (ink && (x == 0 || img.pixel(x - 1, row) == qRgb(255, 255, 255))) bars.append({x, 0});
    if (ink) ++bars.last().second;
  }
  QCOMPARE(bars.size(), 10 * 5 + 2);  // nine digits and the check digit, two frame bars
  const double inch = dpi;
  for (const auto &b : bars) {
    // At 300 dpi the limits are 4.5 and 7.5 dots, so only bars of 5, 6 or 7 dots pass.
    QVERIFY2(b.second / inch >= 0.015 && b.second / inch <= 0.025, qPrintable(QString::number(b.second / inch)));
  }
  // Measured from the first bar's start to the last one's, which is one pitch fewer than there are
  // bars: 51 for these 52. At 300 dpi the range allows an average pitch of 12.5 to 15 dots.
  const double perInch = (bars.size() - 1) / ((bars.last().first - bars.first().first) / inch);
  QVERIFY2(perInch >= 20 && perInch <= 24, qPrintable(QString::number(perInch)));
  // Full and half bars: the tallest and shortest runs of ink down a bar.
  QList<int> heights;
  for (const auto &b : bars) {
    int h = 0;
    for (int y = 0; y < img.height(); ++y) h += img.pixel(b.first, y) != qRgb(255, 255, 255);
    heights << h;
  }
  // The tallest bar stands for the full bars and the shortest for the half bars, so the heights
  // are checked without knowing which bar encodes what.
  const double tall = *std::max_element(heights.begin(), heights.end()) / inch;
  const double half = *std::min_element(heights.begin(), heights.end()) / inch;
  QVERIFY2(tall >= 0.115 && tall <= 0.135, qPrintable(QString::number(tall)));
  QVERIFY2(half >= 0.040 && half <= 0.060, qPrintable(QString::number(half)));
  // Within the ranges, to the dot: the full bar is the bar height, a half bar two fifths of it.
  QVERIFY2(std::abs(tall - full) * inch <= 1, qPrintable(QString::number(tall)));
  // Two fifths of the clamped heights is 0.046 to 0.054 inch, which stays inside the half bar's
  // own range. One dot of rounding is allowed.
  QVERIFY2(std::abs(half - 0.4 * full) * inch <= 1, qPrintable(QString::number(half)));
}

// With AutoSize on, a size given from outside is split in two: the part across the bars becomes
// the bar height, and the part along the symbol is put back to the symbol's length. Resized is
// raised only where the control corrects what it was given or changes size by itself.
void TestBarcode::systemResizeKeepsBarHeight() {
  QWidget page;
  auto *code = new BarCode(&page);
  code->setText(QStringLiteral("ABC"));
  // Qt holds back resize events for hidden widgets, so the page is shown to have the pixel changes
  // reach the control at once.
  page.show();
  const double length = code->widthInches();
  QSignalSpy resized(code, &BarCode::Resized);

  // A new height is the bar height; the width snaps back to the symbol.
  code->setPlacement({0, 0, 5, 600 / 1440.0});
  QCOMPARE(code->widthInches(), length);
  QCOMPARE(code->heightInches(), 600 / 1440.0);
  QCOMPARE(resized.count(), 1);
  QCOMPARE(code->barHeightTwips(), 600.0);
  // 600 twips are exactly 125 dots, so the new height shows on paper as well as in the property.
  QCOMPARE(inked(print(*code)).height(), 600 * kPrintDpi / 1440);

  // A size that leaves the symbol's length is taken as it is.
  code->setHeightInches(450 / 1440.0);
  QCOMPARE(code->barHeightTwips(), 450.0);
  QCOMPARE(resized.count(), 1);
  // Twice the length is corrected back, and that correction is the second event.
  code->setWidthInches(2 * length);
  QCOMPARE(code->widthInches(), length);
  QCOMPARE(resized.count(), 2);

  // Turned, the bar height is the width.
  code->setRotation(1);
  QCOMPARE(code->widthInches(), 450 / 1440.0);
  QCOMPARE(code->heightInches(), length);
  QCOMPARE(resized.count(), 3);
  code->setWidthInches(300 / 1440.0);
  QCOMPARE(code->barHeightTwips(), 300.0);
  QCOMPARE(resized.count(), 3);

  // Pixels never flow back: the widget moved or sized by pixels leaves the inches alone.
  const platform::Placement before = code->placement();
  // Inches are the control's real size and pixels are derived from them. Reading the size back
  // from a 50 x 50 widget would replace the exact length with a rounded one.
  code->setGeometry(3, 3, 50, 50);
  QCOMPARE(code->placement(), before);
  QCOMPARE(resized.count(), 3);
}

// A refused text raises an error and changes nothing, while a new type that cannot take the
// present text is accepted and blanks the symbol. This lets a caller set type and text one after
// the other without an error in between.
void TestBarcode::refusedDataKeepsLastSymbol() {
  BarCode code;
  code.setText(QStringLiteral("ABC"));
  const platform::Placement size = code.placement();
  QSignalSpy resized(&code, &BarCode::Resized);

  try {
    code.setText(QStringLiteral("abc"));
    QFAIL("Code 3 of 9 took lower-case letters");
  } catch (const RuntimeError &e) {
    QCOMPARE(e.number(), platform::err::InvalidProperty);
  }
  QCOMPARE(code.text(), QStringLiteral("ABC"));
  // Printing again shows that the drawn symbol survived too, not just the text property.
  QCOMPARE(zbarDecode(print(code)), QStringList{"ABC"});
  // The letter A is valid in Code 3 of 9, so it is the length of 61 that is refused here.
  QVERIFY_THROWS_EXCEPTION(RuntimeError, code.setText(QString(61, u'A')));
  QVERIFY_THROWS_EXCEPTION(RuntimeError, code.setBarCodeType(19));
  QCOMPARE(code.barCodeType(), 0);

  // A type that cannot take the text shows nothing, and raises nothing.
  code.setBarCodeType(bc::Interleaved2of5);
  QCOMPARE(code.text(), QStringLiteral("ABC"));
  QCOMPARE(code.checksumString(), QString());
  QVERIFY(!inked(print(code)).isValid());
  // With no symbol to measure, the box keeps its last size instead of falling back to the default,
  // and no event is raised.
  QCOMPARE(code.placement(), size);
  QCOMPARE(resized.count(), 0);

  code.setText(QStringLiteral("123456"));
  QCOMPARE(zbarDecode(print(code)), QStringList{"123456"});
  // This type can take the text already present, so the switch encodes it at once and the check
  // characters appear without another setText.
  code.setBarCodeType(bc::Code93);
  QCOMPARE(code.checksumString(), bc::encode(bc::Code93, QStringLiteral("123456")).checksum);
  QCOMPARE(zbarDecode(print(code)), QStringList{"123456"});

  // The encoder refuses empty data for Code 3 of 9, yet the control takes empty text without an
  // error and simply draws nothing.
  code.setText(QString());
  QVERIFY(!inked(print(code)).isValid());
}

// The scale mode changes only the unit in which the bar width is read and written, 1 for twips and
// 5 for inches. The bar itself stays as it is, so 30 twips read as 0.0208 inch and the box does
// not move.
void TestBarcode::scaleModeInches() {
  BarCode code;
  code.setText(QStringLiteral("A1"));
  const platform::Placement size = code.placement();
  code.setScaleMode(5);
  QCOMPARE(code.scaleNarrowBarWidth(), float(30 / 1440.0));
  QCOMPARE(code.placement(), size);
  // Set in inches and read back in twips, so the conversion is checked in both directions.
  code.setScaleNarrowBarWidth(float(15 / 1440.0));
  code.setScaleMode(1);
  QCOMPARE(code.scaleNarrowBarWidth(), 15.0f);
  QVERIFY_THROWS_EXCEPTION(RuntimeError, code.setScaleNarrowBarWidth(0));
  QVERIFY_THROWS_EXCEPTION(RuntimeError, code.setScaleMode(3));
}

// The events carry button, shift state and position in twips. Buttons are 1 for left and 2 for
// right; the states are 1 for Shift, 2 for Ctrl and 4 for Alt.
void TestBarcode::mouseEvents() {
  BarCode code;
  code.setText(QStringLiteral("A1"));
  QSignalSpy down(&code, &BarCode::MouseDown);
  QSignalSpy move(&code, &BarCode::MouseMove);
  QSignalSpy up(&code, &BarCode::MouseUp);
  QSignalSpy click(&code, &BarCode::Click);

  QTest::mousePress(&code, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
  // Built by hand because QTest::mouseMove takes no buttons or modifiers. In a move no button
  // changes, hence NoButton, while the button held down goes in the set of pressed ones.
  QMouseEvent drag(QEvent::MouseMove, QPointF(12, 6), code.mapToGlobal(QPointF(12, 6)), Qt::NoButton, Qt::LeftButton,
                   Qt::ControlModifier);
  QApplication::sendEvent(&code, &drag);
  QTest::mouseRelease(&code, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
  // Pixel (10, 5) at 15 twips per pixel is (150, 75). takeFirst also removes the entry, so the
  // right-button press below is again the first in its list.
  QCOMPARE(down.takeFirst(), (QVariantList{1, 1, 150.0f, 75.0f}));
  QCOMPARE(move.takeFirst(), (QVariantList{1, 2, 180.0f, 90.0f}));
  QCOMPARE(up.takeFirst(), (QVariantList{1, 1, 150.0f, 75.0f}));
  QCOMPARE(click.count(), 1);

  QTest::mousePress(&code, Qt::RightButton, Qt::AltModifier, QPoint(1, 2));
  QTest::mouseRelease(&code, Qt::RightButton, Qt::AltModifier, QPoint(1, 2));
  QCOMPARE(down.takeFirst(), (QVariantList{2, 4, 15.0f, 30.0f}));
  // Still 1: the right button raises MouseDown but no Click.
  QCOMPARE(click.count(), 1);
}

// Supplies main() with a QApplication, which widgets need before they can be constructed. The moc
// output is included below because a class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(TestBarcode)
#include "test_barcode.moc"
