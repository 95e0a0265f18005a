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

bool QtPrinter::startRun() {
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
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(setup_.resolution());
  QPageLayout layout = setup_.pageLayout();
  layout.setMinimumMargins(QMarginsF());
  layout.setMargins(QMarginsF());
  writer_->setPageLayout(layout);
  writer_->setTitle(setup_.docName());
  writer_->setCreator(setup_.creator());
  if (copies_ == 1) return writer_.get();
  newRecordingPage();
  return pages_.back().get();
}

void QtPrinter::nextPage(QPainter &painter) {
  if (writer_ && pages_.empty()) {
    writer_->newPage();
    return;
  }
  painter.end();
  newRecordingPage();
  painter.begin(pages_.back().get());
}

void QtPrinter::endDocument() {
  if (!writer_) {
    // The kept job goes to the printer now, in one piece; the printer makes the copies.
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
    ++documentsEnded_;
    return;
  }
  if (!pages_.empty()) {
    QPainter p;
    if (p.begin(writer_.get())) {
      bool first = true;
      for (int c = 0; c < copies_; ++c)
        for (const auto &page : pages_) {
          if (!first) writer_->newPage();
          first = false;
          page->play(p);
        }
      p.end();
    }
    pages_.clear();
  }
  writer_.reset();
  const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
  file_->close();
  if (!written) {
    discard();
    fileAccess(target_);
  }
  // The temporary file may have no name yet (Linux): it gets one only here, and only where no
  // file is. A file the user agreed to replace is replaced in one step, never left missing.
  bool moved = false;
  if (stale_.contains(target_) && QFileInfo::exists(target_)) {
    const QString side = uniqueSideName(target_);
    if (file_->rename(side)) {
      moved = std::rename(QFile::encodeName(side).constData(), QFile::encodeName(target_).constData()) == 0;
      if (!moved) QFile::remove(side);
    }
  } else {
    moved = file_->rename(target_);
  }
  if (!moved) {
    const bool exists = QFileInfo::exists(target_);
    discard();
    if (exists) throw RuntimeError(kFileExists, QStringLiteral("File already exists: ") + target_);
    fileAccess(target_);
  }
  file_->setAutoRemove(false);
  file_.reset();
  ++documentsEnded_;
  // The rest of the old series would mix with this run's files: the user agreed to replace
  // them, and they go once the first new file is safely in place.
  for (const QString &old : stale_)
    if (old != target_) QFile::remove(old);
  stale_.clear();
}

void QtPrinter::killDocument() { discard(); }

void QtPrinter::discard() {
  writer_.reset();
  file_.reset();  // removes the temporary file
  pages_.clear();
}

}  // namespace platform
