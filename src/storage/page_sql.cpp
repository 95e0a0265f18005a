/*
 * Turns page ids into checked query parameters and adds the italic column where save_text lacks
 * it.
 */
#include "storage/page_sql.h"

#include "platform/database.h"
#include "platform/error.h"

namespace page_sql {

namespace {
// "0042" gives 42; an empty text, "-1", "12a" and a number too large for 64 bits all throw.
qlonglong checkedId(const QString &digits) {
  bool ok = !digits.isEmpty();
  for (const QChar c : digits) ok = ok && c >= u'0' && c <= u'9';
  const qlonglong id = ok ? digits.toLongLong(&ok) : 0;
  if (!ok) throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
  return id;
}
}  // namespace

QVariant idNumber(const QString &digits) { return QVariant::fromValue(checkedId(digits)); }

QVariant idText(const QString &digits) { return QString::number(checkedId(digits)); }

void addItalicColumn(platform::Database &db) {
  // Asked first, because SQLite refuses to add a column name twice, in whatever letter case.
  if (db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_xinfo('save_text') WHERE name = 'fontitalic' "
                                      "COLLATE NOCASE"))
          .recordCount() > 0)
    return;
  db.execute(QStringLiteral("ALTER TABLE save_text ADD COLUMN fontitalic INTEGER"));
}

}  // namespace page_sql
