// A re-save killed at random instants: the database then holds exactly the old page or
// exactly the new one, never a mixture and never nothing, and the file is sound.
//
// The test binary is its own child: run with --save-child it starts the program on a given
// database, opens the page "big", changes it and saves it again, saying when the save starts.
#include "storage_fixture.h"

#include "platform/forms/frames.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kKills = 60;

// The program on `database`: "prepare" places and saves a large page; "resave" opens it,
// changes every object and saves it again.
int save_child(const QString &database, const QString &mode) {
  StorageApp app;
  app.env.writeIni(app.fullIni().replace(app.env.databasePath(), database));
  if (!app.start()) return 3;
  app.main().show();
  wysiwyg &w = app.main();
  if (mode == QLatin1String("prepare")) {
    for (int i = 0; i < 20; ++i) app.addBarcode(QStringLiteral("CODE%1").arg(i), 0);
    for (int i = 0; i < 20; ++i) app.addText(QStringLiteral("text %1").arg(i));
    for (int i = 0; i < 300; ++i) app.addLine();
    for (int i = 0; i < 300; ++i) app.addShape();
    app.saveAs(QStringLiteral("big"), QStringLiteral("a large page"));
  } else {
    app.open(QStringLiteral("big"));
    if (app.prog->design.next_shape != 302) return 4;
    w.Line1.forEach([](int, LineObject &l) { l.X1 += 0.125; });
    w.Shape1.forEach([](int, ShapeObject &s) { s.Top += 0.25; });
    for (int i = 0; i < 50; ++i) app.addLine();
    std::printf("SAVING\n");
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(w.cmdsave, Qt::LeftButton);
    std::printf("SAVED %lld\n", static_cast<long long>(timer.elapsed()));
    std::fflush(stdout);
  }
  return app.ui.texts().contains(QStringLiteral("Page Saved")) ? 0 : 5;
}

}  // namespace

class TestSaveCrash : public QObject {
  Q_OBJECT
 private slots:
  void killedResaveLeavesOldOrNew();

 private:
  TestEnv env;
  // Runs the child; with killAfterMs >= 0 it is killed that long after the save began.
  // Returns the child's output.
  QByteArray runChild(const QString &database, const QString &mode, int killAfterMs = -1);
};

QByteArray TestSaveCrash::runChild(const QString &database, const QString &mode, int killAfterMs) {
  QProcess child;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(e);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-child"), database, mode});
  if (!child.waitForStarted()) return "not started";
  QByteArray out;
  if (killAfterMs >= 0) {
    while (!out.contains("SAVING") && child.state() == QProcess::Running) {
      child.waitForReadyRead(50);
      out += child.readAllStandardOutput();
    }
    QThread::usleep(static_cast<unsigned long>(killAfterMs) * 1000);
    child.kill();
  }
  child.waitForFinished(120000);
  out += child.readAllStandardOutput();
  if (killAfterMs < 0 && (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0))
    out += "\nFAILED " + QByteArray::number(child.exitCode()) + child.readAllStandardError();
  return out;
}

void TestSaveCrash::killedResaveLeavesOldOrNew() {
  const QString base = env.path(QStringLiteral("base.mdb"));
  QVERIFY(QFile::copy(QStringLiteral(ZORBEL_PRISTINE_DB), base));
  QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
  QByteArray out = runChild(base, QStringLiteral("prepare"));
  QVERIFY2(!out.contains("FAILED"), out.constData());
  const QStringList oldPage = StorageApp::dump(base);
  QCOMPARE(oldPage.count(u"--"_qs), 6);

  // The same re-save left to finish gives the new page, and how long a save takes.
  const QString whole = env.path(QStringLiteral("whole.mdb"));
  QVERIFY(QFile::copy(base, whole));
  out = runChild(whole, QStringLiteral("resave"));
  QVERIFY2(!out.contains("FAILED"), out.constData());
  const int saveMs = qMax(1, out.mid(out.indexOf("SAVED ") + 6).trimmed().toInt());
  const QStringList newPage = StorageApp::dump(whole);
  QVERIFY(newPage != oldPage);

  int olds = 0, news = 0;
  for (int n = 0; n < kKills; ++n) {
    const QString db = env.path(QStringLiteral("work%1.mdb").arg(n));
    QVERIFY(QFile::copy(base, db));
    // Instants spread over the whole save, its commit included, and a little after.
    const int delay = static_cast<int>(QRandomGenerator::global()->bounded(saveMs * 13 / 10 + 1));
    runChild(db, QStringLiteral("resave"), delay);
    const QStringList found = StorageApp::dump(db);
    QVERIFY2(found == oldPage || found == newPage, qPrintable(QStringLiteral("kill %1 after %2 ms").arg(n).arg(delay)));
    (found == oldPage ? olds : news)++;
    auto check = platform::Database::open(db)->openRecordset(QStringLiteral("SELECT * FROM pragma_integrity_check"));
    QCOMPARE(check.field(QStringLiteral("integrity_check")).toString(), QStringLiteral("ok"));
  }
  qInfo("%d kills over a save of %d ms: %d old pages, %d new pages", kKills, saveMs, olds, news);
  QVERIFY(olds > 0);  // some kills landed inside the save
}

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "--save-child") == 0) {
    QApplication app(argc, argv);
    return save_child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  QApplication app(argc, argv);
  TestSaveCrash test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_save_crash.moc"
