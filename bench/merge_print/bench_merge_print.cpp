// Prints a merge template over a merge text file to PDF files, through the real print road:
// File > Print, the merge-source and mapping dialogs (answered as a user would through the
// ui double), merge_page, the printer layer. The template, on stock 5160: a Code 128 barcode
// bound to merge field `id`, texts bound to `name` and `street`, and one fixed text. The
// main window is shown (offscreen), so its repaints count as in a user's run.
//
// Usage: bench_merge_print RECORDS_FILE OUT_DIR
//        bench_merge_print --write N RECORDS_FILE   (writes a merge file of N records)
// The last line reads: labels=N sheets=S seconds=T peak_rss_mib=M
#include "template_app.h"

#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

int write_records(int n, const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  f.write("id,name,street\r\n");
  QByteArray line;
  for (int r = 1; r <= n; ++r) {
    line = QByteArray::number(100000 + r) + ",Customer " + QByteArray::number(r) + "," +
           QByteArray::number(r % 997 + 1) + " Main Street\r\n";
    f.write(line);
  }
  return 0;
}

int records_in(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  int lines = 0;
  while (!f.atEnd()) {
    f.readLine();
    ++lines;
  }
  return lines - 1;
}

double peak_rss_mib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) return write_records(std::atoi(argv[2]), argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RECORDS_FILE OUT_DIR\n       %s --write N RECORDS_FILE\n", argv[0], argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", ZORBEL_XDG_RUNTIME);
  QApplication app(argc, argv);
  const QString records = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  const int n = records_in(records);
  if (n < 0) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QDir().mkpath(out);

  TemplateApp t;
  if (!t.ok) return 1;
  t.main().show();
  const double x = t.x0(), y = t.y0();
  platform::BarCode &code = t.barcode(QStringLiteral("1id"), 11, QStringLiteral("100000"), x + 0.15, y + 0.08);
  code.setHeightInches(0.4);
  t.text(QStringLiteral("1name"), QStringLiteral("Name"), x + 0.15, y + 0.52, 2.3, 0.2);
  t.text(QStringLiteral("1street"), QStringLiteral("Street"), x + 0.15, y + 0.72, 2.3, 0.2);
  t.text(QStringLiteral("3"), QStringLiteral("FRAGILE"), x + 1.95, y + 0.12, 0.6, 0.2);

  t.answerMergeFile(records);
  t.answerMapping();
  t.answerPrinter(QDir(out).filePath(QStringLiteral("labels.pdf")));
  QElapsedTimer timer;
  timer.start();
  t.filePrint();
  const double seconds = double(timer.nsecsElapsed()) / 1e9;

  for (const TestUi::Box &b : t.ui.boxes) std::fprintf(stderr, "message: %s\n", qPrintable(b.text));
  const QRegularExpression series(QStringLiteral("^labels(-[0-9]+)?\\.pdf$"));
  int sheets = 0;
  for (const QString &f : QDir(out).entryList(QDir::Files))
    if (series.match(f).hasMatch()) ++sheets;
  std::printf("labels=%d sheets=%d seconds=%.2f peak_rss_mib=%.1f\n", n, sheets, seconds, peak_rss_mib());
  return t.ui.boxes.isEmpty() ? 0 : 1;
}
