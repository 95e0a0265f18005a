#pragma once

#include "platform/printer/printer.h"
#include "platform/printer/recording.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QPdfWriter;
class QTemporaryFile;

namespace platform {

class Ui;

// The printer over Qt: any CUPS printer, or PDF files, as the print dialog set it up.
//
// PDF: each document of a run is its own file. The first takes the name chosen, later ones a
// number before the extension (labels.pdf, labels-2.pdf, ...). A document's pages are
// recorded at the printer's resolution; when it ends they are written into a temporary file
// beside its target, which then takes the target's name, so a file is never seen half
// written; a killed document leaves no file. When the run begins and any file of the series
// is already there, the user is asked once whether to replace them; no file is ever replaced
// without that answer. PDF output has no copy count, so the pages are written once per copy.
// With write-behind on, ended documents are written by a small pool of threads while the
// next ones are drawn; they take their names in document order, on the printer's thread.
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
  void setWriteBehind(bool on) override;
  void poll() override;
  void flush() override;

  // The output file of the n-th document of a run (1-based) for a chosen file name.
  static QString seriesName(const QString &chosen, int n);
  // The files of a chosen name's series that exist now.
  static QStringList existingSeries(const QString &chosen);

 protected:
  bool runStarting() override;
  QPaintDevice *beginDocument() override;
  void nextPage(QPainter &painter) override;
  void endDocument() override;
  void killDocument() override;

 private:
  // An ended PDF document on its way to its file.
  struct Job {
    QString target;
    std::unique_ptr<QTemporaryFile> file;
    std::vector<std::unique_ptr<PageRecording>> pages;
    int copies = 1;
    QPageLayout layout;
    int resolution = 0;
    QString title, creator;
    bool started = false;
    bool done = false;
    bool written = false;
  };
  static void write(Job &job);
  // Gives a written job its final name (or discards it when the run withholds it).
  void handOver(Job &job);
  // Hands over the jobs at the front that are done; with `wait`, waits for every job.
  void handOverDone(bool wait);
  void startWriters();
  void stopWriters();
  void writerLoop();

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
  std::vector<std::unique_ptr<PageRecording>> pages_;

  // Write-behind: the jobs in document order, the writers and what they share.
  bool writeBehind_ = false;
  std::deque<std::unique_ptr<Job>> jobs_;
  std::vector<std::thread> writers_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  bool stopping_ = false;
};

}  // namespace platform
