// The settings file reader and writer on any bytes: reads never fail, and a write keeps the
// file readable with the value just written and every other line byte for byte.
#include "platform/profile.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArrayList lines(const QByteArray &bytes) {
  QByteArrayList l = bytes.split('\n');
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The write changed one line at most and added at most two (a section and its key). A last
// line without a line end may have gained the file's own.
bool keptOtherLines(QByteArray before, QByteArray after) {
  const QByteArray eol = before.contains("\r\n") ? "\r\n" : "\n";
  for (QByteArray *f : {&before, &after})
    if (!f->isEmpty() && !f->endsWith('\n')) *f += eol;
  const QByteArrayList a = lines(before), b = lines(after);
  qsizetype head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  qsizetype tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  return a.size() - head - tail <= 1 && b.size() - head - tail <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("zorbel.ini"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
  }
  const platform::ProfileFile ini(path);
  QString v;
  for (const char *key : {"labeltype", "gridx", "database"})
    ini.getString(QStringLiteral("Label"), QString::fromLatin1(key), QString(), v, 255);
  const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size < 40 ? size : 40)).trimmed();
  const QByteArray before = readAll(path);
  if (ini.writeString(QStringLiteral("Label"), QStringLiteral("labeltype"), value)) {
    if (!keptOtherLines(before, readAll(path))) std::abort();
    ini.getString(QStringLiteral("label"), QStringLiteral("LABELTYPE"), QString(), v, 4096);
    // What was written reads back, unless the value itself holds characters a one-line
    // value cannot keep (quotes around it, line breaks made blanks).
    QString expect = value;
    expect.replace(QLatin1String("\r\n"), QLatin1String(" "));
    expect.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    expect = expect.trimmed();
    if (expect.size() >= 2 && (expect.front() == u'"' || expect.front() == u'\'') && expect.back() == expect.front())
      expect = expect.mid(1, expect.size() - 2);
    if (v != expect && !expect.contains(QChar(0)) && !expect.contains(QChar::ReplacementCharacter)) std::abort();
  }
  return 0;
}
