#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QSqlQuery;

namespace platform {

// The names of a prepared statement's columns as the engine gives them (the driver's own
// field names lose every double quote).
QStringList columnNames(const QSqlQuery &q);
// The name by which a table's rows are addressed on that connection: the first of rowid,
// _rowid_ and oid that no column of the table (a generated one too) shadows; empty when all
// three are taken.
QString rowidName(const QSqlDatabase &db, const QString &table);

class Database;
class TableRows;

// A record set: the rows of a table or query, read field by field with a current row.
// Record sets over a table (not a query) can also add and update rows.
class Recordset {
 public:
  Recordset() = default;

  bool eof() const { return pos_ >= rows_.size(); }
  int recordCount() const { return static_cast<int>(rows_.size()); }
  void moveFirst() { pos_ = 0; }
  void moveNext();
  void moveLast() { pos_ = rows_.isEmpty() ? 0 : rows_.size() - 1; }

  // The current row's value of a field (names matched without regard to case);
  // a Null value is an invalid-typed null QVariant.
  QVariant field(const QString &name) const;
  bool isNull(const QString &name) const { return field(name).isNull(); }

  // Editing (table record sets only): addNew or edit, set fields, update. An added row is
  // read back by the row id its insert was given, and becomes the current row. An update
  // that changes no row (another program deleted it) is run-time error 3167.
  void addNew();
  void edit();
  void setField(const QString &name, const QVariant &value);
  void update();

 private:
  friend class Database;
  int column(const QString &name) const;
  void refuseEditing() const;

  std::shared_ptr<Database> db_;
  QString table_;    // empty for a query
  QString rowidAs_;  // the name that addresses SQLite's own row id; empty: rows cannot be addressed
  QStringList names_;
  QVector<QVector<QVariant>> rows_;
  QVector<qint64> rowids_;
  qsizetype pos_ = 0;
  enum class Mode { None, Add, Edit } mode_ = Mode::None;
  QVector<QVariant> buffer_;
};

// A database file opened through the engine. Errors are RuntimeErrors with the
// engine's numbers (3024 missing file, 3078 missing table, 3343 not a database).
// Text from users is always passed as a parameter or as a quoted identifier.
//
// One file has one connection in the program: every open of the same file hands out the
// same Database, so that a transaction covers every record set and statement on that file.
// SQL on it may call casefold(text), the text with every letter case-folded (Unicode), to
// compare names without regard to letter case.
class Database : public std::enable_shared_from_this<Database> {
 public:
  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  // The file's connection, opened on first use and shared while anyone holds it.
  static std::shared_ptr<Database> open(const QString &path);

  const QString &path() const { return path_; }

  // Record set options.
  static constexpr int AppendOnly = 8;  // a table record set for adding rows: it reads none

  // A table name, or SQL text starting with SELECT, with positional parameters.
  Recordset openRecordset(const QString &source, const QVariantList &params = {}, int options = 0);
  // Runs a statement; returns the rows it changed.
  int execute(const QString &sql, const QVariantList &params = {});
  QStringList tableNames() const;
  bool hasTable(const QString &name) const;
  static QString quoteIdentifier(const QString &name);

  // Transactions: everything between beginTrans and commitTrans is kept whole or not at all.
  // They do not nest (run-time error 3034 for a second begin); rollback without a
  // transaction does nothing.
  // A write transaction takes the file's write lock at once; a read transaction only keeps
  // what it reads consistent.
  void beginTrans(bool write = true);
  void commitTrans();
  void rollback();
  bool inTransaction() const { return inTransaction_; }

 private:
  explicit Database(QString path, QString key);
  [[noreturn]] void fail(const QString &what, const QString &driverText) const;
  // Runs a statement; `insertId` receives the row id an insert was given.
  int run(const QString &sql, const QVariantList &params, qint64 *insertId = nullptr);
  QString rowidName(const QString &table) const { return platform::rowidName(db_, table); }
  friend class Recordset;
  friend class TableRows;

  QString path_;
  QString key_;
  QString connection_;
  QSqlDatabase db_;
  bool inTransaction_ = false;
};

// Rolls back an open transaction when it goes out of scope without a commit.
class Transaction {
 public:
  explicit Transaction(std::shared_ptr<Database> db, bool write = true);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;
  void commit();
  Database &database() const { return *db_; }

 private:
  std::shared_ptr<Database> db_;
  bool open_ = true;
};

// The rows of one table (or view) for editing them one at a time, as a data grid does. Each
// row keeps the key that finds it again: SQLite's own row id, or the primary key of a table
// that has no row id. Rows are never found by their values, so two rows that hold the same
// values stay apart. Every write is one transaction: a value the database refuses leaves the
// table as it was and the row as it was read. Errors are RuntimeErrors.
class TableRows {
 public:
  // The columns (empty: every column) of the rows of `table` that `filter` keeps. The table
  // name is only ever a quoted identifier; `filter` is SQL text the system writes itself,
  // with positional parameters for any value. 3078 when there is no such table.
  TableRows(std::shared_ptr<Database> db, const QString &table, const QStringList &columns = {},
            const QString &filter = {}, const QVariantList &params = {});

  const QString &table() const { return table_; }  // as the database spells it
  const QStringList &names() const { return names_; }
  int count() const { return static_cast<int>(values_.size()); }
  // A Null value is a null QVariant.
  QVariant value(int row, int column) const { return values_[row][column]; }

  // Empty when rows can be written; otherwise the reason they cannot.
  const QString &readOnlyReason() const { return readOnly_; }
  bool readOnly() const { return !readOnly_.isEmpty(); }

  // Writes the given columns of one row (column index to value); the row then holds what the
  // database stored. 3167 when the row is no longer there.
  void update(int row, const QMap<int, QVariant> &values);
  // Adds a row with the given columns (the others take their defaults) at the end.
  void insert(const QMap<int, QVariant> &values);
  // Deletes the rows, all or none. A row that is no longer there is simply dropped.
  void remove(QList<int> rows);

 private:
  // The key's WHERE clause ("k1 IS ? AND ...") and what it RETURNs first.
  QString keyMatch() const;
  void refuseWriting() const;
  // Runs a write that RETURNs the key and the columns; the rows it gave back.
  QVector<QVector<QVariant>> write(const QString &sql, const QVariantList &params);
  void take(const QVector<QVariant> &returned, QVariantList &key, QVector<QVariant> &values) const;

  std::shared_ptr<Database> db_;
  QString table_;
  QStringList names_;
  QStringList key_;  // quoted column names or the row id's name, empty when read-only
  QString readOnly_;
  QVector<QVariantList> keys_;
  QVector<QVector<QVariant>> values_;
};

// The data control of the forms run time: a database name, a record source (with its
// parameters) and options; Refresh opens the database and the record set.
class DataControl : public QObject {
 public:
  explicit DataControl(const QString &name, QObject *parent = nullptr) : QObject(parent) { setObjectName(name); }

  QString DatabaseName;
  QString RecordSource;
  QVariantList Parameters;
  int Options = 0;

  void Refresh();
  Recordset &recordset() { return rs_; }
  std::shared_ptr<Database> database() const { return db_; }

 private:
  std::shared_ptr<Database> db_;
  Recordset rs_;
};

}  // namespace platform
