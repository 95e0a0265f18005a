// Reads a merge source of 1,000,000 records through OpenDataSource and get_next_data_record,
// once from a merge text file and once from a merge table, each in a process of its own so
// that each peak memory figure is its own. Prints one line per source:
//   records=N seconds=T records_per_second=R peak_rss_mib=M source=text|table
// Usage: merge_read [records]   (or, internally: merge_read read text|table DIR records)
//
// merge_read huge: merge text files with one huge line (a 10 MB header, a 10 MB value in
// 8-bit and in UTF-16 text (20 MB), a record of nearly a million separators) and a merge table
// with a 20 MB value, each read the same way in a process of its own. Prints one line per file:
//   records=N messages=K seconds=T peak_rss_mib=M file=NAME
#include "app/wysiwyg.h"
#include "shared/program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// A user interface that answers nothing and counts the reports.
class QuietUi : public platform::Ui {
 public:
  int boxes = 0;
  int msgBox(const QString &text, int, const QString &) override {
    if (++boxes <= 3) std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return platform::mb::OK;
  }
  int showModal(QDialog &) override { return 0; }
  bool commonDialog(platform::CommonDialog &, int) override { return false; }
  void doEvents() override {}
  void setMousePointer(int p) override { pointer_ = p; }
  double twipsPerPixelX() const override { return 15; }
  double twipsPerPixelY() const override { return 15; }
  [[noreturn]] void endProgram() override { std::exit(1); }
};

const QStringList kFields{"Name", "Street", "Zip", "City"};
constexpr qsizetype kHuge = 10 * 1024 * 1024;

const QStringList kHugeFiles{"header", "value", "value-utf16", "separators"};
const QString kHugeTable = QStringLiteral("table-value");

// The bytes of one huge-line file.
QByteArray huge_file(const QString &name) {
  const QByteArray header = kFields.join(u',').toLatin1() + "\r\n";
  const QByteArray record = "Ann,Main,1,Oslo\r\n";
  if (name == QLatin1String("header")) return QByteArray(kHuge, 'h') + "\r\n" + record;
  if (name == QLatin1String("separators")) return header + "Ann" + QByteArray(999990, ',') + "\r\n" + record;
  const QByteArray value = header + record + QByteArray(kHuge, 'v') + "\r\n" + record;
  if (name == QLatin1String("value")) return value;
  QByteArray utf16("\xFF\xFE");
  for (const char c : value) {
    utf16 += c;
    utf16 += '\0';
  }
  return utf16;
}

QString field_value(int record, int field) {
  static const char *const words[] = {"Ann Smith", "12 Main Street", "90210", "Springfield"};
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(words[field])).arg(record);
}

void write_text(const QString &path, int records) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(kFields.join(u',').toLatin1() + "\r\n");
  QByteArray line;
  for (int r = 1; r <= records; ++r) {
    line.clear();
    for (int c = 0; c < kFields.size(); ++c) {
      if (c) line += ',';
      line += field_value(r, c).toLatin1();
    }
    line += "\r\n";
    f.write(line);
  }
}

// With `hugeCity`, the second record's City is that many characters long.
void write_table(const QString &path, int records, qsizetype hugeCity = 0) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE People (Name TEXT, Street TEXT, Zip TEXT, City TEXT)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO People VALUES (?, ?, ?, ?)"));
    for (int r = 1; r <= records; ++r) {
      for (int c = 0; c < kFields.size(); ++c) q.bindValue(c, field_value(r, c));
      if (hugeCity && r == 2) q.bindValue(3, QString(hugeCity, u'v'));
      q.exec();
    }
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("gen"));
}

double peak_rss_mib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // KiB on Linux
}

// Reads a source (`kind` text, table, or the name of a huge-line file); `records` -1: any
// number of records and messages.
int read_source(const QString &kind, const QString &dir, int records) {
  QuietUi ui;
  Program prog(ui, dir + QStringLiteral("/zorbel.ini"), dir);
  auto *main = new wysiwyg(prog);
  print_globals &pg = prog.print;
  pg.has_merge = -1;
  pg.merge_sep = QStringLiteral(",");
  if (kind != QLatin1String("table") && kind != kHugeTable) {
    pg.merge_kind = 2;
    pg.merge_file = dir + (kind == QLatin1String("text") ? QStringLiteral("/people.txt") : QLatin1Char('/') + kind);
  } else {
    pg.merge_kind = 1;
    pg.merge_file = dir + (kind == kHugeTable ? QLatin1Char('/') + kind : QStringLiteral("/people.mdb"));
    pg.merge_table = QStringLiteral("People");
  }
  for (int i = 0; i < kFields.size(); ++i) {
    data_field_rec d;
    d.name = kFields[i];
    d.pos = static_cast<int16_t>(i + 1);
    pg.data_fields.append(d);
    tmpl_field_rec t;
    t.name = kFields[i];
    t.data_name = kFields[i];
    t.data_pos = static_cast<int16_t>(i + 1);
    pg.tmpl_fields.append(t);
  }
  pg.data_field_count = pg.tmpl_field_count = static_cast<int16_t>(kFields.size());

  QElapsedTimer timer;
  timer.start();
  long read = 0;
  qsizetype chars = 0;  // keeps the values in use
  if (main->OpenDataSource()) {
    do {
      ++read;
      chars += pg.tmpl_fields[4].value.size();
    } while (main->get_next_data_record() == QLatin1String("OK"));
  }
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  main->close_merge_source();
  delete main;
  if (records < 0) {
    std::printf("records=%ld messages=%d seconds=%.3f peak_rss_mib=%.1f file=%s\n", read, ui.boxes, seconds,
                peak_rss_mib(), qPrintable(kind));
    return 0;
  }
  std::printf("records=%ld seconds=%.3f records_per_second=%.0f peak_rss_mib=%.1f source=%s\n", read, seconds,
              read / seconds, peak_rss_mib(), qPrintable(kind));
  if (read != records || ui.boxes != 0 || chars == 0) {
    std::fprintf(stderr, "expected %d records and no reports, got %ld and %d reports\n", records, read, ui.boxes);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[1] == QLatin1String("read")) return read_source(args[2], args[3], args[4].toInt());

  if (args.size() == 3 && args[1] == QLatin1String("write-huge")) {
    for (const QString &name : kHugeFiles) {
      const QByteArray bytes = huge_file(name);
      QFile f(args[2] + QLatin1Char('/') + name);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    write_table(args[2] + QLatin1Char('/') + kHugeTable, 3, 2 * kHuge);
    return 0;
  }

  QTemporaryDir dir;
  QStringList kinds;
  int records = -1;
  if (args.size() > 1 && args[1] == QLatin1String("huge")) {
    // Written by a process of its own: a reader started from this one inherits its peak.
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("write-huge"), dir.path()}) != 0)
      return 1;
    kinds = kHugeFiles + QStringList{kHugeTable};
  } else {
    records = args.size() > 1 ? args[1].toInt() : 1000000;
    write_text(dir.filePath(QStringLiteral("people.txt")), records);
    write_table(dir.filePath(QStringLiteral("people.mdb")), records);
    kinds = {QStringLiteral("text"), QStringLiteral("table")};
  }
  int failed = 0;
  for (const QString &kind : kinds) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("read"), kind, dir.path(), QString::number(records)});
    child.waitForFinished(-1);
    failed |= child.exitCode() != 0 || child.exitStatus() != QProcess::NormalExit;
  }
  return failed;
}
