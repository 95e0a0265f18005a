#pragma once

#include "platform/merge_source.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

// What the main window keeps open between reading one record and the next: the merge
// table's reader, the merge text file (file 10), the template fields already reported in
// this run, and the serial counter row a run took its numbers from.
struct MergeRun {
  std::unique_ptr<platform::MergeDatabase> table;
  QVector<int> columns;  // per template field (from 1): its column in the table, -1 unmapped
  std::unique_ptr<platform::TextInput> file10;
  QSet<int> reported;     // template fields whose mapping was reported as unusable
  qint64 record = 0;      // records read in this run
  bool too_long = false;  // the record read last holds a table value past the bound
  // Records with more values than the header has names: the first, and how many.
  qint64 surplus_first = 0, surplus_records = 0;
  // The open failed with a message of its own: the print has nothing to add.
  bool open_refused = false;

  QString serial_database;
  qint64 serial_row = -1;   // rowid of the counter row, -1 when none is open
  double serial_value = 0;  // the start this run last read from the row or wrote to it
};
