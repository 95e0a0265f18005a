// MSI Plessey with its modulo-10 check digit: the digits in odd places counted from the
// right (the last digit is place 1) are read as one number and doubled, and the digits of
// the product are added to the digits in even places; the check digit brings that sum to a
// multiple of ten.

#include "platform/barcode/encoding.h"
#include "platform/barcode/symbol.h"

namespace platform::barcode {

namespace {

QString mod10(const QString &digits) {
  QString odd;
  int sum = 0;
  for (qsizetype i = digits.size() - 1, place = 1; i >= 0; --i, ++place) {
    if (place % 2)
      odd.prepend(digits[i]);
    else
      sum += digits[i].digitValue();
  }
  // Doubling a digit string: add each digit twice, carrying tens into the digit sum.
  for (QChar d : odd) {
    const int twice = 2 * d.digitValue();
    sum += twice / 10 + twice % 10;
  }
  return QString::number((10 - sum % 10) % 10);
}

// One bit: a 1 is a wide bar and a narrow space, a 0 a narrow bar and a wide space.
void appendBit(Symbol &s, bool one) {
  s.elements.push_back(one ? 2 : 1);
  s.elements.push_back(one ? 1 : 2);
}

}  // namespace

Symbol encodeMsiPlessey(const QString &data) {
  detail::requireDigits(data, QStringLiteral("MSI Plessy"));
  const QString check = mod10(data);
  const QString digits = data + check;

  Symbol s;
  s.twoWidth = true;
  s.quietLeft = s.quietRight = 12;
  appendBit(s, true);  // start
  for (QChar d : digits) {
    const int v = d.digitValue();
    for (int bit = 3; bit >= 0; --bit) appendBit(s, (v >> bit) & 1);
  }
  appendBit(s, false);  // stop, closed by a narrow bar
  s.elements.push_back(1);
  s.checksum = check;
  s.humanReadable = digits;
  return s;
}

}  // namespace platform::barcode
