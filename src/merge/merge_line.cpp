/*
 * Splits merge text lines into values and words the messages for sources that cannot be read.
 */
#include "merge/merge_line.h"

#include "platform/error.h"
#include "platform/merge_source.h"
#include "shared/message_value.h"

#include <QDir>
#include <QLocale>

QStringList split_merge_line(const QString &line, const QString &sep, qsizetype limit, bool *more) {
  QStringList pieces;
  if (more) *more = false;
  if (sep.isEmpty()) {
    pieces << line;
    return pieces;
  }
  qsizetype p = 0;
  for (;;) {
    // Tested before the next piece is cut, so `more` is set only after a separator was passed.
    // With limit 2, "a,b" gives a and b with `more` false; "a,b," gives the same pieces with
    // `more` true, as an empty third one follows.
    if (limit >= 0 && pieces.size() == limit) {
      if (more) *more = true;
      return pieces;
    }
    const qsizetype at = line.indexOf(sep, p);
    if (at < 0) {
      pieces << line.mid(p);
      return pieces;
    }
    pieces << line.mid(p, at - p);
    p = at + sep.size();
  }
}

QString count_text(qint64 n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(n); }

QString merge_file_fault(int32_t err, const QString &file, qint64 line) {
  const QString name = QDir::toNativeSeparators(file);
  // The empty answer at the end tells callers to treat the error as an ordinary one.
  if (err == platform::err::BadFileFormat) return QStringLiteral("%1 is not a text file.").arg(name);
  if (err == platform::err::LineTooLong)
    return QStringLiteral("Line %1 of %2 is longer than %3 characters.")
        .arg(count_text(line), name, count_text(platform::TextInput::kMaxLine));
  return {};
}

QString merge_table_fault(qint64 record, const QString &table) {
  return QStringLiteral("Record %1 of %2 has a value longer than %3 characters.")
      .arg(count_text(record), message_value(table), count_text(platform::kMaxMergeText));
}
