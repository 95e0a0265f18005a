// The printer layer on its own: Qt's printer writing PDF files, and the page-image printer.
#include "print_support.h"
#include "support/decode.h"
#include "support/test_ui.h"

#include "platform/barcode/barcode.h"
#include "platform/barcode/render.h"
#include "platform/error.h"
#include "platform/printer/image_printer.h"
#include "platform/printer/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::ImagePrinter;
using platform::QtPrinter;

// Draws small documents straight on a printer, ends or kills them, and then checks what is left:
// files in a temporary directory for QtPrinter, or the documents kept in memory by ImagePrinter.
// Qt Test runs init before each test function and each data row, so every run starts with an empty
// directory and no recorded boxes or queued answers. The PDF printers share the one ui double,
// through which a question about existing files is recorded and answered.
class TestPrinter : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void pdfAppearsOnlyWhenComplete();
  void killedDocumentLeavesNothing();
  void copiesRepeatThePages();
  void eachDocumentOfARunIsItsOwnFile();
  void earlierSeriesAskedOnce_data();
  void earlierSeriesAskedOnce();
  void neverReplacesAFileNotAgreedTo();
  void barWidthsInWholeDots_data();
  void barWidthsInWholeDots();

 private:
  // Hidden files are listed too, so a temporary file left behind shows up in the comparisons.
  QStringList files() const { return QDir(dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  QString target() const { return dir->filePath(QStringLiteral("labels.pdf")); }
  // The .pdf suffix makes Qt's printer write PDF. The name and the resolution have to be set
  // before the first drawing call opens the document; a dpi of 0 leaves the printer's own
  // resolution.
  std::unique_ptr<QtPrinter> pdfPrinter(int dpi = 0) {
    auto p = std::make_unique<QtPrinter>(ui);
    p->dialogPrinter()->setOutputFileName(target());
    if (dpi) p->dialogPrinter()->setResolution(dpi);
    return p;
  }
  // Leaves the document open, so the caller must end or kill it. The blank adds no ink; the filled
  // box runs from 1440 to 2880 twips, one to two inches, which is pixels 100 to 199 at 100 dpi.
  static void drawSomething(platform::Printer &p) {
    p.Print(QStringLiteral(" "));
    p.Box(1440, 1440, 2880, 2880, 0, true);
  }
  // An unreadable file and an empty one both give an empty string, so callers compare with text
  // that is not empty.
  static QString contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  static void write(const QString &path, const QByteArray &data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
  }

  TestUi ui;
  std::unique_ptr<QTemporaryDir> dir;
};

void TestPrinter::init() {
  // Replacing the old QTemporaryDir also deletes its directory and whatever the previous test
  // wrote there.
  dir = std::make_unique<QTemporaryDir>();
  ui.boxes.clear();
  ui.answers.clear();
}

void TestPrinter::pdfAppearsOnlyWhenComplete() {
  auto p = pdfPrinter();
  drawSomething(*p);
  // While it is drawn the document is at most a hidden temporary file beside its target.
  for (const QString &f : files()) QVERIFY(f.startsWith(QLatin1String(".labels.pdf.")));
  QVERIFY(!QFile::exists(target()));
  p->EndDoc();
  QCOMPARE(files(), QStringList{QStringLiteral("labels.pdf")});
  const PdfInfo info = pdfInfo(target());
  QCOMPARE(info.pages, 1);
  QCOMPARE(info.pointSize, QSizeF(612, 792));  // Letter
  const QList<QImage> pages = rasterize(target(), 100);
  QCOMPARE(pages.size(), 1);
  // The box: one to two inches from the paper's corner, not from a printable margin.
  QCOMPARE(inkBox(pages[0]), QRect(100, 100, 100, 100));
}

void TestPrinter::killedDocumentLeavesNothing() {
  auto p = pdfPrinter();
  drawSomething(*p);
  p->KillDoc();
  QVERIFY(files().isEmpty());
  QVERIFY(!p->documentOpen());
  p->EndDoc();  // ending a killed document does nothing
  QVERIFY(files().isEmpty());

  ImagePrinter img;
  drawSomething(img);
  img.KillDoc();
  img.EndDoc();
  // The killed document stays on record without its pages, and the EndDoc after it neither changes
  // its state nor adds a second document.
  QCOMPARE(img.documents.size(), 1);
  QCOMPARE(img.documents[0].state, ImagePrinter::Document::Killed);
  QVERIFY(img.documents[0].pages.isEmpty());
}

void TestPrinter::copiesRepeatThePages() {
  auto p = pdfPrinter();
  p->Copies = 2;
  drawSomething(*p);
  p->NewPage();
  p->Box(2880, 2880, 4320, 4320, 0, true);
  p->EndDoc();
  // Two pages times two copies. The copies are collated, 1 2 1 2, so page 2 must equal page 0 and
  // page 3 page 1.
  QCOMPARE(pdfInfo(target()).pages, 4);
  const QList<QImage> pages = rasterize(target(), 100);
  QCOMPARE(pages.size(), 4);
  QCOMPARE(inkBox(pages[0]), QRect(100, 100, 100, 100));
  QCOMPARE(inkBox(pages[1]), QRect(200, 200, 100, 100));
  QCOMPARE(pages[2], pages[0]);
  QCOMPARE(pages[3], pages[1]);
}

void TestPrinter::eachDocumentOfARunIsItsOwnFile() {
  auto p = pdfPrinter();
  QVERIFY(p->startRun());
  for (int i = 0; i < 3; ++i) {
    drawSomething(*p);
    p->EndDoc();
  }
  // Sorted by name, where '-' comes before '.', so the first document's file is last.
  QCOMPARE(files(), (QStringList{"labels-2.pdf", "labels-3.pdf", "labels.pdf"}));
  QVERIFY(ui.boxes.isEmpty());
  // The number goes before the last suffix only, or at the end of a name that has none.
  QCOMPARE(QtPrinter::seriesName(QStringLiteral("/x/a.b.pdf"), 2), QStringLiteral("/x/a.b-2.pdf"));
  QCOMPARE(QtPrinter::seriesName(QStringLiteral("/x/labels"), 3), QStringLiteral("/x/labels-3"));
}

void TestPrinter::earlierSeriesAskedOnce_data() {
  QTest::addColumn<int>("answer");
  QTest::newRow("no") << int(platform::mb::No);
  QTest::newRow("yes") << int(platform::mb::Yes);
}

void TestPrinter::earlierSeriesAskedOnce() {
  QFETCH(int, answer);
  // An earlier run's files: the second would mix with this run's.
  write(target(), "old one");
  write(dir->filePath(QStringLiteral("labels-2.pdf")), "old two");
  write(dir->filePath(QStringLiteral("labels-x.pdf")), "not of the series");
  auto p = pdfPrinter();
  // The answer is queued first because startRun asks its question before it returns.
  ui.answers << answer;
  const bool go = p->startRun();
  QCOMPARE(ui.boxes.size(), 1);
  QVERIFY(ui.boxes[0].text.contains(QLatin1String("labels-2.pdf")));
  QCOMPARE(ui.boxes[0].flags, platform::mb::YesNo | platform::mb::Question);
  if (answer == platform::mb::No) {
    QVERIFY(!go);
    QCOMPARE(contents(dir->filePath(QStringLiteral("labels-2.pdf"))), QStringLiteral("old two"));
    QCOMPARE(contents(target()), QStringLiteral("old one"));
    return;
  }
  QVERIFY(go);
  drawSomething(*p);
  p->EndDoc();
  // The first new file replaced the old one, and the old second file went with it.
  QCOMPARE(files(), (QStringList{"labels-x.pdf", "labels.pdf"}));
  QVERIFY(contents(target()).startsWith(QLatin1String("%PDF")));
  // The second document takes the freed name under the answer already given; the box count below
  // stays at 1.
  drawSomething(*p);
  p->EndDoc();
  QCOMPARE(files(), (QStringList{"labels-2.pdf", "labels-x.pdf", "labels.pdf"}));
  QVERIFY(contents(dir->filePath(QStringLiteral("labels-2.pdf"))).startsWith(QLatin1String("%PDF")));
  QCOMPARE(ui.boxes.size(), 1);
}

void TestPrinter::neverReplacesAFileNotAgreedTo() {
  auto p = pdfPrinter();
  // The directory is still empty here, so the run starts without a question and nothing has been
  // agreed to.
  QVERIFY(p->startRun());
  drawSomething(*p);
  write(target(), "someone else's");  // appears while the document is drawn
  try {
    p->EndDoc();
    QFAIL("ended over a file nobody agreed to replace");
  } catch (const platform::RuntimeError &e) {
    QCOMPARE(e.number(), 58);
  }
  QCOMPARE(contents(target()), QStringLiteral("someone else's"));
  // The other file is the sole one left, so the failed EndDoc has also removed its hidden
  // temporary file.
  QCOMPARE(files(), QStringList{QStringLiteral("labels.pdf")});
}

void TestPrinter::barWidthsInWholeDots_data() {
  QTest::addColumn<QString>("road");
  QTest::addColumn<int>("dpi");
  for (int dpi : {300, 600}) {
    QTest::addRow("image %d", dpi) << QStringLiteral("image") << dpi;
    QTest::addRow("pdf direct %d", dpi) << QStringLiteral("direct") << dpi;
    QTest::addRow("pdf kept %d", dpi) << QStringLiteral("kept") << dpi;  // copies: pages kept and replayed
  }
}

void TestPrinter::barWidthsInWholeDots() {
  QFETCH(QString, road);
  QFETCH(int, dpi);
  platform::BarCode code;
  code.setBarCodeType(0);
  code.setText(QStringLiteral("PRINT42"));
  code.setRatio(2);  // 2:1
  code.setScaleNarrowBarWidth(30);
  code.setPrinterLeft(1440);
  code.setPrinterTop(1440);

  std::unique_ptr<platform::Printer> p;
  ImagePrinter *img = nullptr;
  if (road == QLatin1String("image")) {
    p = std::make_unique<ImagePrinter>(dpi);
    img = static_cast<ImagePrinter *>(p.get());
  } else {
    p = pdfPrinter(dpi);
    p->Copies = road == QLatin1String("kept") ? 2 : 1;
  }
  // Setting the device context is what draws the barcode, so its type, text, ratio and position
  // must all be set before this.
  code.setPrinterHDC(p->hDC());
  QCOMPARE(p->hDC()->device()->logicalDpiX(), dpi);
  p->EndDoc();
  // value(0) gives a null image when the PDF has no readable page, which the next check reports
  // instead of an index failure.
  const QImage page = img ? img->documents[0].pages[0] : rasterize(target(), dpi).value(0);
  QVERIFY(!page.isNull());
  // Narrow bars: the whole dots that keep within 30 twips; wide ones twice that (2:1). A
  // layout made at another resolution and scaled up gives neither.
  const double nominal = 30.0 * dpi / 1440;
  // The cast rounds down: 30 twips are 6.25 dots at 300 dpi, giving bars of 6 and 12, and 12.5
  // dots at 600 dpi, giving 12 and 24.
  const int narrow = static_cast<int>(nominal);
  const QRect ink = inkBox(page);
  QCOMPARE(ink.top(), dpi);
  const QList<int> runs = darkRuns(page, ink.center().y(), ink.left(), ink.right());
  // Without a minimum count, an empty list of runs would pass the loop below.
  QVERIFY(runs.size() > 20);
  for (int r : runs) QVERIFY2(r == narrow || r == 2 * narrow, qPrintable(QString::number(r)));
  // The extra 60 dots on each side keep white space around the bars for the decoder.
  QCOMPARE(zbarDecode(page.copy(ink.adjusted(-60, -60, 60, 60))), QStringList{QStringLiteral("PRINT42")});
}

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
