// Code 93 and Extended Code 93 (full ASCII), with the two modulo-47 check characters C and K.
//
// Extended Code 93 writes the 43 data characters as themselves and every other ASCII
// character as the full-ASCII pair of Extended Code 39, with Code 93's own four shift
// characters in place of $, %, / and +. ChecksumString shows C and K as characters;
// a check value that is a shift character shows as "($)", "(%)", "(/)" or "(+)".

#include "platform/barcode/encoding.h"
#include "platform/barcode/symbol.h"

#include <vector>

namespace platform::barcode {

namespace {

// The 43 data characters in value order; values 43 to 46 are the shift characters.
constexpr QStringView kChars = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr const char *kShiftNames[4] = {"($)", "(%)", "(/)", "(+)"};
constexpr QStringView kShifts = u"$%/+";
constexpr int kFirstShift = 43;

// Bar and space widths in modules of each value, bar first; every character is 9 modules.
constexpr const char *kPatterns[47] = {"131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
                                       "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
                                       "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
                                       "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
                                       "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
                                       "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
constexpr const char *kStartStop = "111141";

int checkValue(const std::vector<int> &values, int maxWeight) {
  int sum = 0;
  int weight = 1;
  for (auto v = values.rbegin(); v != values.rend(); ++v) {
    sum += *v * weight;
    weight = weight == maxWeight ? 1 : weight + 1;
  }
  return sum % 47;
}

QString checkText(int value) {
  return value < kFirstShift ? QString(kChars[value]) : QString::fromLatin1(kShiftNames[value - kFirstShift]);
}

}  // namespace

Symbol encodeCode93(const QString &data, bool extended) {
  const QString name = extended ? QStringLiteral("Extended Code 93") : QStringLiteral("Code 93");
  detail::requireData(data, name);
  std::vector<int> values;
  for (QChar c : data) {
    // Code 93's shift characters are symbol values of their own, so $ % / + (and every other
    // data character) stand for themselves: one character where a pair would take two.
    if (extended && kChars.indexOf(c) < 0) {
      const char *pair = detail::fullAsciiPair(c.unicode());
      if (!pair) detail::refuse(QStringLiteral("%1 cannot encode the character %2").arg(name, detail::describe(c)));
      values.push_back(kFirstShift + static_cast<int>(kShifts.indexOf(QLatin1Char(pair[0]))));
      values.push_back(static_cast<int>(kChars.indexOf(QLatin1Char(pair[1]))));
    } else {
      const qsizetype v = kChars.indexOf(c);
      if (v < 0)
        detail::refuse(QStringLiteral("%1 cannot encode the character %2 (it takes 0-9, A-Z, space and - . $ / + %)")
                           .arg(name, detail::describe(c)));
      values.push_back(static_cast<int>(v));
    }
  }
  const int c = checkValue(values, 20);
  values.push_back(c);
  const int k = checkValue(values, 15);
  values.push_back(k);

  Symbol s;
  detail::appendWidths(s, kStartStop);
  for (int v : values) detail::appendWidths(s, kPatterns[v]);
  detail::appendWidths(s, kStartStop);
  s.elements.push_back(1);  // termination bar
  s.checksum = checkText(c) + checkText(k);
  s.humanReadable = data + s.checksum;
  return s;
}

}  // namespace platform::barcode
