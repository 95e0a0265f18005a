// Merge text files: the character-set choice, line input and the split on the separator.
// The first byte picks the separator; the rest is the file.
#include "merge/merge_line.h"
#include "platform/error.h"
#include "platform/merge_source.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  static const char *const seps[] = {",", ";", "\t", "::", ""};
  const QString sep = QString::fromLatin1(seps[data[0] % 5]);
  QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  try {
    platform::TextInput in(buffer);
    qsizetype total = 0;
    while (!in.eof()) {
      const QString line = in.lineInput();
      if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) __builtin_trap();
      // At most kMaxLine characters, a character being at most two UTF-16 units.
      if (line.size() > 2 * platform::TextInput::kMaxLine) __builtin_trap();
      const QStringList pieces = split_merge_line(line, sep);
      qsizetype joined = 0;
      for (const QString &p : pieces) joined += p.size();
      if (!sep.isEmpty() && joined + (pieces.size() - 1) * sep.size() != line.size()) __builtin_trap();
      // A limited split is the start of the whole one.
      const qsizetype limit = data[0] % 7;
      bool more = false;
      const QStringList first = split_merge_line(line, sep, limit, &more);
      if (!sep.isEmpty() && (first != pieces.mid(0, limit) || more != (pieces.size() > limit))) __builtin_trap();
      total += line.size();
    }
    if (total > bytes.size()) __builtin_trap();
  } catch (const platform::RuntimeError &) {
  }
  return 0;
}
