// Postnet: a ZIP code (5 digits), ZIP+4 (9) or a delivery point code (11), then a check
// digit that brings the sum of all digits to a multiple of ten, between two full frame bars.
// Each digit is five bars, two of them full and three half.

#include "platform/barcode/encoding.h"
#include "platform/barcode/symbol.h"

namespace platform::barcode {

namespace {

// Full (1) and half (0) bars of each digit.
constexpr const char *kDigits[10] = {"11000", "00011", "00101", "00110", "01001",
                                     "01010", "01100", "10001", "10010", "10100"};

void appendBar(Symbol &s, bool full) {
  if (!s.elements.empty()) s.elements.push_back(1);
  s.elements.push_back(1);
  s.tall.push_back(full);
}

}  // namespace

Symbol encodePostnet(const QString &data) {
  const QString name = QStringLiteral("Postnet Zip + 4");
  detail::requireDigits(data, name);
  if (data.size() != 5 && data.size() != 9 && data.size() != 11)
    detail::refuse(QStringLiteral("%1 needs 5, 9 or 11 digits, not %2").arg(name).arg(data.size()));
  int sum = 0;
  for (QChar d : data) sum += d.digitValue();
  const QString check = QString::number((10 - sum % 10) % 10);

  Symbol s;
  s.heightCoded = true;
  // Mail sorters want an eighth of an inch clear each side: nine bar widths hold it at the
  // narrowest bar they take (0.015 inch).
  s.quietLeft = s.quietRight = 9;
  appendBar(s, true);
  for (QChar d : data + check)
    for (const char *b = kDigits[d.digitValue()]; *b; ++b) appendBar(s, *b == '1');
  appendBar(s, true);
  s.checksum = check;
  s.humanReadable = data + check;
  return s;
}

}  // namespace platform::barcode
