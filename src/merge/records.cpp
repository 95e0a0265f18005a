// Reading the merge source record by record into the template fields, and the serial
// counter a template print takes its numbers from.
#include "app/wysiwyg.h"
#include "merge/merge_line.h"
#include "merge/merge_run.h"
#include "merge/serial_counter.h"
#include "platform/database.h"
#include "shared/message_value.h"
#include "shared/numtext.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int32_t kNoCurrentRecord = 3021;
constexpr int32_t kItemNotFound = 3265;
constexpr int32_t kSubscriptOutOfRange = 9;

// A null database value prints as nothing.
QString value_text(const QVariant &v) {
  if (v.isNull()) return QString();
  return v.toString();
}

// A counter row's start as a number: read as text, an empty or non-numeric text is 0.
double counter_start(const QVariant &v) { return counter_text_value(value_text(v)); }

}  // namespace

// Ends a run and makes its one report on surplus values. The counter is copied and zeroed before
// the message, so a second call in a row reports nothing. With a first surplus record of 12 and 3
// in all, the text reads "Record 12 of ... and 2 later records have".
void wysiwyg::close_merge_source() {
  merge_run->file10.reset();
  merge_run->table.reset();
  merge_run->columns.clear();
  // Records with surplus values: one report at the end of the run.
  const qint64 surplus = merge_run->surplus_records, first = merge_run->surplus_first;
  merge_run->surplus_records = 0;
  if (surplus == 0) return;
  const QString file = QDir::toNativeSeparators(pg.merge_file);
  show_error(kSubscriptOutOfRange,
             (surplus == 1 ? QStringLiteral("Record %1 of %2 has").arg(count_text(first), file)
                           : QStringLiteral("Record %1 of %2 and %3 later records have")
                                 .arg(count_text(first), file, count_text(surplus - 1))) +
                 QStringLiteral(" more values than the header has names; the extra values are not printed."),
             false, QStringLiteral("f_pop_data_fields_file"));
}

// Shows the reason itself and marks it as told. It does not throw, so callers must return on their
// own afterwards.
void wysiwyg::refuse_merge_source(const QString &text) {
  prog.ui.msgBox(text, platform::mb::OKOnly | platform::mb::Exclamation);
  merge_run->open_refused = true;
}

// Opens the chosen source and also loads its first record into the template fields, so
// get_next_data_record() starts with the second. `opened` becomes true only at the end of a
// branch; a refusal and a trapped error both leave it false.
bool wysiwyg::OpenDataSource() {
  // Comes first so that surplus records of the previous run are reported before this run's state
  // is reset.
  close_merge_source();
  merge_run->reported.clear();
  merge_run->record = 0;
  merge_run->too_long = false;
  merge_run->open_refused = false;
  bool opened = false;
  trap(QStringLiteral("OpenDataSource"))([&] {
    const QString file = QDir::toNativeSeparators(pg.merge_file);
    if (pg.merge_kind == 1) {
      auto table = std::make_unique<platform::MergeDatabase>(pg.merge_file);
      table->openTable(pg.merge_table);
      if (table->eof()) {
        refuse_merge_source(QStringLiteral("%1 in %2 holds no records.").arg(message_value(pg.merge_table), file));
        return;
      }
      // Template fields count from 1, so slot 0 is unused. The column numbers are looked up once
      // here and used for every record.
      merge_run->columns = QVector<int>(pg.tmpl_field_count + 1, -1);
      for (int i = 1; i <= pg.tmpl_field_count; ++i)
        merge_run->columns[i] =
            pg.tmpl_fields[i].data_name.isEmpty() ? -1 : table->fieldIndex(pg.tmpl_fields[i].data_name);
      // Handed over before the first record is read, because f_pop_data_fields_db() takes the
      // table from merge_run.
      merge_run->table = std::move(table);
      f_pop_data_fields_db();
      if (merge_run->too_long) return refuse_merge_source(merge_table_fault(merge_run->record, pg.merge_table));
      opened = true;
    } else if (pg.merge_kind == 2) {
      std::unique_ptr<platform::TextInput> in;
      try {
        in = std::make_unique<platform::TextInput>(pg.merge_file);
        // The first line holds the field names and is overwritten by the first record below. A
        // file that is empty or has nothing after its header ends at the next test.
        if (!in->eof()) pg.merge_line = in->lineInput();
        if (in->eof()) {
          refuse_merge_source(QStringLiteral("%1 holds no records.").arg(file));
          return;
        }
        pg.merge_line = in->lineInput();
      } catch (const platform::RuntimeError &e) {
        // When opening itself failed there is no reader yet, and the line number is 0.
        const QString fault = merge_file_fault(e.number(), pg.merge_file, in ? in->lineNumber() : 0);
        // Errors without a wording of their own go on to the surrounding trap.
        if (fault.isEmpty()) throw;
        refuse_merge_source(fault);
        return;
      }
      merge_run->file10 = std::move(in);
      f_pop_data_fields_file();
      opened = true;
    } else {
      throw platform::RuntimeError(kNoCurrentRecord, QStringLiteral("No merge data source has been chosen."));
    }
  });
  // Also drops a table that was already handed over when its first record proved too long.
  // open_refused is left alone, so the caller can still see that the user was told.
  if (!opened) close_merge_source();
  return opened;
}

// Answers "OK" with the next record in the template fields, or "EOF". Since "EOF" is set at the
// start, each early return below means the end of the data, whether it ran out or was refused.
QString wysiwyg::get_next_data_record() {
  QString answer = QStringLiteral("EOF");
  const bool ok = trap(QStringLiteral("get_next_data_record"))([&] {
    if (pg.merge_kind == 1) {
      if (!merge_run->table) throw platform::RuntimeError(kNoCurrentRecord, QStringLiteral("No current record."));
      // Steps off the record already loaded by OpenDataSource() or by the previous call.
      merge_run->table->moveNext();
      if (merge_run->table->eof()) return;
      f_pop_data_fields_db();
      if (merge_run->too_long) {
        // As a refused text line: the data ends, what was read before it still prints.
        merge_run->table.reset();
        prog.ui.msgBox(merge_table_fault(merge_run->record, pg.merge_table),
                       platform::mb::OKOnly | platform::mb::Exclamation);
        return;
      }
      answer = QStringLiteral("OK");
    } else {
      platform::TextInput *in = merge_run->file10.get();
      if (!in) throw platform::RuntimeError(52, QStringLiteral("Bad file name or number"));
      if (in->eof()) {
        // Closes the file at its end. Another call without reopening finds no reader and raises
        // error 52 above.
        merge_run->file10.reset();
        return;
      }
      try {
        pg.merge_line = in->lineInput();
      } catch (const platform::RuntimeError &e) {
        // A line the reader refuses ends the data: what was read before it still prints.
        const QString fault = merge_file_fault(e.number(), pg.merge_file, in->lineNumber());
        if (fault.isEmpty()) throw;
        merge_run->file10.reset();
        prog.ui.msgBox(fault, platform::mb::OKOnly | platform::mb::Exclamation);
        return;
      }
      f_pop_data_fields_file();
      answer = QStringLiteral("OK");
    }
  });
  // An error that was trapped ends the data like a normal end, so a print loop cannot go on with a
  // half-read record.
  if (!ok) {
    merge_run->file10.reset();
    answer = QStringLiteral("EOF");
  }
  return answer;
}

// Loads the table's current record; the caller has already positioned it. Each field is read in a
// trap of its own, so a failure in one leaves that value empty and the others are still read.
void wysiwyg::f_pop_data_fields_db() {
  const ErrorTrap t = trap(QStringLiteral("f_pop_data_fields_db"));
  ++merge_run->record;
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    tmpl_field_rec &f = pg.tmpl_fields[i];
    f.value.clear();
    // The columns were sized when the table was opened; a field number beyond them counts as
    // unmapped.
    const int column = i < merge_run->columns.size() ? merge_run->columns[i] : -1;
    if (column < 0) {
      // A field with no column of this table: reported once a run, read as empty.
      if (merge_run->reported.contains(i)) continue;
      merge_run->reported.insert(i);
      t([&] {
        throw platform::RuntimeError(
            kItemNotFound, QStringLiteral("The merge field %1 is mapped to no field of the table (%2).")
                               .arg(message_value(f.name),
                                    f.data_name.isEmpty() ? QStringLiteral("unmapped") : message_value(f.data_name)));
      });
      continue;
    }
    t([&] {
      // Sets a flag and leaves the value empty. The callers look at the flag after the loop and
      // end the run with a message that gives the record number.
      if (merge_run->table->tooLong(column))
        merge_run->too_long = true;
      else
        f.value = value_text(merge_run->table->value(column));
    });
  }
}

// Works in two steps: the line's pieces go to the data fields by position, then each template
// field copies the data field it is mapped to.
void wysiwyg::f_pop_data_fields_file() {
  const ErrorTrap t = trap(QStringLiteral("f_pop_data_fields_file"));
  ++merge_run->record;
  bool surplus = false;
  // The limit is the number of names in the header. With three names, "a,b,c,d" gives a, b and c
  // and sets surplus.
  const QStringList pieces = split_merge_line(pg.merge_line, pg.merge_sep, pg.data_field_count, &surplus);
  // Dropped; counted for the one report at the end of the run.
  if (surplus && merge_run->surplus_records++ == 0) merge_run->surplus_first = merge_run->record;
  int j = 0;
  for (const QString &piece : pieces) pg.data_fields[++j].value = piece;
  // A short line must not keep values of the record before it: with three names, "a,b" empties
  // field 3.
  for (int k = j + 1; k <= pg.data_field_count; ++k) pg.data_fields[k].value.clear();
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    tmpl_field_rec &f = pg.tmpl_fields[i];
    const int pos = f.data_pos;
    // Positions count from 1, so 0 or a number past the header's last name means no usable
    // mapping.
    if (pos >= 1 && pos <= pg.data_field_count) {
      f.value = pg.data_fields[pos].value;
      continue;
    }
    // A mapping kept from another source: reported once a run, read as empty.
    f.value.clear();
    if (merge_run->reported.contains(i)) continue;
    merge_run->reported.insert(i);
    t([&] {
      throw platform::RuntimeError(
          kSubscriptOutOfRange,
          QStringLiteral("The merge field %1 is mapped to no field of the data file").arg(message_value(f.name)));
    });
  }
}

bool wysiwyg::OpenSerialDataSource(double &start) {
  // Reset before anything can fail, so that after a failed open update_serial_start() refuses to
  // write to a row of an earlier run.
  merge_run->serial_row = -1;
  bool opened = false;
  trap(QStringLiteral("OpenSerialDataSource"))([&] {
    dataserial->DatabaseName = dg.def_database;
    dataserial->RecordSource = QStringLiteral("SELECT rowid AS counter_row, start FROM serial_tags WHERE name = ?");
    auto db = platform::Database::open(dataserial->DatabaseName);
    platform::Recordset rs = db->openRecordset(dataserial->RecordSource, {pg.serial_tag});
    if (rs.eof())
      throw platform::RuntimeError(
          kNoCurrentRecord, QStringLiteral("There is no serial counter named %1.").arg(message_value(pg.serial_tag)));
    start = counter_start(rs.field(QStringLiteral("start")));
    merge_run->serial_database = dataserial->DatabaseName;
    // Later reads and writes go by rowid, so they reach this very row and not whichever one
    // carries the name by then.
    merge_run->serial_row = rs.field(QStringLiteral("counter_row")).toLongLong();
    merge_run->serial_value = start;
    opened = true;
  });
  return opened;
}

// Moves the counter forward only if nobody else has. Opened at 100 and called with 110, it writes
// 110 while the row still holds 100; if the row now holds 105, it writes nothing, tells the user
// and returns false. It also returns false when no counter is in use.
bool wysiwyg::update_serial_start(double start) {
  if (!pg.has_serial || pg.serial_kind != 1) return false;
  bool written = false;
  bool moved = false;
  // A failure is reported: otherwise the next run would print the same numbers again.
  trap(QStringLiteral("update_serial_start"))([&] {
    if (merge_run->serial_row < 0)
      throw platform::RuntimeError(kNoCurrentRecord, QStringLiteral("No serial counter is open."));
    if (start == merge_run->serial_value) {
      written = true;  // the row holds it already
      return;
    }
    // Read and written under the file's write lock: another run cannot slip in between.
    auto db = platform::Database::open(merge_run->serial_database);
    platform::Transaction write(db);
    platform::Recordset rs =
        db->openRecordset(QStringLiteral("SELECT start FROM serial_tags WHERE rowid = ?"), {merge_run->serial_row});
    if (rs.eof())
      throw platform::RuntimeError(
          kNoCurrentRecord,
          QStringLiteral("The serial counter %1 is no longer there.").arg(message_value(pg.serial_tag)));
    if (counter_start(rs.field(QStringLiteral("start"))) != merge_run->serial_value) {
      moved = true;
      // Leaves without a commit, so the other run's value stays in the row.
      return;
    }
    db->execute(QStringLiteral("UPDATE serial_tags SET start = ? WHERE rowid = ?"), {start, merge_run->serial_row});
    write.commit();
    // The next call in this run compares the row with what was just written, not with the value
    // found at the opening.
    merge_run->serial_value = start;
    written = true;
  });
  // Shown after the trapped block has ended and its transaction is gone, so the write lock is not
  // held while the message waits for an answer.
  if (moved)
    prog.ui.msgBox(QStringLiteral("The serial counter \"%1\" was changed by another print run. Printing stopped so "
                                  "that no number is printed twice. Print again when the other run has finished; the "
                                  "next run starts where it stops.")
                       .arg(message_value(pg.serial_tag)),
                   platform::mb::OKOnly);
  return written;
}

// Tries the write before any label is printed. Without a serial field, or with a typed start
// value, there is nothing to save and the answer is true.
bool wysiwyg::serial_counter_writable() {
  if (!pg.has_serial || pg.serial_kind != 1) return true;
  QString why;
  try {
    // The row's own value written back and rolled back: the file, its folder and the
    // engine all have their say.
    auto db = platform::Database::open(dg.def_database);
    // Never committed, so the trial leaves the row as it was.
    const platform::Transaction trial(db);
    db->execute(QStringLiteral("UPDATE serial_tags SET start = start WHERE name = ?"), {pg.serial_tag});
  } catch (const platform::RuntimeError &e) {
    why = e.text();
  }
  // A missing row or file is the opening's to report, after the printer dialog.
  if (why.isEmpty() || !QFileInfo::exists(dg.def_database)) return true;
  // The engine's wording is searched for both spellings; a match is replaced by a message naming
  // the database, and any other text is shown as it came.
  const bool readOnly = why.contains(QLatin1String("readonly"), Qt::CaseInsensitive) ||
                        why.contains(QLatin1String("read-only"), Qt::CaseInsensitive);
  prog.ui.msgBox(QStringLiteral("The serial counter \"%1\" cannot be saved (%2), so no labels were printed.")
                     .arg(message_value(pg.serial_tag),
                          readOnly ? QStringLiteral("the database %1 is read-only").arg(dg.def_database) : why),
                 platform::mb::OKOnly);
  return false;
}
