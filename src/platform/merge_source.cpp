#include "platform/merge_source.h"

#include "platform/database.h"
#include "platform/error.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

QAtomicInt mergeSerial;

QString quoted(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

[[noreturn]] void notADatabase(const QString &path) {
  throw RuntimeError(err::DbNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

[[noreturn]] void noSuchTable(const QString &table) {
  throw RuntimeError(err::DbTableNotFound, QStringLiteral("Couldn't find input table '%1'.").arg(table));
}

}  // namespace

// A connection of its own, removed with it.
struct MergeConnection {
  explicit MergeConnection(const QString &path, bool readOnly) {
    name = QStringLiteral("zorbel-merge-%1").arg(mergeSerial.fetchAndAddRelaxed(1));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  }
  ~MergeConnection() {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
  // open() succeeds on any file; reading the catalogue tells whether it is a database.
  bool openDatabase() {
    if (!db.open()) return false;
    QSqlQuery probe(db);
    return probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  }
  QString name;
  QSqlDatabase db;
};

namespace {

bool existingFile(const QString &path) {
  const QFileInfo fi(path);
  return !path.trimmed().isEmpty() && fi.exists() && fi.isFile();
}

// Well-formedness of UTF-8 fed in pieces.
class Utf8Check {
 public:
  void feed(const unsigned char *p, qsizetype n) {
    for (qsizetype i = 0; i < n && ok_; ++i) step(p[i]);
  }
  bool finish() const { return ok_ && need_ == 0; }
  bool ok() const { return ok_; }

 private:
  void step(unsigned char c) {
    if (need_ == 0) {
      if (c < 0x80) return;
      if (c >= 0xC2 && c <= 0xDF) {
        need_ = 1, lo_ = 0x80, hi_ = 0xBF;
      } else if (c >= 0xE0 && c <= 0xEF) {
        need_ = 2;
        lo_ = c == 0xE0 ? 0xA0 : 0x80;  // no overlongs
        hi_ = c == 0xED ? 0x9F : 0xBF;  // no surrogates
      } else if (c >= 0xF0 && c <= 0xF4) {
        need_ = 3;
        lo_ = c == 0xF0 ? 0x90 : 0x80;
        hi_ = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
      } else {
        ok_ = false;
      }
      return;
    }
    if (c < lo_ || c > hi_) {
      ok_ = false;
      return;
    }
    lo_ = 0x80, hi_ = 0xBF;
    --need_;
  }
  bool ok_ = true;
  int need_ = 0;
  unsigned char lo_ = 0x80, hi_ = 0xBF;
};

constexpr qsizetype kChunk = 64 * 1024;

}  // namespace

// ---- MergeDatabase ----

MergeDatabase::MergeDatabase(const QString &path) : path_(path) {
  if (!existingFile(path))
    throw RuntimeError(err::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path));
  conn_ = std::make_unique<MergeConnection>(path, true);
  if (!conn_->openDatabase()) notADatabase(path);
}

MergeDatabase::~MergeDatabase() { query_.reset(); }

QStringList MergeDatabase::tableNames() const {
  QStringList names;
  QSqlQuery q(conn_->db);
  q.exec(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE "
                     "'\\' ORDER BY rowid"));
  while (q.next()) names << q.value(0).toString();
  return names;
}

QString MergeDatabase::tableName(const QString &table) const {
  QSqlQuery q(conn_->db);
  q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
  q.addBindValue(table);
  if (!q.exec() || !q.next()) noSuchTable(table);
  return q.value(0).toString();
}

QStringList MergeDatabase::fieldNames(const QString &table) const {
  const QString name = tableName(table);
  QSqlQuery q(conn_->db);
  if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(name)))) noSuchTable(table);
  return columnNames(q);
}

namespace {
// A batch stops at whichever comes first; a value is at most a little over kMaxMergeText.
constexpr qsizetype kBatchRows = 512;
constexpr qsizetype kBatchBytes = 8 * 1024 * 1024;

// Looked at in place: no conversion or copy per value.
const QString *textOf(const QVariant &v) {
  return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}
const QByteArray *bytesOf(const QVariant &v) {
  return v.typeId() == QMetaType::QByteArray ? static_cast<const QByteArray *>(v.constData()) : nullptr;
}

qsizetype sizeOf(const QVariant &v) {
  if (const QString *s = textOf(v)) return s->size() * 2;
  if (const QByteArray *b = bytesOf(v)) return b->size();
  return 16;
}

// A table without row ids keeps its rows in its primary key's order: the key's columns, each
// with its collation and whether it runs downwards.
struct KeyColumn {
  QString name, collation;
  bool descending = false;
};
QList<KeyColumn> primaryKeyOrder(const QSqlDatabase &db, const QString &table) {
  QList<KeyColumn> key;
  QSqlQuery q(db);
  q.prepare(
      QStringLiteral("SELECT x.name, x.coll, x.\"desc\" FROM pragma_index_list(?) AS l, "
                     "pragma_index_xinfo(l.name) AS x WHERE l.origin = 'pk' AND x.key ORDER BY x.seqno"));
  q.addBindValue(table);
  if (q.exec())
    while (q.next()) key.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
  return key;
}

// Whether a table's row ids are a column of its own (an INTEGER PRIMARY KEY, the one primary
// key the engine keeps no index for): those are kept when the file is rebuilt.
bool rowidIsColumn(const QSqlDatabase &db, const QString &table) {
  QSqlQuery q(db);
  q.prepare(
      QStringLiteral("SELECT (SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0) = 1 AND "
                     "NOT EXISTS (SELECT 1 FROM pragma_index_list(?) WHERE origin = 'pk')"));
  q.addBindValue(table);
  q.addBindValue(table);
  return q.exec() && q.next() && q.value(0).toBool();
}
}  // namespace

void MergeDatabase::openTable(const QString &table) {
  const QString name = tableName(table);
  columns_ = fieldNames(name);
  // Every column is named with its table: a name the table no longer has (another program
  // renamed it) is an error then, never a string constant.
  const QString t = quoted(name);
  // By row id; without row ids by the primary key, compared and ordered in the key's own
  // collations. A table whose columns take every row id name, or whose key runs both ways, is
  // read by place.
  QStringList key, select;
  bool descending = false;
  collations_.clear();
  text_pairs_ = false;
  rowids_may_move_ = false;
  const QString rowid = rowidName(conn_->db, name);
  if (!rowid.isEmpty() && QSqlQuery(conn_->db).prepare(QStringLiteral("SELECT %1 FROM %2 WHERE 0").arg(rowid, t))) {
    key << t + QLatin1Char('.') + rowid;
    select = key;
    collations_ << QString();
    rowids_may_move_ = !rowidIsColumn(conn_->db, name);
  } else if (!rowid.isEmpty()) {
    const auto pk = primaryKeyOrder(conn_->db, name);
    descending = !pk.isEmpty() && pk.front().descending;
    // A row value compares in one direction only.
    if (std::all_of(pk.begin(), pk.end(), [&](const KeyColumn &c) { return c.descending == descending; })) {
      text_pairs_ = true;
      for (const KeyColumn &c : pk) {
        const QString k = t + QLatin1Char('.') + quoted(c.name);
        key << k;
        // Put with the values: the engine finds the place by the key's index only beside a
        // bare column.
        collations_ << (c.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + quoted(c.collation));
        select << QStringLiteral("typeof(%1) = 'text'").arg(k)
               << QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CAST(%1 AS BLOB) ELSE %1 END").arg(k);
      }
    }
  }
  after_.clear();
  order_.clear();
  if (!key.isEmpty()) {
    after_ = QStringLiteral(" WHERE (%1) %2 ")
                 .arg(key.join(QStringLiteral(", ")), descending ? QStringLiteral("<") : QStringLiteral(">"));
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    QStringList order;
    for (int i = 0; i < key.size(); ++i) order << key[i] + collations_[i] + direction;
    order_ = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
  }
  last_key_ = QVariantList(select.size());
  // Only just more than the bound of a long text is ever read into memory.
  const QString cut = QString::number(kMaxMergeText + 1);
  for (const QString &c : columns_) {
    const QString q = t + QLatin1Char('.') + quoted(c);
    select << QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') THEN substr(%1, 1, %2) ELSE %1 END").arg(q, cut);
  }
  select_ = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), t);
  table_ = table;
  query_ = std::make_unique<QSqlQuery>(conn_->db);
  query_->setForwardOnly(true);
  first_batch_ = true;
  done_ = false;
  offset_ = 0;
  fetch();
}

void MergeDatabase::fetch() {
  values_.clear();
  rows_ = 0;
  at_ = 0;
  if (done_) return;
  QSqlDatabase &db = conn_->db;
  QSqlQuery &q = *query_;
  bool reading = false;  // in a read transaction of our own
  const auto fail = [&](const QString &why) {
    q.finish();
    if (reading) db.rollback();
    done_ = true;
    if (first_batch_)
      throw RuntimeError(err::DbGeneral, QStringLiteral("The table '%1' could not be read (%2)").arg(table_, why));
    throw RuntimeError(err::DbGeneral, QStringLiteral("The next record could not be read (%1)").arg(why));
  };
  const auto queryFailed = [&](const QSqlQuery &failed) { fail(failed.lastError().text().trimmed()); };
  // The schema version is read in the same read transaction as the batch: nothing can
  // rebuild the file between the two.
  qint64 version = 0;
  if (rowids_may_move_) {
    reading = db.transaction();
    if (!reading) fail(db.lastError().text().trimmed());
    QSqlQuery v(db);
    if (!v.exec(QStringLiteral("PRAGMA schema_version")) || !v.next()) queryFailed(v);
    version = v.value(0).toLongLong();
  }
  const int skip = static_cast<int>(last_key_.size());
  QString sql = select_;
  QVariantList bind;
  if (skip == 0) {
    sql += QStringLiteral(" LIMIT -1 OFFSET ?");
    bind << offset_;
  } else {
    if (!first_batch_) {
      // A text key goes back as the bytes it was read as, so it compares as stored.
      const int step = text_pairs_ ? 2 : 1;
      QStringList marks;
      for (int i = 0; i < skip; i += step) {
        const bool text = text_pairs_ && last_key_[i].toBool();
        marks << (text ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?")) + collations_[i / step];
        QVariant k = last_key_[i + step - 1];
        // An empty blob is read as a null byte array, which would be bound as a Null.
        if (const QByteArray *b = bytesOf(k); b && b->isNull()) k = QByteArray("", 0);
        bind << k;
      }
      sql += after_ + QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    sql += order_;
  }
  if (!q.prepare(sql)) queryFailed(q);
  for (const QVariant &b : bind) q.addBindValue(b);
  if (!q.exec()) queryFailed(q);
  // Read on from a row id renumbered since the last batch, rows would be skipped unseen.
  if (rowids_may_move_ && !first_batch_ && version != schema_version_)
    fail(QStringLiteral("another program changed or rebuilt the database, and its rows may be numbered anew"));
  schema_version_ = version;
  qsizetype bytes = 0;
  while (rows_ < kBatchRows && bytes < kBatchBytes) {
    if (!q.next()) {
      if (q.lastError().isValid()) queryFailed(q);
      done_ = true;
      break;
    }
    for (int i = 0; i < columns_.size(); ++i) {
      values_ << q.value(i + skip);
      bytes += sizeOf(values_.back());
    }
    for (int i = 0; i < skip; ++i) last_key_[i] = q.value(i);
    ++rows_;
  }
  // The statement and its read transaction end here, and with them the read lock on the file.
  q.finish();
  if (reading && !db.commit()) fail(db.lastError().text().trimmed());
  offset_ += rows_;
  first_batch_ = false;
}

void MergeDatabase::moveNext() {
  if (eof()) throw RuntimeError(3021, QStringLiteral("No current record."));
  if (++at_ < rows_) return;
  fetch();
}

int MergeDatabase::fieldIndex(const QString &name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const QVariant &MergeDatabase::current(int column) const {
  if (eof()) throw RuntimeError(3021, QStringLiteral("No current record."));
  if (column < 0 || column >= columns_.size())
    throw RuntimeError(3265, QStringLiteral("Item not found in this collection."));
  return values_[at_ * columns_.size() + column];
}

QVariant MergeDatabase::value(int column) const { return current(column); }

bool MergeDatabase::tooLong(int column) const {
  const QVariant &v = current(column);
  if (const QByteArray *b = bytesOf(v)) return b->size() > kMaxMergeText;
  const QString *s = textOf(v);
  if (!s || s->size() <= kMaxMergeText) return false;
  // Characters, as the engine counts them: a surrogate pair is one.
  qsizetype chars = s->size();
  for (QChar c : *s) chars -= c.isLowSurrogate() ? 1 : 0;
  return chars > kMaxMergeText;
}

bool MergeDatabase::isDatabase(const QString &path) {
  if (!existingFile(path)) return false;
  MergeConnection c(path, true);
  return c.openDatabase();
}

void MergeDatabase::createDatabase(const QString &path) {
  if (path.trimmed().isEmpty()) throw RuntimeError(err::DbFileNotFound, QStringLiteral("No database file was named."));
  if (QFileInfo::exists(path)) {
    if (!isDatabase(path)) notADatabase(path);
    return;
  }
  MergeConnection c(path, false);
  if (!c.openDatabase())
    throw RuntimeError(err::DbGeneral, QStringLiteral("The database '%1' could not be created.").arg(path));
}

void MergeDatabase::createTable(const QString &path, const QString &table, const QStringList &columns, int size) {
  if (!existingFile(path))
    throw RuntimeError(err::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path));
  MergeConnection c(path, false);
  if (!c.openDatabase()) notADatabase(path);
  QStringList defs;
  // Both filled in one pass: a name may itself hold %1 or %2.
  for (const QString &col : columns)
    defs << QStringLiteral("%1 TEXT CHECK (length(%1) <= %2)").arg(quoted(col), QString::number(size));
  QSqlQuery q(c.db);
  if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(quoted(table), defs.join(QStringLiteral(", ")))))
    throw RuntimeError(err::DbGeneral,
                       QStringLiteral("The table could not be created (%1)").arg(q.lastError().text().trimmed()));
}

// ---- TextInput ----

namespace {

constexpr qsizetype kProbe = 4096;

bool lineEnd(char c) { return c == '\r' || c == '\n'; }
bool lineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Appends the rest of the current line to `line` and steps past its end. `grow` sees each
// piece before it is kept; `fill` drops what was read and brings more (false at the end).
template <typename Buffer, typename Fill, typename Grow>
void takeLine(Buffer &buf, qsizetype &pos, const Fill &fill, Buffer &line, const Grow &grow) {
  for (;;) {
    const auto *data = buf.constData() + pos;
    const qsizetype left = buf.size() - pos;
    qsizetype i = 0;
    while (i < left && !lineEnd(data[i])) ++i;
    grow(data, i);
    line.append(data, i);
    pos += i;
    if (i < left) {
      const bool cr = buf[pos] == '\r';
      ++pos;
      if (cr && (pos < buf.size() || fill()) && buf[pos] == '\n') ++pos;
      return;
    }
    if (!fill()) return;  // the last line has no line end
  }
}

}  // namespace

TextInput::TextInput(const QString &path) {
  auto f = std::make_unique<QFile>(path);
  if (!existingFile(path) || !f->open(QIODevice::ReadOnly))
    throw RuntimeError(err::FileNotFound, QStringLiteral("File not found"));
  owned_ = std::move(f);
  dev_ = owned_.get();
  start();
}

TextInput::TextInput(QIODevice &device) : dev_(&device) { start(); }

TextInput::~TextInput() = default;

void TextInput::start() {
  dev_->seek(0);
  const QByteArray head = dev_->peek(kProbe);
  const bool le = head.startsWith("\xFF\xFE"), be = head.startsWith("\xFE\xFF");
  if (!le && !be && head.contains('\0')) throw RuntimeError(err::BadFileFormat, QStringLiteral("Bad file format"));
  buf_.clear();
  pos_ = 0;
  if (le || be) {
    encoding_ = le ? Encoding::Utf16LE : Encoding::Utf16BE;
    dev_->seek(2);
    decoder_ = std::make_unique<QStringDecoder>(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                                QStringConverter::Flag::ConvertInitialBom);
    return;
  }
  if (head.startsWith("\xEF\xBB\xBF")) dev_->seek(3);
}

bool TextInput::fill() {
  if (pos_ > 0) {
    buf_.remove(0, pos_);
    pos_ = 0;
  }
  const QByteArray more = dev_->read(kChunk);
  if (more.isEmpty()) return false;
  buf_.append(more);
  return true;
}

bool TextInput::fillUtf16() {
  if (upos_ > 0) {
    ubuf_.remove(0, upos_);
    upos_ = 0;
  }
  for (;;) {
    const QByteArray more = dev_->read(kChunk);
    if (more.isEmpty()) return false;
    const qsizetype had = ubuf_.size();
    ubuf_.append(decoder_->decode(more));
    if (ubuf_.size() > had) return true;
  }
}

bool TextInput::eof() {
  if (encoding_ != Encoding::Bytes) return upos_ >= ubuf_.size() && !fillUtf16();
  return pos_ >= buf_.size() && !fill();
}

void TextInput::tooLong() const {
  throw RuntimeError(err::LineTooLong,
                     QStringLiteral("Line %1 is longer than %2 characters").arg(line_number_).arg(kMaxLine));
}

QString TextInput::lineInput() {
  if (eof()) throw RuntimeError(62, QStringLiteral("Input past end of file"));
  ++line_number_;
  if (encoding_ != Encoding::Bytes) {
    QString line;
    qsizetype chars = 0;
    takeLine(
        ubuf_, upos_, [this] { return fillUtf16(); }, line,
        [&](const QChar *p, qsizetype n) {
          for (qsizetype i = 0; i < n; ++i) chars += p[i].isLowSurrogate() ? 0 : 1;
          if (chars > kMaxLine) tooLong();
        });
    return line;
  }
  // The line's characters: one per byte in code page 1252, one per lead byte in UTF-8.
  QByteArray line;
  Utf8Check check;
  qsizetype leads = 0;
  takeLine(
      buf_, pos_, [this] { return fill(); }, line,
      [&](const char *p, qsizetype n) {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        check.feed(u, n);
        for (qsizetype i = 0; i < n; ++i) leads += (u[i] & 0xC0) != 0x80;
        if ((check.ok() ? leads : line.size() + n) > kMaxLine) tooLong();
      });
  return check.finish() ? QString::fromUtf8(line) : fromCp1252(line.constData(), line.size());
}

// ---- text helpers ----

QString fromCp1252(const char *data, qsizetype size) {
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString s(size, Qt::Uninitialized);
  QChar *out = s.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    out[i] = (c >= 0x80 && c < 0xA0) ? QChar(high[c - 0x80]) : QChar(c);
  }
  return s;
}

}  // namespace platform
