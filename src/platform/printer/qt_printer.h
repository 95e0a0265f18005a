#pragma once

#include "platform/printer/printer.h"
#include "platform/printer/recording.h"

#include <QPrinter>
#include <QStringList>

#include <memory>
#include <vector>

class QPdfWriter;
class QTemporaryFile;

namespace platform {

class Ui;

// The printer over Qt: any CUPS printer, or PDF files, as the print dialog set it up.
//
// PDF: each document of a run is its own file. The first takes the name chosen, later ones a
// number before the extension (labels.pdf, labels-2.pdf, ...). A document is drawn straight
// into a temporary file beside its target and takes the target's name when it ends, so a
// file is never seen half written; a killed document's file is deleted. When the run begins
// and any file of the series is already there, the user is asked once whether to replace
// them; no file is ever replaced without that answer. PDF output has no copy count, so the
// pages are kept and written once per copy.
//
// CUPS: a job cannot be withdrawn once Qt has begun it, so a document is kept (recorded at the
// printer's resolution) until it ends and only then given to the printer; a killed document
// never reaches the spooler. The printer makes the copies.
class QtPrinter : public Printer {
 public:
  explicit QtPrinter(Ui &ui);
  ~QtPrinter() override;

  void setPaperSize(const QSizeF &inches) override;
  QSizeF paperSize() const override;
  QPrinter *dialogPrinter() override { return &setup_; }
  bool startRun() override;

  // The output file of the n-th document of a run (1-based) for a chosen file name.
  static QString seriesName(const QString &chosen, int n);
  // The files of a chosen name's series that exist now.
  static QStringList existingSeries(const QString &chosen);

 protected:
  QPaintDevice *beginDocument() override;
  void nextPage(QPainter &painter) override;
  void endDocument() override;
  void killDocument() override;

 private:
  bool toFile() const;
  void newRecordingPage();
  void discard();

  Ui &ui_;
  QPrinter setup_;
  bool runStarted_ = false;
  bool replaceAgreed_ = false;
  QStringList stale_;  // files of the series there when the run began
  int documentsEnded_ = 0;

  // The document being drawn.
  int copies_ = 1;
  QString target_;
  std::unique_ptr<QTemporaryFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::vector<std::unique_ptr<PageRecording>> pages_;
};

}  // namespace platform
