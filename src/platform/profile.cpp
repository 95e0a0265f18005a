#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace platform {

namespace {

// One line of the file as stored: its bytes without the line end, and the line end itself
// ("\n", "\r\n", or nothing for a last line without one). A write puts back every line it
// does not change byte for byte.
struct Line {
  QByteArray text;
  QByteArray end;
};

// False when the file exists but cannot be read: a write must not replace what it never saw.
bool readLines(const QString &path, std::vector<Line> &lines) {
  lines.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return !f.exists();
  const QByteArray all = f.readAll();
  qsizetype start = 0;
  while (start < all.size()) {
    const qsizetype nl = all.indexOf('\n', start);
    Line l;
    if (nl < 0) {
      l.text = all.mid(start);
      start = all.size();
    } else {
      l.text = all.mid(start, nl - start);
      l.end = "\n";
      start = nl + 1;
      if (l.text.endsWith('\r')) {
        l.text.chop(1);
        l.end = "\r\n";
      }
    }
    lines.push_back(std::move(l));
  }
  return true;
}

// Bytes 0x80 to 0x9F of the Windows code page 1252; 0xA0 to 0xFF are those of Latin-1. The
// five bytes the code page leaves undefined keep their own value, as Windows maps them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromCp1252(QByteArrayView bytes) {
  QString s(bytes.size(), Qt::Uninitialized);
  QChar *out = s.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
  }
  return s;
}

// A value as text: UTF-8 when its bytes are valid UTF-8, otherwise the Windows character
// set that files written by older programs (and by hand on Windows) use.
QString decode(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8(bytes);
  return utf8.hasError() ? fromCp1252(bytes) : s;
}

// "[name]" -> name; empty when the line is no section header.
QString sectionName(const QByteArray &line) {
  const QByteArray t = line.trimmed();
  if (!t.startsWith('[')) return {};
  const qsizetype close = t.indexOf(']');
  return decode((close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed());
}

bool isSection(const QByteArray &line) { return line.trimmed().startsWith('['); }

// Splits "key = value" at its first equals sign (a byte that is never part of a longer
// character in either character set); blanks around both are dropped.
bool keyOf(const QByteArray &line, QString &key, QString &value) {
  const QByteArray t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return false;
  const qsizetype eq = t.indexOf('=');
  if (eq < 0) return false;
  key = decode(t.left(eq).trimmed());
  value = decode(t.mid(eq + 1).trimmed());
  return true;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value holding a line break would start a new line of the file; keep it on one line.
QString oneLine(QString v) {
  v.replace(QLatin1String("\r\n"), QLatin1String(" "));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

}  // namespace

int ProfileFile::getString(const QString &section, const QString &key, const QString &def, QString &out,
                           int size) const {
  QString value = def;
  bool inSection = false;
  bool found = false;
  std::vector<Line> lines;
  readLines(path_, lines);
  for (const Line &line : lines) {
    if (isSection(line.text)) {
      if (inSection) break;  // the first section of that name answers
      inSection = sameName(sectionName(line.text), section);
      continue;
    }
    QString k, v;
    if (inSection && keyOf(line.text, k, v) && sameName(k, key)) {
      value = v;
      found = true;
      break;
    }
  }
  if (found && value.size() >= 2) {
    const QChar q = value.front();
    if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q) value = value.mid(1, value.size() - 2);
  }
  if (size <= 0) {
    out.clear();
    return 0;
  }
  out = value.left(size - 1);
  return static_cast<int>(out.size());
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value) const {
  std::vector<Line> lines;
  if (!readLines(path_, lines)) return false;
  QByteArray eol = "\n";
  for (const Line &l : lines)
    if (l.end == "\r\n") {
      eol = l.end;
      break;
    }
  const QByteArray entry = (key + QLatin1Char('=') + oneLine(value)).toUtf8();

  std::size_t sectionLine = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (isSection(lines[i].text) && sameName(sectionName(lines[i].text), section)) {
      sectionLine = i;
      break;
    }
  if (sectionLine == lines.size()) {
    lines.push_back({(QLatin1Char('[') + section + QLatin1Char(']')).toUtf8(), eol});
    lines.push_back({entry, eol});
  } else {
    std::size_t lastKey = sectionLine;
    bool replaced = false;
    for (std::size_t i = sectionLine + 1; i < lines.size() && !isSection(lines[i].text); ++i) {
      QString k, v;
      if (!keyOf(lines[i].text, k, v)) continue;
      lastKey = i;
      if (sameName(k, key)) {
        lines[i].text = entry;
        if (lines[i].end.isEmpty()) lines[i].end = eol;
        replaced = true;
        break;
      }
    }
    if (!replaced) lines.insert(lines.begin() + std::ptrdiff_t(lastKey + 1), {entry, eol});
  }

  QByteArray bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i].text;
    // Only the last line may go without a line end.
    bytes += lines[i].end.isEmpty() && i + 1 < lines.size() ? eol : lines[i].end;
  }

  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(bytes);
  return f.commit();
}

}  // namespace platform
