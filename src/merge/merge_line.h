#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// A merge text line split on the separator: pieces exactly as they stand (no trimming, no
// quoting), an empty piece counted like any other. A separator of several characters is
// stepped over whole; an empty separator leaves the line as one piece. With a limit, at most
// that many pieces are made and `more` tells whether the line held further ones.
QStringList split_merge_line(const QString &line, const QString &sep, qsizetype limit = -1, bool *more = nullptr);

// The message for a merge text file the reader refuses (not text, a line too long), or an
// empty text for any other error.
QString merge_file_fault(int32_t err, const QString &file, qint64 line);

// The message for a merge table record holding a value longer than a merge reads.
QString merge_table_fault(qint64 record, const QString &table);

// A count as messages write it, with thousands separated: 9,997.
QString count_text(qint64 n);
