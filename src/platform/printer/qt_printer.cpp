#include "platform/printer/qt_printer.h"

#include "platform/error.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
constexpr int32_t kFileExists = 58;
constexpr int32_t kPrinterError = 482;
constexpr int32_t kPathFileAccess = 75;

[[noreturn]] void fileAccess(const QString &path) {
  throw RuntimeError(kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
}

// The stem and the extension (with its dot) of a file name.
std::pair<QString, QString> splitName(const QString &name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return {name, QString()};
  return {name.left(dot), name.mid(dot)};
}
// A name beside `path` for a file on its way to taking that name; the move there never
// replaces anything, so an unlikely clash only fails.
QString uniqueSideName(const QString &path) {
  const QFileInfo fi(path);
  return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
         QString::number(QRandomGenerator::global()->generate64(), 36);
}
}  // namespace

QtPrinter::QtPrinter(Ui &ui) : ui_(ui), setup_(QPrinter::HighResolution) {
  setup_.setFullPage(true);
  setPaperSize(QSizeF(8.5, 11));
}

QtPrinter::~QtPrinter() {
  KillDoc();  // an unfinished document leaves nothing
  discard();
  stopWriters();
  jobs_.clear();  // documents never handed over leave no file either
}

void QtPrinter::setPaperSize(const QSizeF &inches) {
  setup_.setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
}

QSizeF QtPrinter::paperSize() const { return setup_.pageLayout().fullRect(QPageLayout::Inch).size(); }

bool QtPrinter::toFile() const {
  return setup_.outputFormat() == QPrinter::PdfFormat || !setup_.outputFileName().isEmpty();
}

QString QtPrinter::seriesName(const QString &chosen, int n) {
  if (n <= 1) return chosen;
  const QFileInfo fi(chosen);
  const auto [stem, ext] = splitName(fi.fileName());
  return QDir(fi.path()).filePath(stem + QLatin1Char('-') + QString::number(n) + ext);
}

QStringList QtPrinter::existingSeries(const QString &chosen) {
  QStringList found;
  const QFileInfo fi(chosen);
  if (fi.exists()) found << fi.absoluteFilePath();
  const auto [stem, ext] = splitName(fi.fileName());
  const QRegularExpression numbered(QLatin1Char('^') + QRegularExpression::escape(stem) + QStringLiteral("-([0-9]+)") +
                                    QRegularExpression::escape(ext) + QLatin1Char('$'));
  const QDir dir(fi.absolutePath());
  for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QRegularExpressionMatch m = numbered.match(name);
    if (m.hasMatch() && m.captured(1).toLongLong() >= 2) found << dir.filePath(name);
  }
  return found;
}

bool QtPrinter::runStarting() {
  runStarted_ = true;
  replaceAgreed_ = false;
  documentsEnded_ = 0;
  stale_.clear();
  if (!toFile()) return true;
  const QStringList existing = existingSeries(setup_.outputFileName());
  if (existing.isEmpty()) return true;
  QStringList names;
  for (const QString &f : existing.mid(0, 5)) names << QFileInfo(f).fileName();
  if (existing.size() > 5) names << QStringLiteral("...");
  const QString text = QStringLiteral("These files of the print to %1 already exist:\n%2\nReplace them?")
                           .arg(QFileInfo(setup_.outputFileName()).fileName(), names.join(QLatin1Char('\n')));
  if (ui_.msgBox(text, mb::YesNo | mb::Question) != mb::Yes) {
    runStarted_ = false;
    return false;
  }
  replaceAgreed_ = true;
  stale_ = existing;
  return true;
}

void QtPrinter::newRecordingPage() {
  const int dpi = setup_.resolution();
  const QSize dots = setup_.pageLayout().fullRectPixels(dpi).size();
  pages_.push_back(std::make_unique<PageRecording>(dpi, dpi, dots));
}

QPaintDevice *QtPrinter::beginDocument() {
  if (!runStarted_ && !startRun()) throw RuntimeError(err::CancelPressed, QStringLiteral("Cancel was selected."));
  discard();
  copies_ = std::max(1, Copies);
  if (!toFile()) {
    if (setup_.printerName().isEmpty() || !setup_.isValid())
      throw RuntimeError(kPrinterError, QStringLiteral("Printer error: no printer is set up"));
    newRecordingPage();
    return pages_.back().get();
  }
  const QString chosen = setup_.outputFileName();
  if (chosen.isEmpty()) fileAccess(chosen);
  target_ = QFileInfo(seriesName(chosen, documentsEnded_ + 1)).absoluteFilePath();
  const QFileInfo fi(target_);
  file_ = std::make_unique<QTemporaryFile>(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
                                           QStringLiteral(".XXXXXX"));
  if (!file_->open()) {
    file_.reset();
    fileAccess(target_);
  }
  file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
  newRecordingPage();
  return pages_.back().get();
}

void QtPrinter::nextPage(QPainter &painter) {
  painter.end();
  newRecordingPage();
  painter.begin(pages_.back().get());
}

void QtPrinter::write(Job &job) {
  bool ok = false;
  {
    QPdfWriter writer(job.file.get());
    writer.setResolution(job.resolution);
    writer.setPageLayout(job.layout);
    writer.setTitle(job.title);
    writer.setCreator(job.creator);
    QPainter p;
    if (p.begin(&writer)) {
      bool first = true;
      for (int c = 0; c < job.copies; ++c)
        for (const auto &page : job.pages) {
          if (!first) writer.newPage();
          first = false;
          page->play(p);
        }
      ok = p.end();
    }
  }
  job.pages.clear();
  job.written = ok && job.file->flush() && job.file->error() == QFileDevice::NoError;
  job.file->close();
}

void QtPrinter::endDocument() {
  if (!file_) {
    // The kept job goes to the printer now, in one piece; the printer makes the copies.
    ++documentsEnded_;
    if (!mayHandOver()) {
      pages_.clear();
      return;
    }
    setup_.setFullPage(true);
    setup_.setCopyCount(copies_);
    QPainter p;
    const bool begun = p.begin(&setup_);
    for (size_t i = 0; begun && i < pages_.size(); ++i) {
      if (i > 0) setup_.newPage();
      pages_[i]->play(p);
    }
    if (begun) p.end();
    pages_.clear();
    if (!begun) throw RuntimeError(kPrinterError, QStringLiteral("Printer error"));
    return;
  }
  auto job = std::make_unique<Job>();
  job->target = target_;
  job->file = std::move(file_);
  job->pages = std::move(pages_);
  pages_.clear();
  job->copies = copies_;
  job->layout = setup_.pageLayout();
  job->layout.setMinimumMargins(QMarginsF());
  job->layout.setMargins(QMarginsF());
  job->resolution = setup_.resolution();
  job->title = setup_.docName();
  job->creator = setup_.creator();
  ++documentsEnded_;
  if (!writeBehind_) {
    write(*job);
    handOver(*job);
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  work_.notify_one();
  // A few sheets ahead at most: what waits to be written is kept in memory.
  const size_t most = 2 * writers_.size() + 2;
  handOverDone(false);
  while (jobs_.size() > most) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      finished_.wait(lock, [&] { return jobs_.front()->done; });
    }
    handOverDone(false);
  }
}

void QtPrinter::handOver(Job &job) {
  const auto drop = [&job] { job.file.reset(); };  // removes the temporary file
  if (!job.written) {
    withholdRest();
    drop();
    fileAccess(job.target);
  }
  if (!mayHandOver()) {
    drop();
    return;
  }
  const QString &target = job.target;
  // The temporary file may have no name yet (Linux): it gets one only here, and only where no
  // file is. A file the user agreed to replace is replaced in one step, never left missing.
  bool moved = false;
  if (stale_.contains(target) && QFileInfo::exists(target)) {
    const QString side = uniqueSideName(target);
    if (job.file->rename(side)) {
      moved = std::rename(QFile::encodeName(side).constData(), QFile::encodeName(target).constData()) == 0;
      if (!moved) QFile::remove(side);
    }
  } else {
    moved = job.file->rename(target);
  }
  if (!moved) {
    const bool exists = QFileInfo::exists(target);
    withholdRest();
    drop();
    if (exists) throw RuntimeError(kFileExists, QStringLiteral("File already exists: ") + target);
    fileAccess(target);
  }
  job.file->setAutoRemove(false);
  drop();
  // The rest of the old series would mix with this run's files: the user agreed to replace
  // them, and they go once the first new file is safely in place.
  for (const QString &old : stale_)
    if (old != target) QFile::remove(old);
  stale_.clear();
}

void QtPrinter::handOverDone(bool wait) {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (jobs_.empty()) return;
      if (wait) finished_.wait(lock, [&] { return jobs_.front()->done; });
      if (!jobs_.front()->done) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    handOver(*job);
  }
}

void QtPrinter::poll() { handOverDone(false); }

void QtPrinter::flush() { handOverDone(true); }

void QtPrinter::setWriteBehind(bool on) {
  if (on == writeBehind_) return;
  if (!on) {
    stopWriters();
    jobs_.clear();  // what was never handed over leaves no file
  }
  writeBehind_ = on;
  if (on) startWriters();
}

void QtPrinter::startWriters() {
  stopping_ = false;
  const int n = std::clamp(QThread::idealThreadCount() - 2, 1, 6);
  for (int i = 0; i < n; ++i) writers_.emplace_back([this] { writerLoop(); });
}

void QtPrinter::stopWriters() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread &t : writers_) t.join();
  writers_.clear();
}

void QtPrinter::writerLoop() {
  for (;;) {
    Job *job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [&] {
        if (stopping_) return true;
        for (const auto &j : jobs_)
          if (!j->started) return true;
        return false;
      });
      if (stopping_) return;
      for (const auto &j : jobs_)
        if (!j->started) {
          job = j.get();
          break;
        }
      job->started = true;
    }
    write(*job);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      job->done = true;
    }
    finished_.notify_all();
  }
}

void QtPrinter::killDocument() { discard(); }

void QtPrinter::discard() {
  file_.reset();  // removes the temporary file
  pages_.clear();
}

}  // namespace platform
