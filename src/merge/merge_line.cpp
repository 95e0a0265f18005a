#include "merge/merge_line.h"

QStringList split_merge_line(const QString &line, const QString &sep) {
  QStringList pieces;
  if (sep.isEmpty()) {
    pieces << line;
    return pieces;
  }
  qsizetype p = 0;
  for (;;) {
    const qsizetype at = line.indexOf(sep, p);
    if (at < 0) {
      pieces << line.mid(p);
      return pieces;
    }
    pieces << line.mid(p, at - p);
    p = at + sep.size();
  }
}
