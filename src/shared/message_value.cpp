#include "shared/message_value.h"

namespace {

constexpr qsizetype kMaxQuoted = 60;

bool shown_as_mark(char32_t c) {
  const QChar::Category cat = QChar::category(c);
  return cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

}  // namespace

QString message_value(const QString &value) {
  QString out;
  qsizetype taken = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (taken == kMaxQuoted) return out + QChar(0x2026);
    const QChar c = value[i];
    // A pair of surrogates is one character.
    if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
      out += c;
      out += value[++i];
    } else {
      out += shown_as_mark(c.unicode()) || c.isSurrogate() ? QChar(u'?') : c;
    }
    ++taken;
  }
  return out;
}
