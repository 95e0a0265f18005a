// UPC-A, UPC-E, EAN-13 and EAN-8.
//
// Data readings of the UPC-E types:
//  - UPC E 10 Digit: the 11-digit UPC-A message (number system digit, 5-digit manufacturer
//    number, 5-digit item number; the "10 digits" follow the number system digit), which is
//    zero-suppressed to UPC-E by the published rules; data that has no UPC-E form is refused.
//  - UPC E0 / UPC E1 6 Digit: the six digits of the UPC-E symbol itself, number system 0 / 1.
// The UPC-E check digit is that of the expanded UPC-A message, carried in the parity pattern.

#include "platform/barcode/encoding.h"
#include "platform/barcode/symbol.h"

#include <optional>

namespace platform::barcode {

namespace {

// Left-hand odd-parity (L) widths, space first. R uses the same widths bar first;
// even parity (G) is L mirrored.
constexpr uint8_t kDigitWidths[10][4] = {{3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}, {1, 1, 3, 2},
                                         {1, 2, 3, 1}, {1, 1, 1, 4}, {1, 3, 1, 2}, {1, 2, 1, 3}, {3, 1, 1, 2}};

// EAN-13: the left half's parities, set by the leading digit.
constexpr const char *kEan13Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                          "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// UPC-E: parities set by the check digit for number system 0; number system 1 inverts them.
constexpr const char *kUpcEParity[10] = {"GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL",
                                         "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};

class Builder {
 public:
  // Elements alternate bar, space from the first, so an element's index says which it is.
  void put(std::initializer_list<uint8_t> widths, bool guard = false) {
    for (uint8_t w : widths) {
      if (symbol_.elements.size() % 2 == 0) symbol_.guard.push_back(guard);
      symbol_.elements.push_back(w);
    }
  }
  void digit(QChar d, char parity, bool guard = false) {
    const uint8_t *w = kDigitWidths[d.digitValue()];
    if (parity == 'G')
      put({w[3], w[2], w[1], w[0]}, guard);
    else
      put({w[0], w[1], w[2], w[3]}, guard);
  }
  void sideGuard() { put({1, 1, 1}, true); }
  void centreGuard() { put({1, 1, 1, 1, 1}, true); }
  Symbol finish(int quietLeft, int quietRight, const QString &check, const QString &text) {
    symbol_.quietLeft = quietLeft;
    symbol_.quietRight = quietRight;
    symbol_.checksum = check;
    symbol_.humanReadable = text;
    return std::move(symbol_);
  }

 private:
  Symbol symbol_;
};

QString checkDigit(const QString &digits) {
  int sum = 0;
  int weight = 3;
  for (qsizetype i = digits.size() - 1; i >= 0; --i, weight = 4 - weight) sum += digits[i].digitValue() * weight;
  return QString::number((10 - sum % 10) % 10);
}

void requireDigits(const QString &data, qsizetype length, const QString &name) {
  detail::requireDigits(data, name);
  if (data.size() != length) detail::refuse(QStringLiteral("%1 needs exactly %2 digits").arg(name).arg(length));
}

// `digits`: all 13 digits with the check digit. UPC-A (leading 0) marks its first and last
// digit as guard bars too, as its printed form has them long.
Symbol ean13(const QString &digits, bool upcA) {
  Builder b;
  const char *parity = kEan13Parity[digits[0].digitValue()];
  b.sideGuard();
  for (int i = 1; i <= 6; ++i) b.digit(digits[i], parity[i - 1], upcA && i == 1);
  b.centreGuard();
  for (int i = 7; i <= 12; ++i) b.digit(digits[i], 'R', upcA && i == 12);
  b.sideGuard();
  const QString check = digits.right(1);
  return upcA ? b.finish(9, 9, check, digits.mid(1)) : b.finish(11, 7, check, digits);
}

Symbol ean8(const QString &digits) {
  Builder b;
  b.sideGuard();
  for (int i = 0; i < 4; ++i) b.digit(digits[i], 'L');
  b.centreGuard();
  for (int i = 4; i < 8; ++i) b.digit(digits[i], 'R');
  b.sideGuard();
  return b.finish(7, 7, digits.right(1), digits);
}

// The UPC-A message (11 digits) that UPC-E `six` stands for under number system `ns`.
QString expandUpcE(QChar ns, const QString &d) {
  switch (d[5].unicode()) {
    case u'0':
    case u'1':
    case u'2':
      return ns + d.left(2) + d[5] + QStringLiteral("0000") + d.mid(2, 3);
    case u'3':
      return ns + d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    case u'4':
      return ns + d.left(4) + QStringLiteral("00000") + d[4];
    default:
      return ns + d.left(5) + QStringLiteral("0000") + d[5];
  }
}

// Zero suppression of an 11-digit UPC-A message; the rules are tried in this order so
// that the result is the one valid UPC-E form.
std::optional<QString> compressUpcA(const QString &msg) {
  const QString mfr = msg.mid(1, 5);
  const QString item = msg.mid(6, 5);
  if (mfr[2] <= u'2' && mfr.endsWith(QStringLiteral("00")) && item.startsWith(QStringLiteral("00")))
    return mfr.left(2) + item.right(3) + mfr[2];
  if (mfr.endsWith(QStringLiteral("00")) && item.startsWith(QStringLiteral("000")))
    return mfr.left(3) + item.right(2) + u'3';
  if (mfr.endsWith(u'0') && item.startsWith(QStringLiteral("0000"))) return mfr.left(4) + item.right(1) + u'4';
  if (item.startsWith(QStringLiteral("0000")) && item[4] >= u'5') return mfr + item[4];
  return std::nullopt;
}

Symbol upcE(QChar ns, const QString &six) {
  const QString check = checkDigit(expandUpcE(ns, six));
  QString parity = QString::fromLatin1(kUpcEParity[check[0].digitValue()]);
  if (ns == u'1') {
    for (QChar &p : parity) p = p == u'G' ? u'L' : u'G';
  }
  Builder b;
  b.sideGuard();
  for (int i = 0; i < 6; ++i) b.digit(six[i], parity[i].toLatin1());
  b.put({1, 1, 1, 1, 1, 1}, true);
  return b.finish(9, 7, check, ns + six + check);
}

}  // namespace

Symbol encodeUpcEan(int type, const QString &data) {
  switch (type) {
    case UpcA:
      requireDigits(data, 11, QStringLiteral("UPC A"));
      return ean13(u'0' + data + checkDigit(data), true);
    case UpcE10: {
      requireDigits(data, 11, QStringLiteral("UPC E 10 Digit"));
      const std::optional<QString> six = data[0] <= u'1' ? compressUpcA(data) : std::nullopt;
      if (!six)
        detail::refuse(QStringLiteral("UPC E 10 Digit data %1 has no UPC-E form: it needs number system 0 or 1 "
                                      "and the zeros that UPC-E leaves out")
                           .arg(data));
      return upcE(data[0], *six);
    }
    case UpcE0:
    case UpcE1:
      requireDigits(data, 6, type == UpcE0 ? QStringLiteral("UPC E0 6 Digit") : QStringLiteral("UPC E1 6 Digit"));
      return upcE(type == UpcE0 ? u'0' : u'1', data);
    case Ean13:
      requireDigits(data, 12, QStringLiteral("EAN 13"));
      return ean13(data + checkDigit(data), false);
    case Ean8:
      requireDigits(data, 7, QStringLiteral("EAN 8"));
      return ean8(data + checkDigit(data));
    default:
      detail::refuse(QStringLiteral("Symbology %1 is not a UPC or EAN type").arg(type));
  }
}

}  // namespace platform::barcode
