#pragma once

#include <QString>
#include <QStringList>

// A merge text line split on the separator: pieces exactly as they stand (no trimming, no
// quoting), an empty piece counted like any other. A separator of several characters is
// stepped over whole; an empty separator leaves the line as one piece.
QStringList split_merge_line(const QString &line, const QString &sep);
