#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QIODevice;
class QSqlQuery;

namespace platform {

struct MergeConnection;

// The longest line or value a merge reads, in characters.
inline constexpr qsizetype kMaxMergeText = 1000000;

// A merge database read for merging: its own read-only connection (a missing path is never
// created), tables listed and read in batches, a batch of rows in memory at a time. Between
// batches no statement is open, so the reader never keeps another connection, of this
// program or another, from writing the file. Errors are RuntimeErrors: 3024 missing file,
// 3343 not a database, 3078 no such table, 3021 no current record, 3265 no such field.
// Table names are only ever quoted identifiers.
class MergeDatabase {
 public:
  explicit MergeDatabase(const QString &path);
  ~MergeDatabase();
  MergeDatabase(const MergeDatabase &) = delete;
  MergeDatabase &operator=(const MergeDatabase &) = delete;

  const QString &path() const { return path_; }

  // The tables (not views, not the engine's own), in the order they were made.
  QStringList tableNames() const;
  // The table's real name (names match without regard to case); 3078 when there is none.
  QString tableName(const QString &table) const;
  // A table's columns in their defined order, named as the engine names them.
  QStringList fieldNames(const QString &table) const;

  // Reads the table in its own record order, positioned on the first row.
  void openTable(const QString &table);
  bool eof() const { return at_ >= rows_; }
  void moveNext();
  // The column of a field name (without regard to case); -1 when there is none.
  int fieldIndex(const QString &name) const;
  // The current row's value; a Null is a null QVariant. A text longer than kMaxMergeText
  // characters (a blob of more bytes) is cut just past the bound, and tooLong tells.
  QVariant value(int column) const;
  bool tooLong(int column) const;

  // True when the path is an existing SQLite database (read-only check, nothing created).
  static bool isDatabase(const QString &path);
  // Makes an empty database file when none is there; an existing file must be a database.
  static void createDatabase(const QString &path);
  // Creates a table of text columns of at most `size` characters each.
  static void createTable(const QString &path, const QString &table, const QStringList &columns, int size);

 private:
  // Reads the next batch of rows; the statement is finished before it returns.
  void fetch();
  const QVariant &current(int column) const;

  QString path_;
  std::unique_ptr<MergeConnection> conn_;
  std::unique_ptr<QSqlQuery> query_;
  QString table_;   // as the caller named it, for messages
  QString select_;  // the batch query without its WHERE, ORDER or LIMIT
  QStringList columns_;
  // Rows are found again by their key where the table has one (its columns come first in
  // each row read, `after_` and `order_` the query's tail), else by their place. A key of a
  // table without row ids is read as pairs: whether the value is text, then the value, text
  // as its stored bytes; `collations_` are the key's own, one for each key column.
  QString after_, order_;
  QStringList collations_;
  bool text_pairs_ = false;
  QVariantList last_key_;
  // Row ids that are not a column of the table are numbered anew when another program
  // rebuilds the file, which moves the schema version.
  bool rowids_may_move_ = false;
  qint64 schema_version_ = 0;
  qint64 offset_ = 0;
  bool first_batch_ = true, done_ = true;
  QVector<QVariant> values_;  // the batch's rows, one after the other
  qsizetype rows_ = 0, at_ = 0;
};

// Line input from a merge text file (the run time's file input). A file that begins with a
// UTF-16 byte-order mark is UTF-16 (little or big endian); any other is read line by line, a
// line that is valid UTF-8 as UTF-8 and any other in code page 1252, with a leading UTF-8
// byte-order mark dropped. Lines end with CR LF, CR or LF; a line end at the very end of the
// file starts no new line. Reads through a bounded buffer, so memory does not grow with the
// file or with a line.
class TextInput {
 public:
  // The longest line read, in characters.
  static constexpr qsizetype kMaxLine = kMaxMergeText;

  // Opens a file for input: 53 when it is missing or cannot be read; BadFileFormat when its
  // first 4 KiB hold a NUL byte and it has no UTF-16 byte-order mark.
  explicit TextInput(const QString &path);
  // Reads from an open, seekable device (kept by the caller).
  explicit TextInput(QIODevice &device);
  ~TextInput();
  TextInput(const TextInput &) = delete;
  TextInput &operator=(const TextInput &) = delete;

  bool eof();
  // The number of the line read last (or being read when it failed), from 1.
  qint64 lineNumber() const { return line_number_; }
  // The next line without its end; 62 past the end of the file; LineTooLong for a line of
  // more than kMaxLine characters (the input is then left inside that line).
  QString lineInput();

 private:
  enum class Encoding { Bytes, Utf16LE, Utf16BE };
  void start();
  bool fill();
  bool fillUtf16();
  [[noreturn]] void tooLong() const;

  std::unique_ptr<QIODevice> owned_;
  QIODevice *dev_ = nullptr;
  Encoding encoding_ = Encoding::Bytes;
  QByteArray buf_;
  qsizetype pos_ = 0;
  QString ubuf_;  // UTF-16 files: the decoded text not yet read
  qsizetype upos_ = 0;
  std::unique_ptr<QStringDecoder> decoder_;
  qint64 line_number_ = 0;
};

// Decodes code page 1252 (bytes it leaves undefined keep their own code point).
QString fromCp1252(const char *data, qsizetype size);

}  // namespace platform
