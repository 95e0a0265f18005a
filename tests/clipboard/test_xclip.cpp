// The system clipboard shared with another program: the program runs on a private X server
// (Xvfb, X11 platform) and xclip is the other program.
#include "clip_fixture.h"

#include "platform/controls/xlabel.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"
#include "support/decode.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

// A private X server on a free display, reachable only with its own cookie.
class XServer {
 public:
  bool start() {
    if (!dir_.isValid()) return false;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xauth = QStandardPaths::findExecutable(QStringLiteral("xauth"));
    if (xvfb.isEmpty() || xauth.isEmpty()) return false;
    auth_ = dir_.filePath(QStringLiteral("auth"));
    if (QFile file(auth_); !file.open(QIODevice::WriteOnly)) return false;
    const QByteArray raw = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                           QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    cookie_ = QString::fromLatin1(raw.rightJustified(32, '0'));
    // The server takes every cookie in its file; clients look theirs up by display.
    if (!addCookie(xauth, QStringLiteral(":0"))) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // The server ends with this process, however it ends (a crash, an abort, a kill).
      if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
      close(fds[0]);
      const QByteArray fd = QByteArray::number(fds[1]), file = auth_.toLocal8Bit(), exe = xvfb.toLocal8Bit();
      execl(exe.constData(), "Xvfb", "-displayfd", fd.constData(), "-auth", file.constData(), "-nolisten", "tcp",
            "-screen", "0", "1280x1024x24", static_cast<char *>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) return false;
    QByteArray number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.isEmpty()) return false;
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return addCookie(xauth, display_);
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  ~XServer() { stop(); }
  QString display() const { return display_; }
  QString authFile() const { return auth_; }

 private:
  bool addCookie(const QString &xauth, const QString &display) const {
    return QProcess::execute(xauth, {QStringLiteral("-q"), QStringLiteral("-f"), auth_, QStringLiteral("add"), display,
                                     QStringLiteral("MIT-MAGIC-COOKIE-1"), cookie_}) == 0;
  }
  QTemporaryDir dir_;
  QString auth_, cookie_, display_;
  pid_t pid_ = 0;
};

bool clipboardImage(QSize size) {
  const QMimeData *d = QGuiApplication::clipboard()->mimeData();
  return d && d->hasImage() && QGuiApplication::clipboard()->image().size() == size;
}

}  // namespace

class TestXclip : public QObject {
  Q_OBJECT
 private slots:
  void init() { f.start(); }
  void cleanup() {
    f.stop();
    for (QProcess *p : owners_) delete p;  // ends any xclip still serving the clipboard
    owners_.clear();
  }
  void pasteAnotherProgramsBitmap();
  void anotherProgramReadsTheBarcodeAndTheCaption();

 private:
  ClipFixture f;
  QList<QProcess *> owners_;
  // xclip takes the clipboard with this file's content and serves it until another
  // program takes it.
  void offerFile(const QString &path, const char *type) {
    auto *p = new QProcess;
    owners_ << p;
    p->start(QStringLiteral("xclip"),
             {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
              QString::fromLatin1(type), QStringLiteral("-i"), path});
    QVERIFY(p->waitForStarted());
  }
  // What xclip reads from the clipboard, the event loop running meanwhile so that this
  // program can answer it.
  QByteArray read(const char *type) {
    QProcess p;
    p.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                      QStringLiteral("-t"), QString::fromLatin1(type)});
    if (!p.waitForStarted()) return {};
    QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000);
    return p.readAllStandardOutput();
  }
};

void TestXclip::pasteAnotherProgramsBitmap() {
  QImage picture(30, 12, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 90));
  const QString png = f.app->env.path(QStringLiteral("other.png"));
  QVERIFY(picture.save(png));
  offerFile(png, "image/png");
  QTRY_VERIFY_WITH_TIMEOUT(clipboardImage(picture.size()), 10000);
  // Paste waits for this program's own first use of the system clipboard.
  QVERIFY(!f.enabled("mnupastwinclip"));
  f.trigger("mnupastwinclip");
  QCOMPARE(f.dg().next_picture, int16_t(2));

  f.selectBarcode(f.addBarcode(QStringLiteral("12345")));
  f.trigger("mnucopywinclip");
  QVERIFY(f.enabled("mnupastwinclip"));
  QTRY_VERIFY_WITH_TIMEOUT(!clipboardImage(picture.size()), 10000);
  offerFile(png, "image/png");
  QTRY_VERIFY_WITH_TIMEOUT(clipboardImage(picture.size()), 10000);
  f.trigger("mnupastwinclip");
  QCOMPARE(f.dg().next_picture, int16_t(3));
  const platform::ImageBox &pasted = f.w().mhpicture1[2];
  QCOMPARE(pasted.picture().convertToFormat(QImage::Format_RGB32), picture);
  QCOMPARE(platform::loadPicture(pasted.tag()).image.convertToFormat(QImage::Format_RGB32), picture);
}

void TestXclip::anotherProgramReadsTheBarcodeAndTheCaption() {
  const int b = f.addBarcode(QStringLiteral("XCLIP42"));
  f.selectBarcode(b);
  f.trigger("mnucopywinclip");
  const QImage got = QImage::fromData(read("image/png"), "PNG");
  QVERIFY(!got.isNull());
  QCOMPARE(zbarDecode(got), QStringList{QStringLiteral("XCLIP42")});

  const int t = f.addText(1, 1);
  f.w().text1[t].setCaption(QStringLiteral("Caption for others"));
  f.selectText(t);
  f.trigger("mnucopy");
  QCOMPARE(QString::fromUtf8(read("UTF8_STRING")), QStringLiteral("Caption for others"));
}

int main(int argc, char **argv) {
  // Static, so that the ways out through exit() inside qExec (-functions, an unknown
  // argument) stop it in order too.
  static XServer x;
  if (!x.start()) {
    std::fprintf(stderr, "test_xclip: could not start Xvfb with xauth\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("DISPLAY", x.display().toLocal8Bit());
  qputenv("XAUTHORITY", x.authFile().toLocal8Bit());
  int rc = 0;
  {
    QApplication app(argc, argv);
    TestXclip test;
    rc = QTest::qExec(&test, argc, argv);
  }
  x.stop();
  return rc;
}

#include "test_xclip.moc"
