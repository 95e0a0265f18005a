#pragma once

#include <QString>

namespace platform {

// A profile (ini) file read and written with the semantics of the original platform's
// GetPrivateProfileString / WritePrivateProfileString: sections and keys matched without
// regard to case, values trimmed, a read limited by its buffer size, and a write that keeps
// every other line of the file byte for byte. A value is read as UTF-8 when its bytes are
// valid UTF-8 and in the Windows character set (code page 1252) otherwise; a value written
// is UTF-8.
class ProfileFile {
 public:
  explicit ProfileFile(QString path) : path_(std::move(path)) {}

  const QString &path() const { return path_; }

  // Copies the value (or `def` when the key is missing) into `out`, at most size - 1
  // characters, and returns the number of characters copied.
  int getString(const QString &section, const QString &key, const QString &def, QString &out, int size) const;

  // Writes key=value into section, creating either as needed. The file is replaced
  // atomically. Returns false when the file could not be written, or exists but could not
  // be read (it is then left as it is).
  bool writeString(const QString &section, const QString &key, const QString &value) const;

 private:
  QString path_;
};

}  // namespace platform
