// Printing merge templates from the real main window, as a user does: File > Print, the
// merge-source, mapping and serial dialogs answered through the ui double, on the page-image
// printer (every document kept with its state) and on Qt's printer writing PDF files. Every
// printed barcode is read back with zbar, label by label, and compared with its record.
#include "template_app.h"

#include "../printing/print_support.h"
#include "app/handles.h"
#include "app/page_surface.h"
#include "dialogs/frmbarprop.h"
#include "dialogs/frmtxtprop.h"
#include "merge/merge_run.h"
#include "merge/serial_counter.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/printer/image_printer.h"
#include "printing/print_page.h"
#include "support/decode.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <zbar.h>

#include <array>
#include <cmath>
#include <functional>

using platform::ImagePrinter;
using State = ImagePrinter::Document::State;

namespace {

constexpr int kDpi = 300;
const QString kStatus = QStringLiteral("Printing.  Press Esc to Cancel");

// The page-image printer, with a step of the test's own run as each document begins (the
// user acting while the run goes on).
class WatchedPrinter : public ImagePrinter {
 public:
  WatchedPrinter() : ImagePrinter(kDpi) {}
  std::function<void(int n)> onBegin;  // n: the document beginning, from 1
  int failBegin = 0;                   // this document cannot begin (a printer error)

 protected:
  QPaintDevice *beginDocument() override {
    const int n = int(documents.size()) + 1;
    if (n == failBegin) throw platform::RuntimeError(482, QStringLiteral("Printer error"));
    QPaintDevice *d = ImagePrinter::beginDocument();
    if (onBegin) onBegin(n);
    return d;
  }
};

// Label `i` (from 0, the label-rectangle list's order) on a page, in dots.
QRect labelBox(const QListWidget &list, int i) {
  const QString e = list.item(i)->text();
  const double l = e.mid(7, 7).toDouble(), t = e.mid(14, 7).toDouble(), r = e.mid(21, 7).toDouble(),
               b = e.mid(28, 7).toDouble();
  return QRect(int(l * kDpi), int(t * kDpi), int((r - l) * kDpi), int((b - t) * kDpi));
}

}  // namespace

class TestTemplatePrinting : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void workedExample();
  void serialValues_data();
  void serialValues();
  void sourceFailures();
  void countersAtTheLimit_data();
  void countersAtTheLimit();
  void noBoundFields_data();
  void noBoundFields();
  void startLabelBeyondTheSheet();
  void hiddenBarcodeBeforeBoundOnes();
  void mergeAndSerialTogether();
  void escDuringSecondSheet();
  void refusedValueStopsTheRun();
  void counterWriteFailureStopsTheRun();
  void sheetThatCannotBeginStopsTheRun();
  void hundredRecordsToPdf();
  void killedRunLeavesNoHalfFile();
  void everyRoadKeepsTheDesign_data();
  void everyRoadKeepsTheDesign();
  void printKeepsTheBarcodeWhereTheUserLeftIt_data();
  void printKeepsTheBarcodeWhereTheUserLeftIt();
  void runsSharingACounterNeverRepeat();
  void twoProgramsRaceOnOneCounter();
  void counterRaceWorker();
  void mergeTableBesideTheCounters();
  void readOnlyDatabase_data();
  void readOnlyDatabase();

 private:
  wysiwyg &w() { return app->main(); }
  WatchedPrinter &printer() { return static_cast<WatchedPrinter &>(*w().Printer); }
  // The symbol on each label of a page (label-rectangle list order), "" where there is none;
  // with two symbols on a label they are joined by "|" from left to right.
  QStringList labelCodes(const QImage &page);
  QList<State> states();
  platform::BarCode &idBarcode(const QString &tag = QStringLiteral("1id"), double dx = 0.1, double dy = 0.1);
  // Every barcode and text of the page: shown, inches, text; then the field tables' state
  // and the page type.
  QStringList design();
  // The numbers printed on the documents that were handed over.
  QStringList printedNumbers();

  std::unique_ptr<TemplateApp> app;
};

void TestTemplatePrinting::init() {
  app = std::make_unique<TemplateApp>();
  QVERIFY(app->ok);
  w().show();
  w().Printer = std::make_shared<WatchedPrinter>();
}

void TestTemplatePrinting::cleanup() { app.reset(); }

platform::BarCode &TestTemplatePrinting::idBarcode(const QString &tag, double dx, double dy) {
  platform::BarCode &b = app->barcode(tag, 11, QStringLiteral("DESIGN"), app->x0() + dx, app->y0() + dy);
  b.setScaleNarrowBarWidth(15);
  return b;
}

QStringList TestTemplatePrinting::labelCodes(const QImage &page) {
  QStringList codes;
  for (int i = 0; i < w().List3->count(); ++i) {
    const QImage label = page.copy(labelBox(*w().List3, i));
    QStringList found = zbarDecode(label, zbar::ZBAR_CODE128);
    if (found.size() > 1) {
      // Two symbols: each half alone, from left to right.
      const int half = label.width() / 2;
      found = zbarDecode(label.copy(0, 0, half, label.height()), zbar::ZBAR_CODE128) +
              zbarDecode(label.copy(half, 0, label.width() - half, label.height()), zbar::ZBAR_CODE128);
    }
    codes << found.join(QLatin1Char('|'));
  }
  return codes;
}

QStringList TestTemplatePrinting::design() {
  const auto num = [](double v) { return QString::number(v, 'g', 17); };
  const auto place = [&](const QWidget &o) {
    return QStringList{num(w().objLeft(o)), num(w().objTop(o)), num(w().objWidth(o)), num(w().objHeight(o))}.join(
        QLatin1Char(' '));
  };
  QStringList d;
  for (int i = 2; i < app->prog->design.next_barcode; ++i)
    if (const platform::BarCode *b = w().BarCode1.get(i))
      d << QStringLiteral("barcode %1 %2 %3 %4").arg(i).arg(shown(*b)).arg(place(*b), b->text());
  for (int i = 2; i < app->prog->design.next_text; ++i)
    if (const platform::XLabel *x = w().text1.get(i))
      d << QStringLiteral("text %1 %2 %3 %4").arg(i).arg(shown(*x)).arg(place(*x), x->caption());
  d << QStringLiteral("dirty %1 page type %2").arg(app->pg().fields_dirty).arg(app->pg().cur_page_type);
  return d;
}

QStringList TestTemplatePrinting::printedNumbers() {
  QStringList numbers;
  for (const ImagePrinter::Document &d : printer().documents) {
    if (d.state != State::Ended) continue;
    for (const QImage &page : d.pages)
      for (const QString &c : labelCodes(page))
        if (!c.isEmpty()) numbers << c;
  }
  return numbers;
}

QList<State> TestTemplatePrinting::states() {
  QList<State> s;
  for (const ImagePrinter::Document &d : printer().documents) s << d.state;
  return s;
}

void TestTemplatePrinting::workedExample() {
  // 30-label stock, starting label 29, copies 2, two records.
  platform::BarCode &code = idBarcode();
  platform::XLabel &name =
      app->text(QStringLiteral("1name"), QStringLiteral("Design name"), app->x0() + 0.1, app->y0() + 0.6, 2, 0.25);
  const QString file = app->writeMergeFile(QStringLiteral("two.txt"), QStringLiteral("id,name"),
                                           {QStringLiteral("R0001,Ann"), QStringLiteral("R0002,Bob")});
  app->setUp(2, 29);
  app->answerMergeFile(file);
  app->answerMapping();
  app->answerPrinter();
  int pageTypeDuring = 0;
  printer().onBegin = [&](int) { pageTypeDuring = app->pg().cur_page_type; };
  app->filePrint();

  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(app->ui.modalsShown, (QStringList{QStringLiteral("frmPrintSetup"), QStringLiteral("frm_merge_source"),
                                             QStringLiteral("frm_map_flds")}));
  QCOMPARE(states(), (QList<State>{State::Ended, State::Ended}));  // no third job
  // The set-up's copies are labels: each sheet reaches the printer once, as one page.
  for (const ImagePrinter::Document &d : printer().documents) {
    QCOMPARE(d.copies, 1);
    QCOMPARE(d.pages.size(), 1);
  }
  QStringList sheet1(30), sheet2(30);
  sheet1[28] = sheet1[29] = QStringLiteral("R0001");
  sheet2[0] = sheet2[1] = QStringLiteral("R0002");
  QCOMPARE(labelCodes(printer().documents[0].pages[0]), sheet1);
  QCOMPARE(labelCodes(printer().documents[1].pages[0]), sheet2);
  // Each record's name on each of its labels, last row and first alike, where the design has
  // its text on label 1; no name on the other labels.
  const QRect nameBox(int((app->x0() + 0.1) * kDpi), int((app->y0() + 0.6) * kDpi), 2 * kDpi, kDpi / 4);
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 30; ++i) {
      const QRect box = nameBox.translated(labelBox(*w().List3, i).topLeft() - labelBox(*w().List3, 0).topLeft());
      const bool named = !(s == 0 ? sheet1 : sheet2)[i].isEmpty();
      QVERIFY2(inkBox(printer().documents[s].pages[0], box).isEmpty() != named,
               qPrintable(QStringLiteral("sheet %1 label %2").arg(s + 1).arg(i + 1)));
    }

  // The page read as a label page while it printed; now a template with its design texts.
  QCOMPARE(pageTypeDuring, 1);
  QCOMPARE(app->pg().cur_page_type, int16_t(2));
  QCOMPARE(code.text(), QStringLiteral("DESIGN"));
  QCOMPARE(name.caption(), QStringLiteral("Design name"));
  QCOMPARE(w().statusText(), kStatus);
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
  QCOMPARE(w().busy_depth, 0);

  // A second print skips the merge-source dialog and shows the mapping again.
  app->ui.modalsShown.clear();
  app->answerMapping();
  app->answerPrinter();
  app->filePrint();
  QCOMPARE(app->ui.modalsShown, QStringList{QStringLiteral("frm_map_flds")});
  QCOMPARE(printer().documents.size(), 4);
}

void TestTemplatePrinting::serialValues_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("startLabel");
  QTest::addColumn<QStringList>("printed");  // from the starting label on
  QTest::addColumn<int>("sheets");
  QTest::newRow("start 100 count 3") << 100 << 3 << 1
                                     << QStringList{QStringLiteral("SN100/A"), QStringLiteral("SN101/A"),
                                                    QStringLiteral("SN102/A")}
                                     << 1;
  // A counter of 0 prints its digit.
  QTest::newRow("start 0") << 0 << 2 << 1 << QStringList{QStringLiteral("SN0/A"), QStringLiteral("SN1/A")} << 1;
  QTest::newRow("negative") << -1 << 2 << 1 << QStringList{QStringLiteral("SN-1/A"), QStringLiteral("SN0/A")} << 1;
  // The last label of a sheet: the run ends with that sheet; the next, begun, holds nothing.
  QTest::newRow("ends with a full sheet") << 5 << 1 << 30 << QStringList{QStringLiteral("SN5/A")} << 1;
  QTest::newRow("on to the next sheet") << 5 << 2 << 30 << QStringList{QStringLiteral("SN5/A"), QStringLiteral("SN6/A")}
                                        << 2;
}

void TestTemplatePrinting::serialValues() {
  QFETCH(int, start);
  QFETCH(int, count);
  QFETCH(int, startLabel);
  QFETCH(QStringList, printed);
  QFETCH(int, sheets);
  idBarcode(QStringLiteral("2"));
  app->setUp(1, startLabel);
  app->answerSerialManual(start, count, QStringLiteral("SN"), QStringLiteral("/A"));
  app->answerPrinter();
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QList<State> ended(sheets, State::Ended);
  if (startLabel + printed.size() - 1 == 30) ended << State::Killed;  // never sent
  QCOMPARE(states(), ended);
  QStringList all;
  for (int s = 0; s < sheets; ++s) all << labelCodes(printer().documents[s].pages[0]);
  QStringList expected(30 * sheets);
  for (int i = 0; i < printed.size(); ++i) expected[startLabel - 1 + i] = printed[i];
  QCOMPARE(all, expected);
  QCOMPARE(counter_digits(0.4), QStringLiteral("0"));
  QCOMPARE(counter_digits(-0.4), QStringLiteral("0"));
  QCOMPARE(counter_digits(1e20), QStringLiteral("100000000000000000000"));
}

void TestTemplatePrinting::sourceFailures() {
  // The merge file gone, then a counter that is not there: nothing prints, and the merge
  // file is not left open.
  idBarcode(QStringLiteral("1id"));
  idBarcode(QStringLiteral("2"), 1.35);
  const QString file = app->writeMergeFile(QStringLiteral("f.txt"), QStringLiteral("id"), {QStringLiteral("F1")});
  app->answerMergeFile(file);
  app->answerMapping();
  app->addCounter(QStringLiteral("Real"), 1);
  app->answerSerialCounter(QStringLiteral("Real"), 5);
  app->ui.commonDialogAnswers << [&](platform::CommonDialog &, int) {
    return QFile::rename(file, file + QStringLiteral(".moved"));  // gone since it was chosen
  };
  app->filePrint();
  QCOMPARE(app->ui.texts().value(1), QStringLiteral("Could not open data source for printing"));
  QVERIFY(!app->ui.texts().contains(QStringLiteral("Could not open serial data source for printing")));
  QCOMPARE(states(), QList<State>{State::Killed});

  QFile::rename(file + QStringLiteral(".moved"), file);
  platform::Database::open(app->env.databasePath())->execute(QStringLiteral("DELETE FROM serial_tags"), {});
  app->ui.boxes.clear();
  app->answerMapping();
  app->answerPrinter();
  app->filePrint();
  QCOMPARE(app->ui.texts().value(1), QStringLiteral("Could not open serial data source for printing"));
  QCOMPARE(states(), (QList<State>{State::Killed, State::Killed}));
  QVERIFY(!w().merge_run->file10);
  QCOMPARE(app->pg().cur_page_type, int16_t(2));
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
}

void TestTemplatePrinting::countersAtTheLimit_data() {
  QTest::addColumn<QString>("start");  // the counter row's start, as an SQL literal
  QTest::addColumn<int>("count");
  QTest::addColumn<QStringList>("printed");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("after");  // the row's start once the run is over
  const QString refused =
      QStringLiteral("The serial counter \"BOX\" holds %1, which is %2, so no labels were printed.");
  const QString high = QStringLiteral("more than the highest number a serial counter can count (9007199254740991)");
  const QString top = QStringLiteral("9007199254740991");
  const QStringList upToTheLimit{QStringLiteral("9007199254740989"), QStringLiteral("9007199254740990"), top};
  // Past the limit adding one changes nothing: every label would show one number.
  QTest::newRow("17 digits") << "12345678901234567" << 5 << QStringList{}
                             << refused.arg(QStringLiteral("12345678901234568"), high)
                             << QStringLiteral("12345678901234568");
  QTest::newRow("below the lowest")
      << "-12345678901234567" << 5 << QStringList{}
      << refused.arg(QStringLiteral("-12345678901234568"),
                     QStringLiteral("less than the lowest number a serial counter can count (-9007199254740991)"))
      << QStringLiteral("-12345678901234568");
  QTest::newRow("one past the limit") << "9007199254740992" << 1 << QStringList{}
                                      << refused.arg(QStringLiteral("9007199254740992"), high)
                                      << QStringLiteral("9007199254740992");
  // Far past it, the number is cut as long values in messages are.
  QTest::newRow("far past the limit") << "1e300" << 1 << QStringList{}
                                      << refused.arg(QString::number(1e300, 'f', 0).left(60) + u'\u2026', high)
                                      << QString::number(1e300, 'f', 0);
  // An infinity would print 0, 1, 2 ... again, and put the counter back to the start.
  QTest::newRow("infinity") << "1e999" << 3 << QStringList{} << refused.arg(QStringLiteral("inf"), "not a number")
                            << QStringLiteral("inf");
  QTest::newRow("minus infinity") << "-1e999" << 3 << QStringList{}
                                  << refused.arg(QStringLiteral("-inf"), "not a number") << QStringLiteral("-inf");
  // A half where a Double has no room for one more: counted from the whole number shown.
  QTest::newRow("a fraction just under 2^52")
      << "4503599627370494.5" << 3
      << QStringList{QStringLiteral("4503599627370495"), QStringLiteral("4503599627370496"),
                     QStringLiteral("4503599627370497")}
      << QString() << QStringLiteral("4503599627370498");
  // The numbers up to the limit print; the row holds the one after (exact), which the next
  // run refuses.
  QTest::newRow("crosses the limit") << "9007199254740989" << 5 << upToTheLimit
                                     << QStringLiteral(
                                            "Printing stopped after the serial number 9007199254740991, "
                                            "the highest number a serial counter can count.")
                                     << QStringLiteral("9007199254740992");
  QTest::newRow("ends at the limit") << "9007199254740989" << 3 << upToTheLimit << QString()
                                     << QStringLiteral("9007199254740992");
}

void TestTemplatePrinting::countersAtTheLimit() {
  QFETCH(QString, start);
  QFETCH(int, count);
  QFETCH(QStringList, printed);
  QFETCH(QString, message);
  QFETCH(QString, after);
  // To PDF files from label 29, so that a run that prints writes its counter back at the end
  // of the first sheet and again at the end of the run.
  w().Printer.reset();
  idBarcode(QStringLiteral("2"));
  app->addCounter(QStringLiteral("BOX"), 0);
  platform::Database::open(app->env.databasePath())
      ->execute(QStringLiteral("UPDATE serial_tags SET start = %1 WHERE name = 'BOX'").arg(start), {});
  app->setUp(1, 29);
  app->answerSerialCounter(QStringLiteral("BOX"), count);
  const QString out = app->env.path(QStringLiteral("out"));
  QDir().mkpath(out);
  app->answerPrinter(out + QStringLiteral("/labels.pdf"));
  app->filePrint();
  QCOMPARE(app->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
  QStringList numbers;
  if (printed.isEmpty()) {
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{});
  } else {
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("labels-2.pdf"), QStringLiteral("labels.pdf")}));
    for (const QString &name : {QStringLiteral("labels.pdf"), QStringLiteral("labels-2.pdf")})
      for (const QString &c : labelCodes(rasterize(out + QLatin1Char('/') + name, kDpi).value(0)))
        if (!c.isEmpty()) numbers << c;
  }
  QCOMPARE(numbers, printed);
  // Compared digit for digit: a fuzzy compare of doubles cannot tell them apart.
  QCOMPARE(QString::number(app->counterStart(QStringLiteral("BOX")).toDouble(), 'f', 0), after);
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
}

void TestTemplatePrinting::noBoundFields_data() {
  QTest::addColumn<int>("copies");
  QTest::newRow("copies 1") << 1;
  QTest::newRow("copies 3") << 3;
}

void TestTemplatePrinting::noBoundFields() {
  QFETCH(int, copies);
  idBarcode(QStringLiteral("3"));
  app->setUp(copies, 1);
  app->answerPrinter();
  app->filePrint();
  if (copies == 1) {
    QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("No merge or serial forms to print")});
    QVERIFY(printer().documents.isEmpty());
    QVERIFY(app->ui.commonDialogsShown.isEmpty());
    return;
  }
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(states(), QList<State>{State::Ended});
  QStringList expected(30);
  expected[0] = expected[1] = expected[2] = QStringLiteral("DESIGN");
  QCOMPARE(labelCodes(printer().documents[0].pages[0]), expected);
}

void TestTemplatePrinting::startLabelBeyondTheSheet() {
  // Set on a larger sheet, kept when the stock changed.
  idBarcode(QStringLiteral("2"));
  app->answerSerialManual(1, 5);
  app->pg().start_label = 31;
  app->answerPrinter();
  app->filePrint();
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("The starting label is beyond the last label on the page")});
  QVERIFY(app->ui.commonDialogsShown.isEmpty());  // caught before the printer dialog
  QVERIFY(printer().documents.isEmpty());
  QCOMPARE(app->pg().cur_page_type, int16_t(2));
}

void TestTemplatePrinting::hiddenBarcodeBeforeBoundOnes() {
  platform::BarCode &gone = idBarcode(QStringLiteral("1code"));
  gone.hide();  // deleted
  idBarcode(QStringLiteral("1id"), 0.05);
  idBarcode(QStringLiteral("1code"), 1.35);
  const QString file = app->writeMergeFile(QStringLiteral("h.txt"), QStringLiteral("id,code"),
                                           {QStringLiteral("A1,X1"), QStringLiteral("A2,X2"), QStringLiteral("A3,X3")});
  app->answerMergeFile(file);
  app->answerMapping();
  app->answerPrinter();
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QStringList expected(30);
  expected[0] = QStringLiteral("A1|X1");
  expected[1] = QStringLiteral("A2|X2");
  expected[2] = QStringLiteral("A3|X3");
  QCOMPARE(labelCodes(printer().documents[0].pages[0]), expected);
  QCOMPARE(gone.text(), QStringLiteral("DESIGN"));
}

void TestTemplatePrinting::mergeAndSerialTogether() {
  // Five records, serial count 2: the data decides the end, the numbers run on.
  idBarcode(QStringLiteral("1id"), 0.05);
  idBarcode(QStringLiteral("2"), 1.35);
  QStringList records;
  for (int r = 1; r <= 5; ++r) records << QStringLiteral("M%1").arg(r);
  const QString file = app->writeMergeFile(QStringLiteral("m.txt"), QStringLiteral("id"), records);
  app->answerMergeFile(file);
  app->answerMapping();
  app->answerSerialManual(7, 2);
  app->answerPrinter();
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(app->ui.modalsShown, (QStringList{QStringLiteral("frm_merge_source"), QStringLiteral("frm_map_flds"),
                                             QStringLiteral("frm_serial_source")}));
  QStringList expected(30);
  for (int r = 1; r <= 5; ++r) expected[r - 1] = QStringLiteral("M%1|%2").arg(r).arg(6 + r);
  QCOMPARE(labelCodes(printer().documents[0].pages[0]), expected);
}

void TestTemplatePrinting::escDuringSecondSheet() {
  // A counter row, and a user who clicks about, presses keys and tries to quit while the
  // second sheet prints, then presses Esc.
  platform::BarCode &code = idBarcode(QStringLiteral("2"));
  app->addCounter(QStringLiteral("Boxes"), 100);
  app->answerSerialCounter(QStringLiteral("Boxes"), 200);
  app->answerPrinter();
  QVariant startDuringSheet2;
  QAction *exit = w().menuItem(QStringLiteral("mnuexit"));
  printer().onBegin = [&](int n) {
    if (n != 2) return;
    startDuringSheet2 = app->counterStart(QStringLiteral("Boxes"));
    app->prog->design.cur_kind = QStringLiteral("barcode");
    app->prog->design.cur_barcode = int16_t(app->prog->design.next_barcode - 1);
    QTest::mouseClick(w().cmdclearpage, Qt::LeftButton);
    QTest::keyClick(&w(), Qt::Key_Delete);
    QTest::keyClick(&w(), Qt::Key_F, Qt::AltModifier);
    QCoreApplication::postEvent(w().cmdclearpage,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w().cmdclearpage, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                                          Qt::NoButton, Qt::NoModifier));
    QVERIFY(!w().close());  // the close button
    QShortcutEvent shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), 0, false);
    QCoreApplication::sendEvent(exit, &shortcut);
    QCoreApplication::postEvent(&w(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  };
  app->filePrint();
  QCoreApplication::processEvents();  // nothing refused comes back after the run

  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QVERIFY(!app->ui.ended);
  QVERIFY(w().isVisible());
  QVERIFY(shown(code));
  QCOMPARE(app->prog->design.next_barcode, int16_t(3));
  // The first sheet printed, the second did not; the row moved on as sheet 1 ended, and at
  // the end past the label printed on the discarded sheet.
  QCOMPARE(states(), (QList<State>{State::Ended, State::Killed}));
  QStringList expected;
  for (int i = 0; i < 30; ++i) expected << QString::number(100 + i);
  QCOMPARE(labelCodes(printer().documents[0].pages[0]), expected);
  QCOMPARE(startDuringSheet2.toDouble(), 130.0);
  QCOMPARE(app->counterStart(QStringLiteral("Boxes")).toDouble(), 131.0);
  QVERIFY(w().statusText().isEmpty());
  QCOMPARE(w().busy_depth, 0);
  // Input is taken again (and the page kept).
  app->ui.answers << platform::mb::No;
  QTest::mouseClick(w().cmdclearpage, Qt::LeftButton);
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Are you sure you wish to clear the page")});

  // A second run prints again. Three copies from the last label: Esc as its second sheet
  // begins stops it inside value 131's copies, and the row moves past 131, never back to it.
  app->ui.boxes.clear();
  app->setUp(3, 30);
  app->answerSerialCounter(QStringLiteral("Boxes"), 200);
  app->answerPrinter();
  printer().onBegin = [&](int n) {
    if (n == 4) QCoreApplication::postEvent(&w(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  };
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(states(), (QList<State>{State::Ended, State::Killed, State::Ended, State::Killed}));
  QStringList second(30);
  second[29] = QStringLiteral("131");
  QCOMPARE(labelCodes(printer().documents[2].pages[0]), second);
  QCOMPARE(app->counterStart(QStringLiteral("Boxes")).toDouble(), 132.0);
}

void TestTemplatePrinting::refusedValueStopsTheRun() {
  // EAN 13 takes digits only: record 2's letters would print record 1's symbol again.
  app->barcode(QStringLiteral("1id"), 9, QStringLiteral("400638133393"), app->x0() + 0.1, app->y0() + 0.1)
      .setScaleNarrowBarWidth(15);
  const QString file = app->writeMergeFile(
      QStringLiteral("e.txt"), QStringLiteral("id"),
      {QStringLiteral("590123412345"), QStringLiteral("59012341234X"), QStringLiteral("400638133393")});
  app->setUp(1, 30);
  app->answerMergeFile(file);
  app->answerMapping();
  app->answerPrinter();
  app->filePrint();
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Record 2: the value \"59012341234X\" cannot be printed in "
                                                       "this barcode. Printing stopped.")});
  QCOMPARE(states(), (QList<State>{State::Ended, State::Killed}));
  const QStringList codes = zbarDecode(printer().documents[0].pages[0]);
  QCOMPARE(codes, QStringList{QStringLiteral("5901234123457")});
  QCOMPARE(app->pg().cur_page_type, int16_t(2));
  QVERIFY(w().statusText().isEmpty());
}

void TestTemplatePrinting::counterWriteFailureStopsTheRun() {
  idBarcode(QStringLiteral("2"));
  app->addCounter(QStringLiteral("Gone"), 1);
  app->answerSerialCounter(QStringLiteral("Gone"), 100);
  app->answerPrinter();
  printer().onBegin = [&](int n) {
    if (n == 2)
      platform::Database::open(app->env.databasePath())->execute(QStringLiteral("DELETE FROM serial_tags"), {});
  };
  app->filePrint();
  // Sheet 2 could not move the counter on: it is kept back, and the run stops there.
  QCOMPARE(states(), (QList<State>{State::Ended, State::Withheld, State::Killed}));
  QCOMPARE(app->ui.boxes.size(), 1);
  QVERIFY2(app->ui.texts().value(0).contains(QStringLiteral("update_serial_start")),
           qPrintable(app->ui.texts().value(0)));
  QCOMPARE(app->pg().cur_page_type, int16_t(2));
}

void TestTemplatePrinting::sheetThatCannotBeginStopsTheRun() {
  idBarcode(QStringLiteral("2"));
  app->answerSerialManual(1, 45);
  app->answerPrinter();
  printer().failBegin = 2;
  app->filePrint();
  // Reported once; the labels after the first sheet are not silently dropped one by one.
  QCOMPARE(states(), QList<State>{State::Ended});
  QCOMPARE(app->ui.boxes.size(), 1);
  QVERIFY2(app->ui.texts().value(0).contains(QStringLiteral("Printer error")), qPrintable(app->ui.texts().value(0)));
  QVERIFY(w().statusText().isEmpty());
}

void TestTemplatePrinting::hundredRecordsToPdf() {
  // A user's run on Qt's own printer: 100 records to PDF files, four sheets of up to 30.
  w().Printer.reset();
  idBarcode();
  QStringList records;
  for (int r = 1; r <= 100; ++r) records << QStringLiteral("ID%1").arg(r, 3, 10, QLatin1Char('0'));
  const QString file = app->writeMergeFile(QStringLiteral("h.txt"), QStringLiteral("id"), records);
  const QString pdf = app->env.path(QStringLiteral("out/labels.pdf"));
  QDir().mkpath(app->env.path(QStringLiteral("out")));
  app->answerMergeFile(file);
  app->answerMapping();
  app->answerPrinter(pdf);
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(QDir(app->env.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
           (QStringList{QStringLiteral("labels-2.pdf"), QStringLiteral("labels-3.pdf"), QStringLiteral("labels-4.pdf"),
                        QStringLiteral("labels.pdf")}));
  QStringList printed;
  for (int s = 1; s <= 4; ++s) {
    const QString name = s == 1 ? pdf : app->env.path(QStringLiteral("out/labels-%1.pdf").arg(s));
    const QList<QImage> pages = rasterize(name, kDpi);
    QCOMPARE(pages.size(), 1);
    for (const QString &c : labelCodes(pages[0]))
      if (!c.isEmpty()) printed << c;
  }
  QCOMPARE(printed, records);

  // A second run in the same session numbers its own series from the first file.
  const QString again = app->env.path(QStringLiteral("out/again.pdf"));
  app->answerMapping();
  app->answerPrinter(again);
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(QDir(app->env.path(QStringLiteral("out"))).entryList({QStringLiteral("again*")}, QDir::Files | QDir::Hidden),
           (QStringList{QStringLiteral("again-2.pdf"), QStringLiteral("again-3.pdf"), QStringLiteral("again-4.pdf"),
                        QStringLiteral("again.pdf")}));
  QCOMPARE(labelCodes(rasterize(again, kDpi).value(0)).value(0), records[0]);
}

void TestTemplatePrinting::killedRunLeavesNoHalfFile() {
#ifndef ZORBEL_BENCH_MERGE_PRINT
  QSKIP("built without the benchmarks");
#else
  // The program killed at any instant of a run: every file under a final name is a whole
  // PDF, and they are the first sheets in order, with no gap.
  constexpr int kRecords = 30000, kSheets = kRecords / 30;  // stock 5160
  const QString records = app->env.path(QStringLiteral("r.txt"));
  QCOMPARE(QProcess::execute(QStringLiteral(ZORBEL_BENCH_MERGE_PRINT),
                             {QStringLiteral("--write"), QString::number(kRecords), records}),
           0);
  for (int round = 0; round < 6; ++round) {
    const QString out = app->env.path(QStringLiteral("kill%1").arg(round));
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(ZORBEL_BENCH_MERGE_PRINT), {records, out});
    QVERIFY(run.waitForStarted());
    // The kill lands inside the run: once it has begun a file, and before it ends.
    QVERIFY(QTest::qWaitFor([&] { return !QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty(); }, 60000));
    QTest::qWait(int(QRandomGenerator::global()->bounded(300)));
    run.kill();
    run.waitForFinished();
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    const QRegularExpression series(QStringLiteral("^labels(-([0-9]+))?\\.pdf$"));
    QList<int> numbers;
    for (const QString &f : QDir(out).entryList(QDir::Files)) {
      const QRegularExpressionMatch m = series.match(f);
      if (!m.hasMatch()) continue;
      numbers << (m.captured(2).isEmpty() ? 1 : m.captured(2).toInt());
      QCOMPARE(pdfInfo(QDir(out).filePath(f)).pages, 1);
    }
    std::sort(numbers.begin(), numbers.end());
    QVERIFY(numbers.size() < kSheets);
    for (int i = 0; i < numbers.size(); ++i) QCOMPARE(numbers[i], i + 1);
  }
#endif
}

namespace {

// A press, a move with the left button down and a release: real mouse events on the object.
void dragBy(QWidget &object, QPoint by) {
  const QPoint from(4, 4), to = from + by;
  QTest::mousePress(&object, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), object.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&object, &move);
  QTest::mouseRelease(&object, Qt::LeftButton, {}, from);
}

void rightPress(QWidget &object) {
  QTest::mousePress(&object, Qt::RightButton, {}, QPoint(4, 4));
  QTest::mouseRelease(&object, Qt::RightButton, {}, QPoint(4, 4));
}

}  // namespace

void TestTemplatePrinting::everyRoadKeepsTheDesign_data() {
  QTest::addColumn<QString>("road");
  QTest::addColumn<int>("advance");  // how far each print moves the counter on
  QTest::newRow("finished") << "finished" << 2;
  QTest::newRow("Esc on the second sheet") << "Esc" << 2;
  QTest::newRow("refused value") << "refused" << 1;
  QTest::newRow("merge source cancelled") << "merge cancel" << 0;
  QTest::newRow("mapping cancelled") << "mapping cancel" << 0;
  QTest::newRow("serial source cancelled") << "serial cancel" << 0;
  QTest::newRow("printer dialog cancelled") << "printer cancel" << 0;
  QTest::newRow("starting label beyond the sheet") << "beyond" << 0;
  QTest::newRow("printer error") << "printer error" << 0;
}

void TestTemplatePrinting::everyRoadKeepsTheDesign() {
  // A user prints a template, edits it (Text Properties, Barcode Properties, a drag), and
  // prints again on the same road: after each print the page is what the user designed.
  QFETCH(QString, road);
  QFETCH(int, advance);
  platform::BarCode &id =
      app->barcode(QStringLiteral("1id"), 14, QStringLiteral("12345678"), app->x0() + 0.1, app->y0() + 0.1);
  id.setScaleNarrowBarWidth(15);
  platform::BarCode &serial = idBarcode(QStringLiteral("2"), 0.1, 0.55);
  platform::XLabel &hello =
      app->text(QStringLiteral("3"), QStringLiteral("Hello"), app->x0() + 1.5, app->y0() + 0.1, 1, 0.25);
  const QString file = app->writeMergeFile(QStringLiteral("r.txt"), QStringLiteral("id"),
                                           road == QLatin1String("refused")
                                               ? QStringList{QStringLiteral("1234"), QStringLiteral("12X4")}
                                               : QStringList{QStringLiteral("1234"), QStringLiteral("5678")});
  app->addCounter(QStringLiteral("BOX"), 100);
  if (road == QLatin1String("beyond")) app->pg().start_label = 31;
  if (road == QLatin1String("Esc")) app->pg().start_label = 30;
  w().tmplt_cntrl_comp();  // collected before, so that every print below starts clean

  const auto print = [&](bool first) {
    if (first && road != QLatin1String("merge cancel")) app->answerMergeFile(file);
    if (road != QLatin1String("merge cancel") && road != QLatin1String("mapping cancel")) app->answerMapping();
    if (first && road != QLatin1String("serial cancel")) app->answerSerialCounter(QStringLiteral("BOX"), 10);
    if (road != QLatin1String("printer cancel")) app->answerPrinter();
    printer().failBegin = road == QLatin1String("printer error") ? int(printer().documents.size()) + 1 : 0;
    printer().onBegin = [&](int n) {
      if (road == QLatin1String("Esc") && n % 2 == 0)  // each print's second sheet
        QCoreApplication::postEvent(&w(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    const QVariant before = app->counterStart(QStringLiteral("BOX"));
    const QStringList designed = design();
    app->filePrint();
    QCOMPARE(design(), designed);
    QCOMPARE(app->counterStart(QStringLiteral("BOX")).toDouble(), before.toDouble() + advance);
  };
  print(true);
  if (QTest::currentTestFailed()) return;

  app->ui.onModal(QStringLiteral("frmtxtprop"), [](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(QStringLiteral("Goodbye"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  rightPress(hello);
  app->ui.onModal(QStringLiteral("frmbarprop"), [](QDialog &d) {
    auto &f = static_cast<frmbarprop &>(d);
    f.barcodecode->setText(QStringLiteral("EDITED"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  rightPress(serial);
  const double left = w().objLeft(id);
  dragBy(id, QPoint(96, 0));  // an inch to the right
  QVERIFY2(std::abs(w().objLeft(id) - left - 1) < 0.1, qPrintable(QString::number(w().objLeft(id) - left)));
  QCOMPARE(hello.caption(), QStringLiteral("Goodbye"));
  QCOMPARE(serial.text(), QStringLiteral("EDITED"));
  QVERIFY(!app->pg().fields_dirty);  // none of these edits changed a binding

  print(false);
}

void TestTemplatePrinting::printKeepsTheBarcodeWhereTheUserLeftIt_data() {
  QTest::addColumn<int>("rotation");
  QTest::addColumn<int>("handle");  // 0: the barcode itself is dragged
  for (int rotation : {0, 1}) {
    for (int handle : {1, 2, 4, 5}) QTest::addRow("rotation %d, handle %d", rotation, handle) << rotation << handle;
    QTest::addRow("rotation %d, drag", rotation) << rotation << 0;
  }
}

void TestTemplatePrinting::printKeepsTheBarcodeWhereTheUserLeftIt() {
  // The user presses a bound barcode and stretches it by a handle (or drags it) a quarter
  // inch outwards, then prints two records: the page is left as the user made it.
  QFETCH(int, rotation);
  QFETCH(int, handle);
  platform::BarCode &b = idBarcode(QStringLiteral("1id"), 0.75, 0.3);
  b.setRotation(rotation);
  app->text(QStringLiteral("1id"), QStringLiteral("Id"), app->x0() + 1.6, app->y0() + 0.1, 0.8, 0.25);
  const QString file = app->writeMergeFile(QStringLiteral("r.txt"), QStringLiteral("id"),
                                           {QStringLiteral("1234"), QStringLiteral("5678")});
  w().tmplt_cntrl_comp();  // collected before, so that the print leaves the field tables as they are
  const QRectF was(w().objLeft(b), w().objTop(b), w().objWidth(b), w().objHeight(b));

  const int px = 24;  // a quarter inch on the screen
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(4, 4));
  if (handle == 0) {
    dragBy(b, QPoint(-px, -px));
  } else {
    HandleBox &grip = w().Handles[handle];
    QVERIFY(grip.isVisible());
    QTest::mousePress(&grip, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(w().handle_drag);
    PageSurface *page = w().Picture1;
    // Outwards from the handle's corner, on both axes; the barcode takes the one its rotation stretches.
    const QPoint outwards(handle == 1 || handle == 2 ? -px : px, handle == 1 || handle == 4 ? -px : px);
    const QPoint to = page->mapFromGlobal(grip.mapToGlobal(QPoint(2, 2))) + outwards;
    QMouseEvent move(QEvent::MouseMove, QPointF(to), page->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(page, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), page->mapToGlobal(QPointF(to)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &release);
    QVERIFY(!w().handle_drag);
  }
  const QRectF now(w().objLeft(b), w().objTop(b), w().objWidth(b), w().objHeight(b));
  // The edge the user took moved a quarter inch (up to the grid), the opposite one stayed.
  const bool vertical = rotation == 1;
  const bool leading = handle == 0 || (vertical ? handle == 1 || handle == 2 : handle == 1 || handle == 4);
  const double moved = vertical ? (leading ? was.left() - now.left() : now.right() - was.right())
                                : (leading ? was.top() - now.top() : now.bottom() - was.bottom());
  QVERIFY2(std::abs(moved - 0.25) < 0.1, qPrintable(QString::number(moved)));
  if (handle != 0) {
    const double kept = vertical ? (leading ? now.right() - was.right() : now.left() - was.left())
                                 : (leading ? now.bottom() - was.bottom() : now.top() - was.top());
    QVERIFY2(std::abs(kept) < 1e-9, qPrintable(QString::number(kept)));
  }

  app->answerMergeFile(file);
  app->answerMapping();
  app->answerPrinter();
  const QStringList designed = design();
  app->filePrint();
  QCOMPARE(states(), QList<State>{State::Ended});
  QCOMPARE(design(), designed);
}

namespace {
// The stop when another run moved the counter.
const QString kCounterMoved = QStringLiteral(
    "The serial counter \"BOX\" was changed by another print run. Printing stopped so that no number is printed "
    "twice. Print again when the other run has finished; the next run starts where it stops.");
}  // namespace

void TestTemplatePrinting::runsSharingACounterNeverRepeat() {
  // Another run, through its own connection to the file, takes 100 to 129 while this run
  // prints its first sheet from the same start: that sheet is never handed over.
  idBarcode(QStringLiteral("2"));
  app->addCounter(QStringLiteral("BOX"), 100);
  app->answerSerialCounter(QStringLiteral("BOX"), 45);
  app->answerPrinter();
  {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other run"));
    other.setDatabaseName(app->env.databasePath());
    QVERIFY(other.open());
  }
  printer().onBegin = [&](int n) {
    if (n != 1) return;
    // Once this run has read the row: at the first label.
    QTimer::singleShot(0, [] {
      QSqlQuery q(QSqlDatabase::database(QStringLiteral("other run")));
      QVERIFY(q.exec(QStringLiteral("UPDATE serial_tags SET start = 130 WHERE name = 'BOX'")));
    });
  };
  app->filePrint();
  QSqlDatabase::removeDatabase(QStringLiteral("other run"));
  QCOMPARE(app->ui.texts(), QStringList{kCounterMoved});
  QCOMPARE(states(), (QList<State>{State::Withheld, State::Killed}));
  QCOMPARE(app->counterStart(QStringLiteral("BOX")).toDouble(), 130.0);
  QVERIFY(w().statusText().isEmpty());

  // The next run starts where the other one left the row, and moves it on.
  app->ui.boxes.clear();
  printer().onBegin = nullptr;
  app->answerPrinter();
  app->filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QStringList expected;
  for (int i = 130; i < 175; ++i) expected << QString::number(i);
  QCOMPARE(printedNumbers(), expected);
  QCOMPARE(app->counterStart(QStringLiteral("BOX")).toDouble(), 175.0);
}

void TestTemplatePrinting::counterRaceWorker() {
  // Another copy of the program, run by twoProgramsRaceOnOneCounter and
  // mergeTableBesideTheCounters; skipped in a plain run.
  const QString db = qEnvironmentVariable("ZORBEL_RACE_DB");
  if (db.isEmpty()) QSKIP("run by the tests of two programs");
  app->prog->design.def_database = db;
  idBarcode(QStringLiteral("2"));
  app->answerSerialCounter(qEnvironmentVariable("ZORBEL_RACE_COUNTER", QStringLiteral("BOX")), 45);
  app->answerPrinter();
  // Both programs start printing together.
  const QString go = qEnvironmentVariable("ZORBEL_RACE_GO");
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(go), 60000);
  app->filePrint();
  QFile out(qEnvironmentVariable("ZORBEL_RACE_OUT"));
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(
      (printedNumbers().join(QLatin1Char(' ')) + QLatin1Char('\n') + app->ui.texts().join(QLatin1Char('|'))).toUtf8());
}

void TestTemplatePrinting::twoProgramsRaceOnOneCounter() {
  // Two programs print 45 serial labels each from the counter row of one database file.
  const QString db = app->env.path(QStringLiteral("shared.mdb"));
  QVERIFY(QFile::copy(app->env.databasePath(), db));
  platform::Database::open(db)->execute(
      QStringLiteral("INSERT INTO serial_tags (name, description, start) VALUES ('BOX', '', 100)"), {});
  const QString go = app->env.path(QStringLiteral("go"));
  std::array<QProcess, 2> runs;
  for (int i = 0; i < 2; ++i) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORBEL_RACE_DB"), db);
    env.insert(QStringLiteral("ZORBEL_RACE_GO"), go);
    env.insert(QStringLiteral("ZORBEL_RACE_OUT"), app->env.path(QStringLiteral("run%1.txt").arg(i)));
    runs[size_t(i)].setProcessEnvironment(env);
    runs[size_t(i)].setProcessChannelMode(QProcess::ForwardedChannels);
    runs[size_t(i)].start(QCoreApplication::applicationFilePath(), {QStringLiteral("counterRaceWorker")});
    QVERIFY(runs[size_t(i)].waitForStarted());
  }
  QFile(go).open(QIODevice::WriteOnly);
  QStringList all;
  for (int i = 0; i < 2; ++i) {
    QVERIFY(runs[size_t(i)].waitForFinished(120000));
    QCOMPARE(runs[size_t(i)].exitCode(), 0);
    QFile f(app->env.path(QStringLiteral("run%1.txt").arg(i)));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList numbers = lines.value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString messages = lines.value(1);
    // Each run printed its 45 numbers, or stopped with the message before printing one twice.
    QVERIFY2(numbers.size() == 45 ? messages.isEmpty() : messages == kCounterMoved,
             qPrintable(QStringLiteral("run %1: %2 numbers, \"%3\"").arg(i).arg(numbers.size()).arg(messages)));
    qInfo("run %d: %d numbers from %s%s", i, int(numbers.size()), qPrintable(numbers.value(0, QStringLiteral("-"))),
          messages.isEmpty() ? "" : ", stopped with the message");
    all << numbers;
  }
  QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());  // no number on both
  QVERIFY(all.size() >= 45);
  const double stored = platform::Database::open(db)
                            ->openRecordset(QStringLiteral("SELECT start FROM serial_tags WHERE name = 'BOX'"))
                            .field(QStringLiteral("start"))
                            .toDouble();
  QCOMPARE(stored, 100.0 + all.size());
}

void TestTemplatePrinting::mergeTableBesideTheCounters() {
  // A merge table kept in the main database, printed with a serial counter: 3,000 labels to
  // PDF. Half-way through, a second copy of the program prints 45 labels from another counter
  // of the same file, and this run waits for it: neither may be kept from writing its counter.
  w().Printer.reset();
  idBarcode(QStringLiteral("1id"), 0.1, 0.1);
  idBarcode(QStringLiteral("2"), 1.4, 0.1);
  const QString db = app->env.databasePath();
  app->addCounter(QStringLiteral("BOX"), 100);
  app->addCounter(QStringLiteral("CASE"), 500);
  {
    auto main = platform::Database::open(db);
    main->execute(QStringLiteral("CREATE TABLE Parts (id TEXT)"));
    platform::Transaction t(main);
    for (int r = 1; r <= 3000; ++r)
      main->execute(QStringLiteral("INSERT INTO Parts VALUES (?)"), {QStringLiteral("P%1").arg(r)});
    t.commit();
  }
  const QString out = app->env.path(QStringLiteral("out"));
  QDir().mkpath(out);
  app->answerMergeTable(db, QStringLiteral("Parts"));
  app->answerMapping();
  app->answerSerialCounter(QStringLiteral("BOX"), 3000);
  app->answerPrinter(out + QStringLiteral("/labels.pdf"));

  QProcess other;
  QString otherOutput;
  QTimer midRun;
  midRun.setInterval(0);
  connect(&midRun, &QTimer::timeout, [&] {
    // Once this run has handed over its first sheets and is still printing.
    const double stored = app->counterStart(QStringLiteral("BOX")).toDouble();
    if (w().statusText() != kStatus || stored < 190 || other.state() != QProcess::NotRunning) return;
    midRun.stop();
    const QString go = app->env.path(QStringLiteral("go")), result = app->env.path(QStringLiteral("other.txt"));
    QFile(go).open(QIODevice::WriteOnly);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORBEL_RACE_DB"), db);
    env.insert(QStringLiteral("ZORBEL_RACE_GO"), go);
    env.insert(QStringLiteral("ZORBEL_RACE_OUT"), result);
    env.insert(QStringLiteral("ZORBEL_RACE_COUNTER"), QStringLiteral("CASE"));
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("counterRaceWorker")});
    if (!other.waitForFinished(120000)) return;
    QFile f(result);
    if (f.open(QIODevice::ReadOnly)) otherOutput = QString::fromUtf8(f.readAll());
    QVERIFY(app->counterStart(QStringLiteral("BOX")).toDouble() < 3100);  // this run still going
  });
  midRun.start();
  app->filePrint();
  midRun.stop();

  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(app->counterStart(QStringLiteral("BOX")).toDouble(), 3100.0);
  QStringList sheets = QDir(out).entryList(QDir::Files | QDir::Hidden);
  QCOMPARE(sheets.size(), 100);
  // The first and the last sheet, label by label: record and serial number together.
  QStringList printed;
  for (const QString &name : {QStringLiteral("labels.pdf"), QStringLiteral("labels-100.pdf")})
    printed << labelCodes(rasterize(out + QLatin1Char('/') + name, kDpi).value(0));
  QCOMPARE(printed.size(), 60);
  for (int i = 0; i < 60; ++i) {
    const int r = i < 30 ? i + 1 : 2970 + i - 29;
    QCOMPARE(printed[i], QStringLiteral("P%1|%2").arg(r).arg(99 + r));
  }

  // The other copy printed its 45 numbers, none of them twice, with no message.
  QCOMPARE(other.exitCode(), 0);
  QStringList expected;
  for (int n = 500; n < 545; ++n) expected << QString::number(n);
  QCOMPARE(otherOutput, expected.join(QLatin1Char(' ')) + QLatin1Char('\n'));
  QCOMPARE(app->counterStart(QStringLiteral("CASE")).toDouble(), 545.0);
}

void TestTemplatePrinting::readOnlyDatabase_data() {
  QTest::addColumn<QString>("road");
  QTest::newRow("serial counter") << "counter";
  QTest::newRow("manual serial") << "manual";
  QTest::newRow("label page") << "label page";
}

void TestTemplatePrinting::readOnlyDatabase() {
  // A main database the program may read but not write (the engine's own read-only mark).
  QFETCH(QString, road);
  idBarcode(QStringLiteral("2"));
  app->addCounter(QStringLiteral("BOX"), 100);
  {
    QFile f(app->env.databasePath());
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(18);
    f.write("\x03", 1);  // write version 3: readers only
    // A changed file, as another program's write leaves it: open connections read it anew.
    f.seek(24);
    const QByteArray changes = f.read(4);
    const quint32 n = qFromBigEndian<quint32>(changes.constData()) + 1;
    f.seek(24);
    char bytes[4];
    qToBigEndian(n, bytes);
    f.write(bytes, 4);
  }
  if (road == QLatin1String("counter")) app->answerSerialCounter(QStringLiteral("BOX"), 3);
  if (road == QLatin1String("manual")) app->answerSerialManual(1, 3);
  if (road == QLatin1String("label page")) app->pg().cur_page_type = 1;
  app->answerPrinter();
  app->filePrint();
  if (road == QLatin1String("counter")) {
    QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("The serial counter \"BOX\" cannot be saved (the database %1 "
                                                         "is read-only), so no labels were printed.")
                                              .arg(app->prog->design.def_database)});
    QVERIFY(app->ui.commonDialogsShown.isEmpty());  // told before the printer dialog
    QVERIFY(printer().documents.isEmpty());
    QCOMPARE(app->counterStart(QStringLiteral("BOX")).toDouble(), 100.0);
    return;
  }
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(states(), QList<State>{State::Ended});
  QCOMPARE(printedNumbers().size(), road == QLatin1String("manual") ? 3 : 1);
}

QTEST_MAIN(TestTemplatePrinting)
#include "test_template_printing.moc"
