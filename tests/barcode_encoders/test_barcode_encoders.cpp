// The encoders of every symbology, checked against published check digits and parity tables,
// read back by zbar, and compared element for element (quiet zones included) with zint.

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <zbar.h>
#include <zint.h>

#include "platform/barcode/symbol.h"
#include "platform/error.h"
#include "support/decode.h"

using namespace platform::barcode;

namespace {

// Element widths as digits, bar first.
QString elementText(const Symbol &s) {
  // One character per element works for widths 1 to 9. zintEncode writes its runs by the same
  // rule, bar first, so the two strings can be compared directly.
  QString t;
  for (uint8_t e : s.elements) t += QChar(u'0' + e);
  return t;
}

// The symbol as a row of modules, '1' for bar; a two-width symbol's wide elements are
// `wide` modules.
QString modules(const Symbol &s, int wide = 3) {
  QString m;
  // Elements alternate from a bar, so an even index is a bar and an odd one a space. In a
  // two-width symbol the value 2 means "wide", not two modules: elements 1, 2, 1 give 10001 at the
  // default ratio, and 1001 in any other symbol.
  for (size_t i = 0; i < s.elements.size(); ++i) {
    const int w = s.twoWidth && s.elements[i] == 2 ? wide : s.elements[i];
    m += QString(w, i % 2 ? u'0' : u'1');
  }
  return m;
}

// Draws every bar at one height and does not look at the tall flags, so a height-coded symbol such
// as Postnet would lose its data here. Two-width symbols are drawn with wide elements of three
// modules.
QImage render(const Symbol &s, int pixelsPerModule = 3) {
  const QString m = modules(s);
  // The quiet zones are part of the image, since a reader needs the white on both sides to find
  // the symbol. A 95-module symbol is (quietLeft + 95 + quietRight) * 3 pixels wide.
  QImage img(int(s.quietLeft + m.size() + s.quietRight) * pixelsPerModule, 120, QImage::Format_Grayscale8);
  img.fill(Qt::white);
  QPainter p(&img);
  for (qsizetype i = 0; i < m.size(); ++i)
    if (m[i] == u'1') p.fillRect(int(s.quietLeft + i) * pixelsPerModule, 10, pixelsPerModule, 100, Qt::black);
  return img;
}

// What zint makes of the same data.
struct Reference {
  QString runs;  // run widths of the bars and spaces, bar first; two-width symbols as 1 or 2
  QString tall;  // Postnet: '|' for a full bar, '.' for a half bar
  // The quiet zones stay at -1 when zint refuses the input, because zintEncode then returns before
  // measuring. Test `error` before using the other fields.
  int quietLeft = -1;
  int quietRight = -1;
  int wideRatio = 0;  // two-width symbols: zint's wide element in narrow widths
  int modules = 0;    // the symbol's length in zint's modules, quiet zones excluded
  QString text;
  QString error;
};

// Lets unique_ptr give the symbol back to zint on every way out of zintEncode, the early return on
// an error included.
struct ZintDeleter {
  void operator()(zint_symbol *z) const { ZBarcode_Delete(z); }
};

// Has zint encode into both its module bitmap and its vector drawing. The runs, bar heights and
// length come from the bitmap, and the quiet zones from the drawing.
Reference zintEncode(int symbology, const QByteArray &input, int option2 = 0, bool twoWidth = false) {
  std::unique_ptr<zint_symbol, ZintDeleter> z(ZBarcode_Create());
  z->symbology = symbology;
  z->option_2 = option2;
  // In GS1 mode zint expects application identifiers in square brackets, which is why the UCC-128
  // rows of matchesZint carry a separate zint input.
  if (symbology == BARCODE_GS1_128) z->input_mode = GS1_MODE;
  z->show_hrt = 0;
  z->scale = 0.5f;  // one vector unit per module
  // Without this flag the vector's width would not contain the quiet zones that are worked out
  // from it below.
  z->output_options |= BARCODE_QUIET_ZONES;
  Reference r;
  const auto *bytes = reinterpret_cast<const unsigned char *>(input.constData());
  // zint's warnings lie below ZINT_ERROR and still leave a symbol, so only real errors end here.
  // The explicit length lets the input contain NUL characters.
  if (ZBarcode_Encode_and_Buffer_Vector(z.get(), bytes, int(input.size()), 0) >= ZINT_ERROR) {
    r.error = QString::fromLatin1(z->errtxt);
    return r;
  }
  // A row is packed eight modules to a byte, lowest bit first: module 10 is bit 2 of byte 1.
  const auto module = [&](int row, int x) { return (z->encoded_data[row][x >> 3] >> (x & 7)) & 1; };
  // The bottom row holds every bar; zint's Codabar ends in a space, which belongs to the quiet zone.
  const int row = z->rows - 1;
  int end = z->width;
  while (end > 0 && !module(row, end - 1)) --end;
  QList<int> runs;
  for (int x = 0; x < end; ++x) {
    // A run begins at the first module and at each change of colour, so modules 1101 give runs 2,
    // 1, 1. Testing x == 0 first keeps x - 1 inside the row and ensures that runs has an entry to
    // count in.
    if (x == 0 || module(row, x) != module(row, x - 1)) runs << 0;
    ++runs.back();
    // The top row has modules only where a bar is full height, so a bar of the bottom row that is
    // missing there is a half bar. One mark is added per bar module, which makes one per bar as
    // long as the bars are one module wide.
    if (symbology == BARCODE_POSTNET && module(row, x)) r.tall += module(0, x) ? u'|' : u'.';
  }
  for (int w : runs) {
    // Folds every run wider than one module to 2, the way Symbol stores two-width elements, and
    // remembers the real width. Runs 1, 3, 1 become "121" with wideRatio 3. A second wide width is
    // reported as an error, as folding would hide the difference.
    if (twoWidth && w > 1) {
      if (r.wideRatio && r.wideRatio != w) r.error = QStringLiteral("wide elements of two widths");
      r.wideRatio = w;
    }
    r.runs += QChar(u'0' + (twoWidth && w > 1 ? 2 : w));
  }
  r.modules = end;
  // Starts at the far right and moves to the leftmost rectangle, which is where the first bar
  // begins. That distance is the left quiet zone.
  float left = z->vector->width;
  for (const zint_vector_rect *rect = z->vector->rectangles; rect; rect = rect->next) left = std::min(left, rect->x);
  r.quietLeft = int(left + 0.5f);
  // The right zone is what remains after the left zone and zint's full row: a drawing 115 wide,
  // with 10 on the left and a row of 95, leaves 10. Adding 0.5 rounds to the nearest module, since
  // the cast alone cuts off.
  r.quietRight = int(z->vector->width - left - float(z->width) + 0.5f);
  r.text = QString::fromLatin1(reinterpret_cast<const char *>(z->text));
  return r;
}

// zint's symbology and options for one of ours.
struct ZintType {
  int symbology;
  int option2;
};

// Several of our types share one zint symbology. zint tells EAN-13 from EAN-8 by the number of
// digits, and takes the number system of a UPC-E symbol from the input, so the test rows must
// supply it.
ZintType zintType(int type) {
  switch (type) {
    case Code39:
      return {BARCODE_CODE39, 0};  // 0: no check character
    case Code39Extended:
      return {BARCODE_EXCODE39, 0};
    case Interleaved2of5:
      return {BARCODE_C25INTER, 0};  // 0: no check digit
    case Code93:
    case Code93Extended:
      return {BARCODE_CODE93, 0};
    case UpcA:
      return {BARCODE_UPCA, 0};
    case UpcE10:
    case UpcE0:
    case UpcE1:
      return {BARCODE_UPCE, 0};
    case Ean13:
    case Ean8:
      return {BARCODE_EANX, 0};
    case Code128Auto:
    case Code128A:
    case Code128B:
    case Code128C:
      return {BARCODE_CODE128, 0};
    case Codabar:
      return {BARCODE_CODABAR, 0};  // 0: no check character
    case MsiPlessey:
      return {BARCODE_MSI_PLESSEY, 1};  // 1: one modulo-10 check digit
    case Ucc128:
      return {BARCODE_GS1_128, 0};
    case PostnetZip4:
      return {BARCODE_POSTNET, 0};
  }
  // Reached only for a type without a case above. The types in the rows of matchesZint and
  // neverLongerThanZint all have one.
  return {0, 0};
}

// The EAN-13 parity (L odd, G even) of the six left-hand digits, read from the elements:
// a digit of odd parity has an odd number of bar modules.
QString leftParity(const Symbol &s) {
  QString p;
  for (int d = 0; d < 6; ++d) {
    // Digit 0 starts at element 3, digit 1 at element 7. The digit begins with a space, so its
    // bars are the second and fourth elements. Widths 3, 2, 1, 1 have 2 + 1 = 3 bar modules, which
    // is L; widths 1, 1, 2, 3 have 4, which is G.
    const size_t first = 3 + size_t(d) * 4;  // after the side guard; each digit space, bar, space, bar
    p += (s.elements[first + 1] + s.elements[first + 3]) % 2 ? u'L' : u'G';
  }
  return p;
}

// The fewest Code 128 symbols (start character included, check and stop not) that encode
// ASCII `d`: a search over every choice of code set, switch and Shift.
int fewestCode128Symbols(const QByteArray &d) {
  enum { A, B, C };
  // Set A holds codes 0 to 95 and set B those from 32 up, so 32 to 95 are in both. Set C takes no
  // single character, only digit pairs, and is handled apart. The uchar casts matter because plain
  // char may be signed.
  const auto inSet = [](int set, char c) { return set == A ? uchar(c) < 96 : set == B ? uchar(c) >= 32 : false; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const qsizetype n = d.size();
  // best[i][set] is the lowest cost of having encoded the first i characters with `set` in force.
  // The filler 1 << 20 stands for "not reached yet" and leaves room for additions without
  // overflow.
  std::vector<std::array<int, 3>> best(size_t(n + 1), {1 << 20, 1 << 20, 1 << 20});
  // The start character costs one symbol whichever set it selects.
  best[0] = {1, 1, 1};
  for (qsizetype i = 0; i <= n; ++i) {
    auto &here = best[size_t(i)];
    // A switch leads from any set straight to any other for one symbol, so afterwards no set costs
    // more than the cheapest one plus 1. This must come before the characters are tried, which
    // build on these costs.
    for (int pass = 0; pass < 2; ++pass)  // a switch to another set here
      for (int from = A; from <= C; ++from)
        for (int to = A; to <= C; ++to) here[to] = std::min(here[to], here[from] + 1);
    // No character is left at the end. Going on would write best[n + 1], past the end of the
    // vector.
    if (i == n) break;
    for (int set = A; set <= C; ++set) {
      if (set == C) {
        // A pair costs one symbol and moves two characters ahead. For "12345" the start, 12 and 34
        // make 3, a switch makes 4 and the last digit 5, against 6 for set B throughout.
        if (i + 1 < n && isDigit(d[i]) && isDigit(d[i + 1]))
          best[size_t(i + 2)][C] = std::min(best[size_t(i + 2)][C], here[C] + 1);
      } else if (inSet(set, d[i])) {
        best[size_t(i + 1)][set] = std::min(best[size_t(i + 1)][set], here[set] + 1);
      } else {  // Shift, then the character in the other of A and B
        // Shift holds for one character, so the set stays the same and the cost is two. "ab\tcd"
        // takes 7 symbols this way: the start, four letters, Shift and the tab. Switching to A and
        // back would take 8.
        best[size_t(i + 1)][set] = std::min(best[size_t(i + 1)][set], here[set] + 2);
      }
    }
  }
  return *std::min_element(best[size_t(n)].begin(), best[size_t(n)].end());
}

// Random text over `alphabet`, repeatable from `seed`.
QString randomText(QRandomGenerator &g, QStringView alphabet, int maxLength) {
  QString t;
  // bounded(maxLength) gives 0 to maxLength - 1, so the length is 1 to maxLength and the text is
  // never empty. A character that stands more than once in the alphabet is drawn more often.
  const int n = 1 + int(g.bounded(maxLength));
  for (int i = 0; i < n; ++i) t += alphabet[qsizetype(g.bounded(int(alphabet.size())))];
  return t;
}

}  // namespace

// Qt Test calls each _data slot first to fill a table, then runs the slot of the same name once
// per row. Column names and types must therefore agree with the QFETCH and QTEST calls in the
// partner.
class TestBarcodeEncoders : public QObject {
  Q_OBJECT

 private slots:
  void checkCharacters_data();
  void checkCharacters();
  void ean13LeadingDigit_data();
  void ean13LeadingDigit();
  void zbarReadsBack_data();
  void zbarReadsBack();
  void matchesZint_data();
  void matchesZint();
  void neverLongerThanZint_data();
  void neverLongerThanZint();
  void forcedSetsStay_data();
  void forcedSetsStay();
  void refused_data();
  void refused();
};

void TestBarcodeEncoders::checkCharacters_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("checksum");
  QTest::addColumn<QString>("humanReadable");
  QTest::addColumn<int>("width");   // modules, quiet zones excluded
  QTest::addColumn<int>("guards");  // bars drawn long

  // The check digit weighs the digits 1 and 3 in turn from the left: 20 + 3 * 23 = 89, and 1 more
  // makes 90. The width is 3 + 42 + 5 + 42 + 3 = 95 modules.
  QTest::newRow("EAN-13") << int(Ean13) << "400638133393"
                          << "1"
                          << "4006381333931" << 95 << 6;
  // Ten long bars against the six of EAN-13: UPC-A also draws the two bars of its first and last
  // digits long.
  QTest::newRow("UPC-A") << int(UpcA) << "03600029145"
                         << "2"
                         << "036000291452" << 95 << 10;
  QTest::newRow("EAN-8") << int(Ean8) << "9638507"
                         << "4"
                         << "96385074" << 67 << 6;
  // The check digit belongs to the expanded number. The final 1 turns 425261 into 04210000526,
  // whose weighted sum is 3 * 13 + 7 = 46, so the check digit is 4. The UPC-E1 row has a leading 1
  // instead, which adds 3 and gives 1.
  QTest::newRow("UPC-E0 425261") << int(UpcE0) << "425261"
                                 << "4"
                                 << "04252614" << 51 << 5;
  QTest::newRow("UPC-E0 123456") << int(UpcE0) << "123456"
                                 << "5"
                                 << "01234565" << 51 << 5;
  QTest::newRow("UPC-E 10 digit") << int(UpcE10) << "14210000526"
                                  << "1"
                                  << "14252611" << 51 << 5;
  QTest::newRow("UPC-E1") << int(UpcE1) << "425261"
                          << "1"
                          << "14252611" << 51 << 5;
  // Code 128: symbols x 11 modules, stop 13.
  QTest::newRow("128 A PJJ123C") << int(Code128A) << "PJJ123C"
                                 << "54"
                                 << "PJJ123C" << 9 * 11 + 13 << 0;
  // Start A counts 103 and the letters 33 to 38 are weighted by position: 103 + 763 = 866, which
  // leaves 42 modulo 103.
  QTest::newRow("128 A ABCDEF") << int(Code128A) << "ABCDEF"
                                << "42"
                                << "ABCDEF" << 8 * 11 + 13 << 0;
  QTest::newRow("128 B abcdef") << int(Code128B) << "abcdef"
                                << "97"
                                << "abcdef" << 8 * 11 + 13 << 0;
  // Set C weighs pairs, not digits: 105 + 34 + 2 * 56 + 3 * 78 = 485, which leaves 73 modulo 103.
  // The five symbols are the start, three pairs and the check.
  QTest::newRow("128 C 345678") << int(Code128C) << "345678"
                                << "73"
                                << "345678" << 5 * 11 + 13 << 0;
  // Code 93: start, data, C, K, stop (9 modules each) and the termination bar.
  QTest::newRow("93 CODE 93") << int(Code93) << "CODE 93"
                              << "E0"
                              << "CODE 93E0" << 11 * 9 + 1 << 0;
  // The first check value is 19 + 2 * 19 + 3 * 11 = 90, or 43 modulo 47, which is the shift
  // character ($) and has no single printed letter. The second is 182 modulo 47 = 41, which is +.
  QTest::newRow("93 check value a shift") << int(Code93) << "BJJ"
                                          << "($)+"
                                          << "BJJ($)+" << 7 * 9 + 1 << 0;
  // The letter a needs a shift and a capital, while $ has a character of its own. With start, two
  // checks and stop that makes 7 characters; a shifted $ would make 8.
  QTest::newRow("93 extended a$: $ is one character") << int(Code93Extended) << "a$"
                                                      << "9J"
                                                      << "a$9J" << 7 * 9 + 1 << 0;
}

void TestBarcodeEncoders::checkCharacters() {
  QFETCH(int, type);
  QFETCH(QString, data);
  const Symbol s = encode(type, data);
  QTEST(s.checksum, "checksum");
  QTEST(s.humanReadable, "humanReadable");
  QTEST(int(modules(s).size()), "width");
  QVERIFY(!s.twoWidth && !s.heightCoded);
  QCOMPARE(s.elements.size() % 2, 1u);  // starts and ends with a bar
  // A guard list has one flag for each bar, and n elements starting and ending with a bar have (n
  // + 1) / 2 bars. EAN-13 has 59 elements and so 30 flags. An empty list means that no bar is
  // drawn long.
  QVERIFY(s.guard.empty() || s.guard.size() == (s.elements.size() + 1) / 2);
  QTEST(int(std::count(s.guard.begin(), s.guard.end(), true)), "guards");
}

void TestBarcodeEncoders::ean13LeadingDigit_data() {
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("parity");  // the published parity table
  QTest::addColumn<QString>("read");

  // EAN-13 does not draw its first digit; the parities of the next six digits tell it. The index
  // in this table is that digit, and data and read below must keep the same order.
  const char *parities[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                              "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  const char *data[10] = {"001234567890", "123456789012", "290123456789", "312345678901", "401234567890",
                          "501234567890", "690123456789", "712345678901", "812345678901", "978020137962"};
  const char *read[10] = {"0012345678905", "1234567890128", "2901234567896", "3123456789019", "4012345678901",
                          "5012345678900", "6901234567892", "7123456789015", "8123456789014", "9780201379624"};
  for (int d = 0; d < 10; ++d)
    QTest::addRow("leading %d", d) << QString::fromLatin1(data[d]) << QString::fromLatin1(parities[d])
                                   << QString::fromLatin1(read[d]);
}

void TestBarcodeEncoders::ean13LeadingDigit() {
  QFETCH(QString, data);
  const Symbol s = encode(Ean13, data);
  QTEST(leftParity(s), "parity");
  const Reference z = zintEncode(BARCODE_EANX, data.toLatin1());
  QVERIFY2(z.error.isEmpty(), qPrintable(z.error));
  QCOMPARE(elementText(s), z.runs);
  QTEST(s.humanReadable, "read");
  // value(0) gives an empty string when zbar finds nothing, so an unreadable symbol fails the
  // comparison instead of reading past the list.
  QTEST(zbarDecode(render(s), zbar::ZBAR_EAN13).value(0), "read");
}

void TestBarcodeEncoders::zbarReadsBack_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("read");

  QTest::newRow("UPC-A") << int(UpcA) << "03600029145"
                         << "036000291452";
  QTest::newRow("EAN-8") << int(Ean8) << "9638507"
                         << "96385074";
  QTest::newRow("UPC-E0") << int(UpcE0) << "425261"
                          << "04252614";
  // Number system 0 through the 11-digit road: each zero-suppression rule once.
  QTest::newRow("UPC-E 10 mfr x00") << int(UpcE10) << "01200000345"
                                    << "01234505";
  // A manufacturer ending in 00 leaves room for items up to 99: 12300 and 00045 shrink to 123, 45
  // and a final 3. The check digit 1 is that of the full number.
  QTest::newRow("UPC-E 10 mfr 00") << int(UpcE10) << "01230000045"
                                   << "01234531";
  // A manufacturer ending in a single 0 leaves room for a one-digit item: 12340 and 00007 shrink
  // to 1234, 7 and a final 4.
  QTest::newRow("UPC-E 10 mfr 0") << int(UpcE10) << "01234000007"
                                  << "01234747";
  QTest::newRow("UPC-E 10 item 5-9") << int(UpcE10) << "01234500006"
                                     << "01234565";
  QTest::newRow("128 auto text") << int(Code128Auto) << "Hello, World!"
                                 << "Hello, World!";
  QTest::newRow("128 auto digits") << int(Code128Auto) << "12345"
                                   << "12345";
  QTest::newRow("128 auto mixed") << int(Code128Auto) << "HI345678"
                                  << "HI345678";
  // The tab exists only in set A and the small letters only in set B, so this row cannot be
  // encoded without leaving a set.
  QTest::newRow("128 auto shift") << int(Code128Auto) << "ab\tcd"
                                  << "ab\tcd";
  QTest::newRow("128 auto controls") << int(Code128Auto) << "AB\r\nx\ty\r"
                                     << "AB\r\nx\ty\r";
  QTest::newRow("128 auto one") << int(Code128Auto) << "x"
                                << "x";
  QTest::newRow("128 A") << int(Code128A) << "PJJ123C\r"
                         << "PJJ123C\r";
  QTest::newRow("128 B") << int(Code128B) << "abc 123456~"
                         << "abc 123456~";
  QTest::newRow("128 C") << int(Code128C) << "00998877"
                         << "00998877";
  // The FNC1 that marks a UCC-128 symbol does not show in the text read back, which is the bare
  // data.
  QTest::newRow("UCC-128") << int(Ucc128) << "400123456"
                           << "400123456";
  QTest::newRow("93 extended $%/+") << int(Code93Extended) << "a$b%c/d+e"
                                    << "a$b%c/d+e";
  QTest::newRow("Codabar") << int(Codabar) << "A0123456789-$:/.+B"
                           << "A0123456789-$:/.+B";
}

void TestBarcodeEncoders::zbarReadsBack() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QTEST(zbarDecode(render(encode(type, data))).value(0), "read");
}

void TestBarcodeEncoders::matchesZint_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QByteArray>("zintInput");
  QTest::addColumn<bool>("sameChoice");  // false: a tie the two encoders break differently

  // A row without its own zint input gives zint the same characters. The test is for null, not for
  // empty, so that only a left-out argument counts as missing.
  const auto add = [](const QByteArray &name, int type, const QString &data, const QByteArray &zintInput = {},
                      bool sameChoice = true) {
    QTest::newRow(name.constData()) << type << data << (zintInput.isNull() ? data.toLatin1() : zintInput) << sameChoice;
  };
  const auto ascii = [](int first, int last) {
    QString t;
    for (int c = first; c <= last; ++c) t += QChar(c);
    return t;
  };

  add("39 CODE39", Code39, "CODE39");
  add("39 all characters", Code39, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
  add("39 one", Code39, "7");
  add("39 extended Code39", Code39Extended, "Code39");
  // This row starts with a NUL character, so it passes only if the text travels with its length
  // and is not cut at the first zero.
  add("39 extended controls", Code39Extended, ascii(0, 31));
  add("39 extended space-?", Code39Extended, ascii(32, 63));
  add("39 extended @-_", Code39Extended, ascii(64, 95));
  add("39 extended `-DEL", Code39Extended, ascii(96, 127));

  add("2of5 even", Interleaved2of5, "1234567890");
  // Interleaved 2 of 5 codes digits in pairs, so an odd count takes a leading zero: 12345 is drawn
  // as 012345.
  add("2of5 odd", Interleaved2of5, "12345");
  add("2of5 one", Interleaved2of5, "7");
  add("2of5 zeros", Interleaved2of5, "000000");

  add("93 CODE 93", Code93, "CODE 93");
  add("93 all characters", Code93, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
  add("93 one", Code93, "Z");
  add("93 check value a shift", Code93, "BJJ");
  add("93 extended Zorbel", Code93Extended, "Zorbel 5!");
  add("93 extended controls", Code93Extended, ascii(0, 31));
  add("93 extended space-?", Code93Extended, ascii(32, 63));
  add("93 extended @-_", Code93Extended, ascii(64, 95));
  add("93 extended `-DEL", Code93Extended, ascii(96, 127));
  add("93 extended $%/+", Code93Extended, "$%/+");

  // UpcE1 implies number system 1, whereas zint wants it as the first digit of its input.
  add("UPC-E1", UpcE1, "425261", "1425261");
  add("UPC-E1 123456", UpcE1, "123456", "1123456");
  // zint gets the short form here, so this also checks the shortening: 14210000526 must become 1
  // and 425261.
  add("UPC-E 10 mfr x00", UpcE10, "14210000526", "1425261");
  add("UPC-E 10 mfr 00", UpcE10, "11230000045", "1123453");
  add("UPC-E 10 mfr 0", UpcE10, "11234000007", "1123474");
  add("UPC-E 10 item 5-9", UpcE10, "11234500009", "1123459");
  // The last digit selects how a UPC-E number expands: 0 to 2, 3, 4 and 5 to 9 are the four cases.
  // Running through all ten digits meets each of them.
  for (int d = 0; d <= 9; ++d)
    add("UPC-E0 check " + QByteArray::number(d), UpcE0, QStringLiteral("12345%1").arg(d),
        QStringLiteral("012345%1").arg(d).toLatin1());
  add("UPC-A", UpcA, "03600029145");
  add("UPC-A 6", UpcA, "61414100003");
  add("EAN-13", Ean13, "590123412345");
  add("EAN-8", Ean8, "9638507");
  add("EAN-8 zeros", Ean8, "0000000");

  // Every symbol value once, in runs short enough for zint (60 symbol characters at most).
  const auto addRun = [&](const char *name, int first, int last, bool pairs) {
    QString run;
    // Pairs are padded to two digits, so 7 adds "07". An unpadded digit would shift every pair
    // behind it.
    for (int c = first; c <= last; ++c) run += pairs ? QStringLiteral("%1").arg(c, 2, 10, QChar(u'0')) : QChar(c);
    add(name, Code128Auto, run);
  };
  addRun("128 set C 00-49", 0, 49, true);
  addRun("128 set C 50-99", 50, 99, true);
  addRun("128 set B space-O", 32, 79, false);
  addRun("128 set B P-DEL", 80, 127, false);
  addRun("128 set A controls", 0, 31, false);
  // A lone character of the other set at the very end: a switch or a Shift, both one
  // symbol, so only the length is compared.
  const QList<std::pair<QByteArray, bool>> mixed = {
      {"12345", true},       {"123", true},           {"1234", true},          {"12", true},
      {"AB12345", true},     {"HI345678", true},      {"ab\tcd", true},        {"\tab\tc", true},
      {"x1234567y", true},   {"code128\r\n42", true}, {"1234567890123", true}, {"a1b2c3d4e5", true},
      {"AB\r\nx\ty", false}, {"ABC\x7f\r", false},    {"a\x01", false}};
  for (const auto &[m, sameChoice] : mixed)
    add("128 " + m.toPercentEncoding(), Code128Auto, QString::fromLatin1(m), m, sameChoice);
  // zint has no forced sets; where its own choice is the forced set, the symbols agree.
  add("128 A forced", Code128A, "AB\tCD\r");
  add("128 B forced", Code128B, "abcdef");
  add("128 C forced", Code128C, "345678");

  add("UCC-128 AI 400", Ucc128, "400123456", "[400]123456");
  add("UCC-128 AI 10", Ucc128, "101234567", "[10]1234567");

  add("Codabar", Codabar, "A40156B");
  add("Codabar all characters", Codabar, "A0123456789-$:/.+B");
  add("Codabar C D", Codabar, "C1D");

  add("MSI", MsiPlessey, "1234567");
  add("MSI one digit", MsiPlessey, "0");
  add("MSI long", MsiPlessey, "80523900017264");

  add("Postnet ZIP", PostnetZip4, "93401");
  add("Postnet ZIP+4", PostnetZip4, "555551237");
  add("Postnet delivery point", PostnetZip4, "14225210599");
}

void TestBarcodeEncoders::matchesZint() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(QByteArray, zintInput);
  QFETCH(bool, sameChoice);
  const Symbol s = encode(type, data);
  const ZintType zt = zintType(type);
  // Passing our own twoWidth makes zint's runs use the same notation, 1 or 2, so elementText can
  // be compared with them.
  const Reference z = zintEncode(zt.symbology, zintInput, zt.option2, s.twoWidth);
  QVERIFY2(z.error.isEmpty(), qPrintable(z.error));
  if (sameChoice)
    QCOMPARE(elementText(s), z.runs);
  else
    QCOMPARE(modules(s).size(), z.modules);
  // The element strings hide how wide a wide element is. Drawing our symbol with zint's ratio must
  // give zint's length; a ratio of 0 means that zint had no wide element to measure.
  if (s.twoWidth && z.wideRatio) QCOMPARE(modules(s, z.wideRatio).size(), z.modules);
  if (s.heightCoded) {
    QString tall;
    for (bool t : s.tall) tall += t ? u'|' : u'.';
    QCOMPARE(tall, z.tall);
  }
  // The range test relies on the type constants from UpcA to Ean8 standing together in the
  // enumeration.
  if (type >= UpcA && type <= Ean8) QCOMPARE(s.humanReadable, z.text);  // check digit

  // Only a quiet zone of 9 modules passes: 9 * 0.015 is 0.135 inch, while 8 * 0.015 is 0.12 and
  // too short.
  if (type == PostnetZip4) {
    // zint counts Postnet's quiet zone in half pitches; the eighth of an inch mail sorters
    // need must hold at the narrowest bar they take, 0.015 inch.
    for (int quiet : {s.quietLeft, s.quietRight}) QVERIFY(quiet * 0.015 >= 0.125 && (quiet - 1) * 0.015 < 0.125);
  } else {
    QCOMPARE(s.quietLeft, z.quietLeft);
    QCOMPARE(s.quietRight, z.quietRight);
  }
}

void TestBarcodeEncoders::neverLongerThanZint_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("alphabet");
  QTest::addColumn<int>("maxLength");

  QTest::newRow("128 digits and upper case") << int(Code128Auto) << "0123456789AB" << 20;
  QTest::newRow("128 digits and lower case") << int(Code128Auto) << "0123456789ab" << 20;
  QTest::newRow("128 controls and lower case") << int(Code128Auto) << "\t\r012Aab" << 20;
  // The repeated zeros make digits far more likely than the tab or the letter, so long digit runs
  // with a rare interruption come up.
  QTest::newRow("128 controls, lower case, long digit runs")
      << int(Code128Auto) << QStringLiteral("\t") + "a" + "0000000000000000123456789" << 30;
  QTest::newRow("93 extended shifts and pairs") << int(Code93Extended) << "$%/+aA1 \r" << 20;
}

void TestBarcodeEncoders::neverLongerThanZint() {
  QFETCH(int, type);
  QFETCH(QString, alphabet);
  QFETCH(int, maxLength);
  // The fixed seed gives the same 2000 texts in every run, so a failure can be repeated.
  QRandomGenerator g(20270101);
  for (int n = 0; n < 2000; ++n) {
    const QString data = randomText(g, alphabet, maxLength);
    const Symbol s = encode(type, data);
    const Reference z = zintEncode(zintType(type).symbology, data.toLatin1());
    QVERIFY2(z.error.isEmpty(), qPrintable(z.error));
    // Percent encoding makes tabs and carriage returns visible in the failure message.
    const QString shown = QString::fromLatin1(data.toLatin1().toPercentEncoding());
    if (modules(s).size() > z.modules)
      QFAIL(qPrintable(QStringLiteral("%1 modules, zint %2: ").arg(modules(s).size()).arg(z.modules) + shown));
    // Code 128: the fewest symbols any choice of sets allows (11 modules each; check and stop 24).
    const qsizetype symbols = (modules(s).size() - 24) / 11;
    // Only Code 128 has 11-module symbols, so the type is tested first. "12345" is 79 modules
    // long: (79 - 24) / 11 = 5, which the search must also find.
    if (type == Code128Auto && symbols != fewestCode128Symbols(data.toLatin1()))
      QFAIL(qPrintable(
          QStringLiteral("%1 symbols, fewest %2: ").arg(symbols).arg(fewestCode128Symbols(data.toLatin1())) + shown));
  }
}

void TestBarcodeEncoders::forcedSetsStay_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");
  QTest::addColumn<QString>("start");  // widths of the start character
  QTest::addColumn<int>("symbols");    // start, data and check characters

  // A forced set spends one symbol on each digit: start, eight digits and check make 10, where set
  // C needs only 6 for the same data.
  QTest::newRow("A keeps digits") << int(Code128A) << "12345678"
                                  << "211412" << 10;
  QTest::newRow("B keeps digits") << int(Code128B) << "12345678"
                                  << "211214" << 10;
  QTest::newRow("C pairs") << int(Code128C) << "12345678"
                           << "211232" << 6;
  QTest::newRow("auto takes C") << int(Code128Auto) << "12345678"
                                << "211232" << 6;
}

void TestBarcodeEncoders::forcedSetsStay() {
  QFETCH(int, type);
  QFETCH(QString, data);
  QFETCH(int, symbols);
  const Symbol s = encode(type, data);
  // A Code 128 character has six elements, so the first six digits of the text are the start
  // character, which names the set.
  QTEST(elementText(s).left(6), "start");
  QCOMPARE(int(modules(s).size()), symbols * 11 + 13);
}

void TestBarcodeEncoders::refused_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("data");

  QTest::newRow("UPC-A short") << int(UpcA) << "0360002914";
  QTest::newRow("UPC-A with check") << int(UpcA) << "036000291452";
  QTest::newRow("UPC-A letter") << int(UpcA) << "0360002914A";
  QTest::newRow("UPC-A empty") << int(UpcA) << "";
  QTest::newRow("UPC-E 10 no zeros") << int(UpcE10) << "12345678901";
  // Manufacturer 12000 would allow the short form, but only for items up to 999; this item is
  // 1000.
  QTest::newRow("UPC-E 10 item too big") << int(UpcE10) << "11200001000";
  // Apart from the first digit this is the number that zbarReadsBack accepts, so the number system
  // alone must cause the refusal.
  QTest::newRow("UPC-E 10 system 2") << int(UpcE10) << "21234500006";
  QTest::newRow("UPC-E 10 short") << int(UpcE10) << "1123450000";
  QTest::newRow("UPC-E0 long") << int(UpcE0) << "1234567";
  QTest::newRow("UPC-E1 space") << int(UpcE1) << " 12345";
  QTest::newRow("EAN-13 short") << int(Ean13) << "40063813339";
  // With the sign the text has the required 12 characters, so a length test alone would let it
  // through.
  QTest::newRow("EAN-13 sign") << int(Ean13) << "-40063813339";
  QTest::newRow("EAN-8 long") << int(Ean8) << "96385074";
  QTest::newRow("128 auto empty") << int(Code128Auto) << "";
  // The last letter fits Latin-1 but lies above 127, which tells an ASCII limit from a Latin-1
  // one.
  QTest::newRow("128 auto beyond ASCII") << int(Code128Auto) << QString::fromUtf8("caf\u00e9");
  QTest::newRow("128 A lower case") << int(Code128A) << "ABc";
  QTest::newRow("128 B control") << int(Code128B) << "ab\rc";
  QTest::newRow("128 C odd") << int(Code128C) << "12345";
  QTest::newRow("128 C letter") << int(Code128C) << "12A4";
  QTest::newRow("128 C empty") << int(Code128C) << "";
  QTest::newRow("UCC-128 letter") << int(Ucc128) << "40012345A";
  QTest::newRow("UCC-128 empty") << int(Ucc128) << "";
}

void TestBarcodeEncoders::refused() {
  QFETCH(int, type);
  QFETCH(QString, data);
  try {
    encode(type, data);
    // Reached only when encode returned. QFAIL records the failure and returns; it does not throw,
    // so the handler below cannot swallow it.
    QFAIL("encoded");
  } catch (const platform::RuntimeError &e) {
    QCOMPARE(e.number(), platform::err::InvalidProperty);
    QVERIFY(!e.text().isEmpty());
  }
}

QTEST_MAIN(TestBarcodeEncoders)
#include "test_barcode_encoders.moc"
