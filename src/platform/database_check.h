#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The tables and views of a database file, read through a read-only connection of its own,
// so that looking at a file never changes it. A missing file raises 3024 and a file that is
// not a database 3343, as Database::open does.
QStringList read_only_table_names(const QString &path);

}  // namespace platform
