#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QIODevice;
class QSqlQuery;

namespace platform {

struct MergeConnection;

// A merge database read for merging: its own read-only connection (a missing path is never
// created), tables listed and read forward-only, one row in memory at a time. Errors are
// RuntimeErrors: 3024 missing file, 3343 not a database, 3078 no such table, 3021 no current
// record, 3265 no such field. Table names are only ever quoted identifiers.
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
  // A table's columns in their defined order.
  QStringList fieldNames(const QString &table) const;

  // Reads the table in its own record order, positioned on the first row.
  void openTable(const QString &table);
  bool eof() const { return eof_; }
  void moveNext();
  // The column of a field name (without regard to case); -1 when there is none.
  int fieldIndex(const QString &name) const;
  // The current row's value; a Null is a null QVariant.
  QVariant value(int column) const;

  // True when the path is an existing SQLite database (read-only check, nothing created).
  static bool isDatabase(const QString &path);
  // Makes an empty database file when none is there; an existing file must be a database.
  static void createDatabase(const QString &path);
  // Creates a table of text columns of at most `size` characters each.
  static void createTable(const QString &path, const QString &table, const QStringList &columns, int size);

 private:
  QString path_;
  std::unique_ptr<MergeConnection> conn_;
  std::unique_ptr<QSqlQuery> query_;
  QStringList columns_;
  bool eof_ = true;
};

// Line input from a merge text file (the run time's file input). A file that is valid UTF-8
// is read as UTF-8 with a leading byte-order mark dropped; any other file in code page 1252.
// Lines end with CR LF, CR or LF; a line end at the very end of the file starts no new line.
// Reads through a fixed buffer, so memory does not grow with the file.
class TextInput {
 public:
  // Opens a file for input: 53 when it is missing or cannot be read.
  explicit TextInput(const QString &path);
  // Reads from an open, seekable device (kept by the caller).
  explicit TextInput(QIODevice &device);
  ~TextInput();
  TextInput(const TextInput &) = delete;
  TextInput &operator=(const TextInput &) = delete;

  bool utf8() const { return utf8_; }
  bool eof();
  // The next line without its end; 62 past the end of the file.
  QString lineInput();

 private:
  void start();
  bool fill();

  std::unique_ptr<QIODevice> owned_;
  QIODevice *dev_ = nullptr;
  QByteArray buf_;
  qsizetype pos_ = 0;
  bool utf8_ = true;
};

// Decodes code page 1252 (bytes it leaves undefined keep their own code point).
QString fromCp1252(const char *data, qsizetype size);
// Whether the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(const char *data, qsizetype size);

}  // namespace platform
