#include "platform/database.h"

#include "platform/error.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace platform {

namespace {
QAtomicInt connectionSerial;

// casefold(text): the text with every letter case-folded, so that names compare without
// regard to letter case beyond ASCII (SQLite's NOCASE and LIKE fold A-Z only).
void casefold(sqlite3_context *ctx, int, sqlite3_value **argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
  const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toCaseFolded().toUtf8();
  sqlite3_result_text(ctx, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// Functions live in the connection only: the file stays as any SQLite tool reads it.
bool addFunctions(const QSqlDatabase &db) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
  sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
  return h && sqlite3_create_function_v2(h, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, casefold,
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool isQuery(const QString &source) {
  const QString first = source.trimmed().section(QLatin1Char(' '), 0, 0);
  return first.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}
}  // namespace

QStringList columnNames(const QSqlQuery &q) {
  QStringList names;
  const QVariant handle = q.result() ? q.result()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return names;
  sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
  if (!stmt) return names;
  const int n = sqlite3_column_count(stmt);
  for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt, i));
  return names;
}

QString rowidName(const QSqlDatabase &db, const QString &table) {
  QStringList columns;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT name FROM pragma_table_xinfo(?)"));
  q.addBindValue(table);
  if (q.exec())
    while (q.next()) columns << q.value(0).toString();
  for (const QString &alias : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
    bool taken = false;
    for (const QString &c : columns) taken = taken || c.compare(alias, Qt::CaseInsensitive) == 0;
    if (!taken) return alias;
  }
  return {};
}

// ---- Recordset ----

void Recordset::moveNext() {
  if (pos_ < rows_.size()) ++pos_;
}

int Recordset::column(const QString &name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  throw RuntimeError(3265, QStringLiteral("Item not found in this collection."));
}

QVariant Recordset::field(const QString &name) const {
  const int c = column(name);
  if (mode_ != Mode::None) return buffer_[c];
  if (eof()) throw RuntimeError(3021, QStringLiteral("No current record."));
  return rows_[pos_][c];
}

void Recordset::refuseEditing() const {
  if (table_.isEmpty() || rowidAs_.isEmpty())
    throw RuntimeError(3027, QStringLiteral("Can't update. Database or object is read-only."));
}

void Recordset::addNew() {
  refuseEditing();
  mode_ = Mode::Add;
  buffer_ = QVector<QVariant>(names_.size());
}

void Recordset::edit() {
  refuseEditing();
  if (eof()) throw RuntimeError(3021, QStringLiteral("No current record."));
  mode_ = Mode::Edit;
  buffer_ = rows_[pos_];
}

void Recordset::setField(const QString &name, const QVariant &value) {
  if (mode_ == Mode::None) throw RuntimeError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
  buffer_[column(name)] = value;
}

void Recordset::update() {
  if (mode_ == Mode::None) throw RuntimeError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
  const Mode mode = mode_;
  mode_ = Mode::None;
  QStringList cols;
  QVariantList vals;
  for (int i = 0; i < names_.size(); ++i) {
    if (mode == Mode::Add && buffer_[i].isNull()) continue;  // let defaults and keys be assigned
    cols << Database::quoteIdentifier(names_[i]);
    vals << buffer_[i];
  }
  const QString table = Database::quoteIdentifier(table_);
  if (mode == Mode::Add) {
    QString sql = QStringLiteral("INSERT INTO %1").arg(table);
    if (cols.isEmpty()) {
      sql += QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
      sql += QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));
    }
    qint64 id = 0;
    db_->run(sql, vals, &id);
    // Read the stored row back by the id this insert was given, so assigned keys and
    // conversions are what the set shows; another writer's rows never come into it.
    Recordset back = db_->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, rowidAs_),
                                        {QVariant::fromValue(id)});
    if (back.eof()) throw RuntimeError(3167, QStringLiteral("Record is deleted."));
    rows_ << back.rows_.front();
    rowids_ << id;
    pos_ = rows_.size() - 1;
  } else {
    QStringList sets;
    for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
    vals << rowids_[pos_];
    const int changed =
        db_->run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(u','), rowidAs_), vals);
    if (changed == 0) throw RuntimeError(3167, QStringLiteral("Record is deleted."));
    rows_[pos_] = buffer_;
  }
}

// ---- Database ----

// Every Database of the program by its file's canonical path; each file has one connection.
static std::map<QString, std::weak_ptr<Database>> &openDatabases() {
  static std::map<QString, std::weak_ptr<Database>> open;
  return open;
}

Database::Database(QString path, QString key) : path_(std::move(path)), key_(std::move(key)) {
  connection_ = QStringLiteral("zorbel-db-%1").arg(connectionSerial.fetchAndAddRelaxed(1));
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
}

Database::~Database() {
  rollback();
  auto &open = openDatabases();
  if (auto it = open.find(key_); it != open.end() && it->second.expired()) open.erase(it);
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(connection_);
}

void Database::fail(const QString &what, const QString &driverText) const {
  QString text = what;
  if (!driverText.trimmed().isEmpty()) text += QStringLiteral(" (") + driverText.trimmed() + QLatin1Char(')');
  throw RuntimeError(err::DbGeneral, text, driverText.trimmed());
}

std::shared_ptr<Database> Database::open(const QString &path) {
  // An empty name would silently open a temporary database; a missing file would be created.
  const QFileInfo fi(path);
  if (path.trimmed().isEmpty() || !fi.exists() || !fi.isFile())
    throw RuntimeError(err::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path),
                       QStringLiteral("file not found"));
  const QString key = fi.canonicalFilePath();
  auto &open = openDatabases();
  if (auto it = open.find(key); it != open.end())
    if (std::shared_ptr<Database> db = it->second.lock()) return db;
  std::shared_ptr<Database> db(new Database(path, key));
  db->db_.setDatabaseName(path);
  db->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db->db_.open())
    throw RuntimeError(err::DbNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path),
                       db->db_.lastError().databaseText());
  // open() succeeds on any file; the first read tells whether it is a database.
  QSqlQuery probe(db->db_);
  if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
    throw RuntimeError(err::DbNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path),
                       probe.lastError().databaseText());
  probe.finish();
  if (!addFunctions(db->db_)) db->fail(QStringLiteral("Cannot prepare the connection to '%1'.").arg(path), {});
  open[key] = db;
  return db;
}

QString Database::quoteIdentifier(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

QStringList Database::tableNames() const {
  QStringList names;
  QSqlQuery q(db_);
  q.exec(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%' "
                     "ORDER BY rowid"));
  while (q.next()) names << q.value(0).toString();
  return names;
}

bool Database::hasTable(const QString &name) const {
  for (const QString &t : tableNames())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

Recordset Database::openRecordset(const QString &source, const QVariantList &params, int options) {
  Recordset rs;
  rs.db_ = shared_from_this();
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  // A table of that name is always the table, whatever its name looks like; only other
  // sources are query text (which the system writes itself, never a user).
  if (hasTable(source)) {
    rs.table_ = source;
    rs.rowidAs_ = rowidName(source);
    const QString where = (options & AppendOnly) ? QStringLiteral(" WHERE 0") : QString();
    const auto prepareTable = [&] {
      const QString cols = rs.rowidAs_.isEmpty() ? QStringLiteral("*") : rs.rowidAs_ + QStringLiteral(", *");
      return q.prepare(QStringLiteral("SELECT %1 FROM %2%3").arg(cols, quoteIdentifier(source), where));
    };
    // A table without row ids can be read but not edited.
    if (!prepareTable()) {
      rs.rowidAs_.clear();
      if (!prepareTable()) fail(QStringLiteral("The table could not be read."), q.lastError().text());
    }
  } else if (isQuery(source)) {
    if (!q.prepare(source)) {
      const QString t = q.lastError().text();
      if (t.contains(QLatin1String("no such table")))
        throw RuntimeError(err::DbTableNotFound, QStringLiteral("Couldn't find input table or query. (%1)").arg(t));
      fail(QStringLiteral("Syntax error in query."), t);
    }
  } else {
    throw RuntimeError(err::DbTableNotFound, QStringLiteral("Couldn't find input table or query '%1'.").arg(source));
  }
  for (const QVariant &p : params) q.addBindValue(p);
  if (!q.exec()) {
    const QString t = q.lastError().text();
    if (t.contains(QLatin1String("no such table")))
      throw RuntimeError(err::DbTableNotFound, QStringLiteral("Couldn't find input table or query. (%1)").arg(t));
    fail(QStringLiteral("The query could not be run."), t);
  }
  const QSqlRecord rec = q.record();
  const int first = rs.rowidAs_.isEmpty() ? 0 : 1;
  rs.names_ = columnNames(q).mid(first);
  while (q.next()) {
    QVector<QVariant> row;
    row.reserve(rec.count() - first);
    for (int i = first; i < rec.count(); ++i) row << q.value(i);
    rs.rows_ << row;
    if (first) rs.rowids_ << q.value(0).toLongLong();
  }
  if (q.lastError().isValid()) fail(QStringLiteral("The query could not be run."), q.lastError().text());
  return rs;
}

int Database::run(const QString &sql, const QVariantList &params, qint64 *insertId) {
  QSqlQuery q(db_);
  if (!q.prepare(sql)) fail(QStringLiteral("The statement could not be run."), q.lastError().text());
  for (const QVariant &p : params) q.addBindValue(p);
  if (!q.exec()) fail(QStringLiteral("The statement could not be run."), q.lastError().text());
  if (insertId) *insertId = q.lastInsertId().toLongLong();
  return q.numRowsAffected();
}

int Database::execute(const QString &sql, const QVariantList &params) { return run(sql, params); }

void Database::beginTrans(bool write) {
  if (inTransaction_)
    throw RuntimeError(3034, QStringLiteral("You tried to commit or rollback without first beginning a transaction."));
  // A writer takes the lock now, so that a busy file fails here and not half-way through.
  run(write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
  inTransaction_ = true;
}

void Database::commitTrans() {
  if (!inTransaction_)
    throw RuntimeError(3034, QStringLiteral("You tried to commit or rollback without first beginning a transaction."));
  run(QStringLiteral("COMMIT"), {});
  inTransaction_ = false;
}

void Database::rollback() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  // The engine may have rolled back already (a full disk, for example): nothing is left to undo.
  QSqlQuery q(db_);
  q.exec(QStringLiteral("ROLLBACK"));
}

// ---- Transaction ----

Transaction::Transaction(std::shared_ptr<Database> db, bool write) : db_(std::move(db)) { db_->beginTrans(write); }

Transaction::~Transaction() {
  if (open_) db_->rollback();
}

void Transaction::commit() {
  db_->commitTrans();
  open_ = false;
}

// ---- TableRows ----

namespace {
// The engine's own words for a failure, without the driver's "Unable to fetch row".
QString engineText(const QSqlQuery &q) {
  const QSqlError e = q.lastError();
  return e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText();
}
}  // namespace

TableRows::TableRows(std::shared_ptr<Database> db, const QString &table, const QStringList &columns,
                     const QString &filter, const QVariantList &params)
    : db_(std::move(db)) {
  QSqlQuery q(db_->db_);
  q.prepare(
      QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE "
                     "AND name NOT LIKE 'sqlite_%'"));
  q.addBindValue(table);
  if (!q.exec() || !q.next())
    throw RuntimeError(err::DbTableNotFound, QStringLiteral("Couldn't find input table or query '%1'.").arg(table));
  table_ = q.value(0).toString();
  const bool view = q.value(1).toString() == QLatin1String("view");
  q.finish();
  const QString quotedTable = Database::quoteIdentifier(table_);

  if (view) {
    readOnly_ = QStringLiteral("This is a view, not a table: its rows cannot be changed here.");
  } else {
    // SQLite's own row id where the table has one and no column takes all its names; else the
    // primary key (a WITHOUT ROWID table always has one).
    const QString alias = db_->rowidName(table_);
    if (!alias.isEmpty() && q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE 0").arg(alias, quotedTable))) {
      key_ << alias;
    } else {
      q.prepare(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE pk > 0 ORDER BY pk"));
      q.addBindValue(table_);
      if (q.exec())
        while (q.next()) key_ << Database::quoteIdentifier(q.value(0).toString());
      if (key_.isEmpty())
        readOnly_ = QStringLiteral(
            "This table has no row id and no primary key: its rows cannot be told apart, "
            "so they cannot be changed here.");
    }
    q.finish();
  }

  QStringList select = key_;
  if (columns.isEmpty()) {
    select << QStringLiteral("*");
  } else {
    for (const QString &c : columns) select << Database::quoteIdentifier(c);
  }
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(u','), quotedTable);
  if (!filter.isEmpty()) sql += QStringLiteral(" WHERE ") + filter;
  QSqlQuery rows(db_->db_);
  rows.setForwardOnly(true);
  if (!rows.prepare(sql)) db_->fail(QStringLiteral("The table could not be read."), engineText(rows));
  for (const QVariant &p : params) rows.addBindValue(p);
  if (!rows.exec()) db_->fail(QStringLiteral("The table could not be read."), engineText(rows));
  const QSqlRecord rec = rows.record();
  const int k = static_cast<int>(key_.size());
  names_ = columnNames(rows).mid(k);
  while (rows.next()) {
    QVariantList key;
    QVector<QVariant> values;
    for (int i = 0; i < rec.count(); ++i) (i < k ? key : values) << rows.value(i);
    keys_ << key;
    values_ << values;
  }
  if (rows.lastError().isValid()) db_->fail(QStringLiteral("The table could not be read."), engineText(rows));
}

void TableRows::refuseWriting() const {
  if (readOnly()) throw RuntimeError(3027, QStringLiteral("Can't update. Database or object is read-only."));
}

QString TableRows::keyMatch() const {
  QStringList parts;
  for (const QString &k : key_) parts << k + QStringLiteral(" IS ?");
  return parts.join(QStringLiteral(" AND "));
}

QVector<QVector<QVariant>> TableRows::write(const QString &sql, const QVariantList &params) {
  Transaction t(db_);
  QVector<QVector<QVariant>> back;
  {
    QSqlQuery q(db_->db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) db_->fail(QStringLiteral("The row could not be written."), engineText(q));
    for (const QVariant &p : params) q.addBindValue(p);
    if (!q.exec()) db_->fail(QStringLiteral("The row could not be written."), engineText(q));
    const int n = q.record().count();
    while (q.next()) {
      QVector<QVariant> r;
      for (int i = 0; i < n; ++i) r << q.value(i);
      back << r;
    }
    if (q.lastError().isValid()) db_->fail(QStringLiteral("The row could not be written."), engineText(q));
  }
  // A key that finds more than one row (a primary key holding Nulls) changes none of them.
  if (back.size() > 1)
    throw RuntimeError(err::DbGeneral,
                       QStringLiteral("The row cannot be told apart from another: nothing was written."));
  if (back.isEmpty()) throw RuntimeError(3167, QStringLiteral("Record is deleted."));
  t.commit();
  return back;
}

void TableRows::take(const QVector<QVariant> &returned, QVariantList &key, QVector<QVariant> &values) const {
  key.clear();
  values.clear();
  for (int i = 0; i < returned.size(); ++i) {
    if (i < key_.size())
      key << returned[i];
    else
      values << returned[i];
  }
}

void TableRows::update(int row, const QMap<int, QVariant> &values) {
  refuseWriting();
  if (values.isEmpty()) return;
  QStringList sets, returning = key_;
  QVariantList params;
  for (auto it = values.begin(); it != values.end(); ++it) {
    sets << Database::quoteIdentifier(names_[it.key()]) + QStringLiteral(" = ?");
    params << it.value();
  }
  for (const QString &n : names_) returning << Database::quoteIdentifier(n);
  params << keys_[row];
  const auto back =
      write(QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                .arg(Database::quoteIdentifier(table_), sets.join(u','), keyMatch(), returning.join(u',')),
            params);
  take(back.front(), keys_[row], values_[row]);
}

void TableRows::insert(const QMap<int, QVariant> &values) {
  refuseWriting();
  QStringList cols, marks, returning = key_;
  QVariantList params;
  for (auto it = values.begin(); it != values.end(); ++it) {
    cols << Database::quoteIdentifier(names_[it.key()]);
    marks << QStringLiteral("?");
    params << it.value();
  }
  for (const QString &n : names_) returning << Database::quoteIdentifier(n);
  const QString what = cols.isEmpty() ? QStringLiteral("DEFAULT VALUES")
                                      : QStringLiteral("(%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));
  const auto back = write(QStringLiteral("INSERT INTO %1 %2 RETURNING %3")
                              .arg(Database::quoteIdentifier(table_), what, returning.join(u',')),
                          params);
  QVariantList key;
  QVector<QVariant> stored;
  take(back.front(), key, stored);
  keys_ << key;
  values_ << stored;
}

void TableRows::remove(QList<int> rows) {
  refuseWriting();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.isEmpty()) return;
  Transaction t(db_);
  const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(Database::quoteIdentifier(table_), keyMatch());
  for (int r : rows) {
    QVariantList params;
    for (const QVariant &v : keys_[r]) params << v;
    if (db_->run(sql, params) > 1)
      throw RuntimeError(err::DbGeneral,
                         QStringLiteral("A row cannot be told apart from another: nothing was deleted."));
  }
  t.commit();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    keys_.remove(*it);
    values_.remove(*it);
  }
}

// ---- DataControl ----

void DataControl::Refresh() {
  // A failed refresh leaves no rows behind from the last source.
  rs_ = Recordset();
  if (!db_ || db_->path() != DatabaseName) db_ = Database::open(DatabaseName);
  rs_ = db_->openRecordset(RecordSource, Parameters, Options);
}

}  // namespace platform
