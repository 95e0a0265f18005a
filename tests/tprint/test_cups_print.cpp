// A template run printed to a real CUPS spooler through the real print dialog: the test
// starts a private cupsd of its own (its own socket, spool, logs and state in the test's
// folder, as root or not), with a queue whose device is a backend script there that keeps
// each job's PDF; three sheets must come out as three completed jobs whose pages read back
// to the records, in order.
#include "template_app.h"

#include "../printing/print_support.h"
#include "platform/barcode/barcode.h"
#include "platform/dialogs/common_dialog.h"
#include "support/decode.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <zbar.h>

#include <unistd.h>

namespace {

// The same name is given to lpadmin when the queue is made, to lpstat when jobs are counted and to
// the search in the print dialog, so all three follow a change here.
const QString kQueue = QStringLiteral("zorbel_test");

// cupsd and its queue in a folder of their own; stopped when destroyed.
class PrivateSpooler {
 public:
  // Members are destroyed in reverse order, so the folder goes last, after the process that works
  // in it. The path is kept short because a Unix socket address holds only about 100 bytes and the
  // socket lies in this folder.
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zcups-XXXXXX")};
  QProcess cupsd;
  QString error;

  QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
  QString socket() const { return path(QStringLiteral("cups.sock")); }
  // The queue's device URI is "keep:" plus this folder. The backend strips the prefix and leaves
  // each document here as job-<id>.pdf, written as .part first and then renamed, so a name ending
  // in .pdf is a finished copy.
  QString jobs() const { return path(QStringLiteral("jobs")); }

  // On failure this returns false with the reason in error; a daemon already launched is left to
  // the destructor. The order matters: folders, backend and configuration must exist before cupsd
  // starts, and its socket before lpadmin is run.
  bool start() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin"}).isEmpty())
      return fail(QStringLiteral("cupsd or lpadmin is not installed (scripts/deps installs them)"));
    QDir d(dir.path());
    // Making bin/backend also makes bin, which the links below are placed in.
    for (const char *sub : {"spool", "log", "cache", "state", "jobs", "bin/backend"})
      d.mkpath(QString::fromLatin1(sub));
    // The server's programs, with one backend of our own beside the system's.
    for (const QString &e : QDir(QStringLiteral("/usr/lib/cups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (e != QLatin1String("backend")) QFile::link(QStringLiteral("/usr/lib/cups/") + e, path("bin/" + e));
    // Each job's document as the spooler hands it over. Readable by its owner only, so a
    // root cupsd runs it as root rather than as its unprivileged user.
    write(QStringLiteral("bin/backend/keep"),
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'direct keep \"Unknown\" \"Keep each job\"'; exit 0; fi\n"
          "out=\"${DEVICE_URI#keep:}\"\n"
          "if [ -n \"$6\" ]; then cp \"$6\" \"$out/job-$1.pdf.part\"; else cat > \"$out/job-$1.pdf.part\"; fi\n"
          "mv \"$out/job-$1.pdf.part\" \"$out/job-$1.pdf\"\n");
    // A newly written file has no execute permission, so this has to follow the write.
    QFile::setPermissions(path(QStringLiteral("bin/backend/keep")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The socket is the only address listened on. The open policy lets lpadmin create the queue
    // without a password, also when the test runs as an ordinary user.
    write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\n"
                                                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                                       "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n"
                                                       "</Limit>\n</Policy>\n")
                                            .arg(socket())
                                            .toUtf8());
    write(QStringLiteral("cups-files.conf"),
          QStringLiteral("ServerRoot %1\nServerBin %1/bin\nDataDir /usr/share/cups\nRequestRoot %1/spool\n"
                         "TempDir %1/spool\nCacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
              .arg(dir.path())
              .toUtf8());
    cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground and remains this QProcess's child. If it detached,
    // state() would report it as ended and terminate() would not reach it.
    cupsd.start(daemon, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!cupsd.waitForStarted()) return fail(QStringLiteral("cupsd did not start"));
    const QDeadlineTimer deadline(15000);
    // A started process is not yet a listening one, so the socket's appearance is the sign of
    // readiness. A daemon that exits early, on a bad configuration for instance, is reported at
    // once instead of after the full 15 seconds.
    while (!QFileInfo::exists(socket()) && !deadline.hasExpired()) {
      if (cupsd.state() != QProcess::Running) return fail(QStringLiteral("cupsd ended: ") + log());
      QTest::qWait(50);
    }
    if (!QFileInfo::exists(socket())) return fail(QStringLiteral("cupsd made no socket: ") + log());
    // Both the command-line tools, which inherit the environment, and the CUPS library inside this
    // process read this variable. It must be set before lpadmin runs, or the queue would go to the
    // system's own spooler.
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    QString out;
    // After -p, -E enables the queue and makes it accept jobs; before it, the same flag would ask
    // for encryption. The raw model passes documents on unfiltered, so the backend receives what
    // the program sent.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("keep:") + jobs(), QStringLiteral("-m"), QStringLiteral("raw")},
             out))
      return fail(QStringLiteral("lpadmin: ") + out);
    return true;
  }

  // The spooler's completed jobs of the queue (lpstat's lines).
  QStringList completed() const {
    QString out;
    run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), kQueue},
        out);
    // lpstat writes one line per job, so the list's size is the job count. Skipping empty parts
    // drops the piece after the last newline, which would otherwise count as one more.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // The daemon is stopped here, before the members and with them the folder are destroyed. It gets
  // ten seconds to end by itself before it is killed.
  ~PrivateSpooler() {
    if (cupsd.state() == QProcess::NotRunning) return;
    cupsd.terminate();
    if (!cupsd.waitForFinished(10000)) {
      cupsd.kill();
      cupsd.waitForFinished();
    }
  }

  // Only the last 2000 bytes are returned, to keep failure messages short; the result is empty if
  // no log was written.
  QString log() const {
    QFile f(path(QStringLiteral("log/error_log")));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll().right(2000));
  }

 private:
  bool fail(const QString &why) {
    error = why;
    return false;
  }
  void write(const QString &name, const QByteArray &bytes) const {
    QFile f(path(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
  // True only for a program that ended by itself within 20 seconds with exit code 0. Its output
  // and error text are put in out either way, so a caller can report them.
  static bool run(const QString &program, const QStringList &args, QString &out) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(20000);
    out = QString::fromLocal8Bit(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
};

}  // namespace

class TestCupsPrint : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void threeSheetsThreeJobs();

 private:
  std::unique_ptr<PrivateSpooler> spooler;
};

void TestCupsPrint::initTestCase() {
  spooler = std::make_unique<PrivateSpooler>();
  QVERIFY2(spooler->dir.isValid(), "no test folder");
  QVERIFY2(spooler->start(), qPrintable(spooler->error));
  qInfo("private cupsd running as %s on %s", getuid() == 0 ? "root" : "a user", qPrintable(spooler->socket()));
}

void TestCupsPrint::cleanupTestCase() {
  spooler.reset();  // stops cupsd
}

// With 30 labels to a sheet, 70 records fill two sheets and put 10 labels on the third.
void TestCupsPrint::threeSheetsThreeJobs() {
  TemplateApp app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  w.show();
  platform::BarCode &b =
      app.barcode(QStringLiteral("1id"), 11, QStringLiteral("DESIGN"), app.x0() + 0.1, app.y0() + 0.1);
  b.setScaleNarrowBarWidth(15);
  QStringList records;
  for (int r = 1; r <= 70; ++r) records << QStringLiteral("C%1").arg(r, 3, 10, QLatin1Char('0'));
  app.answerMergeFile(app.writeMergeFile(QStringLiteral("c.txt"), QStringLiteral("id"), records));
  app.answerMapping();
  // The real print dialog: the user picks the queue and presses Print.
  bool picked = false;
  // runWithQt blocks in the dialog's own event loop, so the choice is queued first and runs once
  // that loop is turning.
  app.ui.commonDialogAnswers << [&](platform::CommonDialog &c, int action) {
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
      const int i = printers ? printers->findText(kQueue) : -1;
      if (i >= 0) {
        printers->setCurrentIndex(i);
        picked = true;
        dialog->accept();
      } else {
        // Without the queue the dialog is still closed; left open, it would block the test. The
        // check of picked then reports the cause.
        dialog->reject();
      }
    });
    return c.runWithQt(action);
  };
  app.filePrint();
  QVERIFY2(picked, "the queue was not in the print dialog");
  QVERIFY2(app.ui.boxes.isEmpty(), qPrintable(app.ui.texts().join(QLatin1Char('|'))));

  // Three jobs, each completed by the spooler.
  QDeadlineTimer deadline(60000);
  while (spooler->completed().size() < 3 && !deadline.hasExpired()) QTest::qWait(200);
  QCOMPARE(spooler->completed().size(), 3);
  QStringList kept = QDir(spooler->jobs()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
  std::sort(kept.begin(), kept.end(), [](const QString &a, const QString &b) {
    return a.mid(4).toInt() < b.mid(4).toInt();  // job order
  });
  QCOMPARE(kept.size(), 3);
  QStringList printed;
  for (const QString &job : kept) {
    const QList<QImage> pages = rasterize(QDir(spooler->jobs()).filePath(job), 300);
    QCOMPARE(pages.size(), 1);
    for (int i = 0; i < w.List3->count(); ++i) {
      const QString e = w.List3->item(i)->text();
      // Each entry holds left, top, right and bottom in inches, in 7-character columns from
      // position 7. At 300 dots per inch, a left of 0.5 and a right of 3.0 give x 150 and width
      // 750; the factor must match the resolution passed to rasterize.
      const double l = e.mid(7, 7).toDouble(), t = e.mid(14, 7).toDouble(), r = e.mid(21, 7).toDouble(),
                   bt = e.mid(28, 7).toDouble();
      const QRect box(int(l * 300), int(t * 300), int((r - l) * 300), int((bt - t) * 300));
      // A blank label decodes to an empty list and adds nothing, so the last sheet's 20 unused
      // labels leave no gaps.
      printed << zbarDecode(pages[0].copy(box), zbar::ZBAR_CODE128);
    }
  }
  // Comparing whole lists catches a missing, repeated or misplaced label as well as a misread one.
  QCOMPARE(printed, records);
}

QTEST_MAIN(TestCupsPrint)
#include "test_cups_print.moc"
