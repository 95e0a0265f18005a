/*
 * Lists the tables and views of a database file over a private read-only connection. The path is
 * checked first; the connection is then opened, queried and removed before a format error is
 * raised or the names are returned, so neither outcome leaves it registered.
 */
#include "platform/database_check.h"

#include "platform/error.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform {

namespace {
QAtomicInt checkSerial;
}

QStringList read_only_table_names(const QString &path) {
  const QFileInfo fi(path);
  if (path.trimmed().isEmpty() || !fi.exists() || !fi.isFile())
    throw RuntimeError(err::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path));
  // A fresh serial per call: addDatabase replaces a connection whose name is already in use.
  const QString connection = QStringLiteral("zorbel-check-%1").arg(checkSerial.fetchAndAddRelaxed(1));
  QStringList names;
  bool isDatabase = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (db.open()) {
      QSqlQuery q(db);
      // open() succeeds on any file; the first read tells whether it is a database.
      if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))) {
        isDatabase = true;
        while (q.next()) names << q.value(0).toString();
      }
    }
    db.close();
  }
  // Runs after the block above because removeDatabase expects no QSqlDatabase or QSqlQuery to be
  // using the connection still.
  QSqlDatabase::removeDatabase(connection);
  if (!isDatabase)
    throw RuntimeError(err::DbNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
  return names;
}

}  // namespace platform
