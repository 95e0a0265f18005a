#pragma once

#include "app/app_fixture.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class BarCode;
class XLabel;
}  // namespace platform

// A started program with a merge template on stock 5160, and the user's answers to the
// dialogs of a template print: merge source, field mapping, serial source, printer.
struct TemplateApp : AppFixture {
  TemplateApp();
  bool ok = false;
  print_globals &pg() const { return prog->print; }

  // Bound objects where the user put them (inches); `tag` is the binding ("1id", "2", "3").
  platform::BarCode &barcode(const QString &tag, int type, const QString &text, double left, double top);
  platform::XLabel &text(const QString &tag, const QString &caption, double left, double top, double width,
                         double height);
  // The first label's corner (inches).
  double x0() const;
  double y0() const;

  // A merge text file: the header and one line per record, each ended by CR LF.
  QString writeMergeFile(const QString &name, const QString &header, const QStringList &records) const;

  // The next merge-source dialog takes this text file (separator ","), OK.
  void answerMergeFile(const QString &path);
  // The next merge-source dialog takes this table of a database file, OK.
  void answerMergeTable(const QString &database, const QString &table);
  // The next mapping dialog maps each template field to the data field of the same name, OK.
  void answerMapping();
  // The next serial dialog: a start value typed in, or a counter of serial_tags.
  void answerSerialManual(int start, int count, const QString &prefix = {}, const QString &suffix = {});
  void answerSerialCounter(const QString &name, int count);
  // The next print set-up: copies and starting label, OK.
  void setUp(int copies, int startLabel);
  // The next printer dialog is accepted as it stands (on a printer with no dialog of its own
  // this prints to that printer); with a file name, Qt's printer prints PDF files.
  void answerPrinter(const QString &pdf = {});

  // A counter row of serial_tags in the main database, and its start as stored.
  void addCounter(const QString &name, const QVariant &start) const;
  QVariant counterStart(const QString &name) const;

  // File > Print.
  void filePrint();
};
