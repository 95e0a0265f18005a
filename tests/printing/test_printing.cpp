// Printing a label page from the real main window, answered through the ui double: on the
// page-image printer, and on Qt's printer writing PDF files read back by poppler and zbar.
#include "app/app_fixture.h"
#include "print_support.h"

#include "app/page_surface.h"
#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/printer/image_printer.h"
#include "platform/printer/qt_printer.h"
#include "platform/spin/spin_button.h"
#include "printing/frmprintsetup.h"
#include "printing/print_page.h"
#include "support/captions.h"
#include "support/decode.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using platform::ImagePrinter;

namespace {
// Resolution of the page-image printer that init installs. Expected places are given in inches and
// turned into dots with it; a width of 3 screen pixels, 3/96 inch, comes to 9.375 dots.
constexpr int kDpi = 300;
int dots(double inches) { return int(std::lround(inches * kDpi)); }
// Both edges are rounded and the width is their difference, so the right edge lands where dots()
// puts it. With left and width both 0.012 inch the edges are 4 and 7 dots, a width of 3, while
// rounding the width alone would give 4.
QRect dotsBox(double left, double top, double width, double height) {
  return QRect(dots(left), dots(top), dots(left + width) - dots(left), dots(top + height) - dots(top));
}
// The default of one dot allows for a place being rounded differently on its way to the page.
bool near(int a, int b, int tolerance = 1) { return std::abs(a - b) <= tolerance; }
}  // namespace

// Builds a label page in the running program, prints it through the menu or the Print button, and
// compares the ink on paper with the design. The helpers add objects by way of the program's own
// dialogs and then set their places in inches. Answers to dialogs are queued on the ui double
// before the action that opens them, because that action does not return until the dialog is done.
// Most checks read the pages kept by ImagePrinter; the two PDF tests drop that printer first and
// read the written file back instead. Further tests drive the print setup dialog.
class TestPrinting : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void pageOfEachKind();
  void textsAlignedInTheirBoxes_data();
  void textsAlignedInTheirBoxes();
  void everyShapeKindAsThePageShowsIt_data();
  void everyShapeKindAsThePageShowsIt();
  void rotextOffsets_data();
  void rotextOffsets();
  void twoCopiesFromTheDialog();
  void cancelPrintsNothing();
  void emptyPageIsOneBlankPage();
  void realPrinterToPdf();
  void realPrintDialogToPdf();
  void printSetupStartValues();
  void printSetupStops();
  void printSetupOkAndCancel_data();
  void printSetupOkAndCancel();
  void captionsAreNotClipped();
  void inputRefusedWhilePrinting();

 private:
  wysiwyg &w() { return app->main(); }
  // The cast holds only while the ImagePrinter from init is in place, so tests that reset Printer
  // must not call this.
  ImagePrinter &printer() { return static_cast<ImagePrinter &>(*w().Printer); }
  // Queues one answer, good for one print dialog. With none queued the dialog counts as cancelled,
  // and an action other than ShowPrinter is refused.
  void acceptPrintDialog(int copies = 1) {
    app->ui.commonDialogAnswers << [copies](platform::CommonDialog &c, int action) {
      if (action != platform::CommonDialog::ShowPrinter) return false;
      c.Copies = copies;
      return true;
    };
  }
  // Goes through the menu action as a user would; QAction ignores trigger while it is disabled.
  void filePrint() { w().menuItem(QStringLiteral("mnuprint"))->trigger(); }
  platform::BarCode &addBarcode(const QString &data, int type, double left, double top);
  platform::XLabel &addText(const QString &caption, double left, double top, double width, double height);
  ShapeObject &addShape(int kind, double left, double top, double width, double height);
  QImage printedPage();

  std::unique_ptr<AppFixture> app;
};

// The settings file has to be written before the program starts. The printer is swapped in
// afterwards, as the main window that holds it exists only from then on.
void TestPrinting::init() {
  app = std::make_unique<AppFixture>();
  app->env.writeIni(app->fullIni());
  QVERIFY(app->start());
  w().show();
  w().Printer = std::make_shared<ImagePrinter>(kDpi);
}

// Qt Test calls this after a failed test as well, so the old program is gone before init builds
// the next one.
void TestPrinting::cleanup() { app.reset(); }

// The click creates the barcode and moves next_barcode on, so the new one is at next_barcode - 1.
// The reference is into the window's own array of barcodes. Left and top are in inches.
platform::BarCode &TestPrinting::addBarcode(const QString &data, int type, double left, double top) {
  app->answerNewBarcode(data, type);
  w().cmdbarcode_Click();
  platform::BarCode &b = w().BarCode1[app->prog->design.next_barcode - 1];
  w().setObjLeft(b, left);  // where the user dragged it
  w().setObjTop(b, top);
  return b;
}

// The handler fills in and accepts the text dialog while cmdtext_click is still running, so it
// must be registered first. The box is then set in inches, and the font size is fixed so that the
// tests do not depend on the default.
platform::XLabel &TestPrinting::addText(const QString &caption, double left, double top, double width, double height) {
  app->ui.onModal(QStringLiteral("frmtxtprop"), [caption](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(caption);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdtext_click();
  platform::XLabel &t = w().text1[app->prog->design.next_text - 1];
  w().setObjLeft(t, left);
  w().setObjTop(t, top);
  w().setObjWidth(t, width);
  w().setObjHeight(t, height);
  t.setFontSize(12);
  return t;
}

// Accepts the shape dialog as it opens and sets the kind and the box directly on the new shape, so
// the dialog's own choice of kind plays no part in these tests.
ShapeObject &TestPrinting::addShape(int kind, double left, double top, double width, double height) {
  app->ui.onModal(QStringLiteral("frmshapes"),
                  [](QDialog &d) { QTest::mouseClick(static_cast<frmshapes &>(d).Command2, Qt::LeftButton); });
  w().cmdshape_Click();
  ShapeObject &s = w().Shape1[app->prog->design.next_shape - 1];
  s.style.Shape = static_cast<int16_t>(kind);
  s.Left = left;
  s.Top = top;
  s.Width = width;
  s.Height = height;
  return s;
}

// Gives a null image unless exactly one document of exactly one page was printed. Callers
// therefore check isNull before they look at pixels, and must not have printed before in the same
// test.
QImage TestPrinting::printedPage() {
  acceptPrintDialog();
  filePrint();
  if (printer().documents.size() != 1 || printer().documents[0].pages.size() != 1) return {};
  return printer().documents[0].pages[0];
}

void TestPrinting::pageOfEachKind() {
  platform::BarCode &code39 = addBarcode(QStringLiteral("LABEL39"), 0, 0.5, 0.6);
  platform::BarCode &code128 = addBarcode(QStringLiteral("Zorbel 128"), 11, 3.2, 0.6);
  platform::BarCode &deleted = addBarcode(QStringLiteral("GONE"), 0, 5.5, 0.6);
  // A deleted barcode is a hidden one that still exists in the array; printing has to skip it.
  deleted.hide();
  // 96 by 48 pixels at 96 to the inch is 1 by 0.5 inch, so the print should measure 300 by 150
  // dots.
  const QString picture = app->writePicture(QStringLiteral("blue.bmp"), QSize(96, 48), Qt::blue);
  app->pickFile(picture);
  w().cmdpicture_click();
  platform::ImageBox &pic = w().mhpicture1[2];
  w().setObjLeft(pic, 3);
  w().setObjTop(pic, 2);
  w().cmdlinetool_Click();
  LineObject &line = w().Line1[1];
  line.X1 = 1, line.Y1 = 4, line.X2 = 3, line.Y2 = 4;
  line.BorderWidth = 3;
  ShapeObject &shape = addShape(4, 4, 4, 1, 0.5);  // a rounded rectangle
  shape.style.FillStyle = 0;
  // The low byte of these colours is red, so 0x0000FF must come out as Qt::red below.
  shape.style.FillColor = 0x0000FF;
  shape.style.BorderColor = 0x0000FF;
  platform::XLabel &text = addText(QStringLiteral("Sans"), 0.5, 5, 2, 0.5);
  text.setFontName(QStringLiteral("MS Sans Serif"));

  const QImage page = printedPage();
  QVERIFY(!page.isNull());
  QCOMPARE(app->ui.commonDialogsShown.count(platform::CommonDialog::ShowPrinter), 1);
  QCOMPARE(w().CMDialog1->Flags, 12);
  QVERIFY(w().CMDialog1->CancelError);
  QCOMPARE(printer().documents[0].state, ImagePrinter::Document::Ended);
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));

  // Barcodes: where the page has them, to the dot, each read back to its data.
  for (platform::BarCode *b : {&code39, &code128}) {
    // Prints the barcode alone at the corner of a second page to learn its ink size and the offset
    // of the ink from its position. On the real page the ink must then lie at the design position
    // plus that offset. Moving the barcode to 0,0 does no harm here, as the page under test is
    // already printed.
    ImagePrinter alone(kDpi);
    b->setPrinterLeft(0);
    b->setPrinterTop(0);
    b->setPrinterHDC(alone.hDC());
    alone.EndDoc();
    const QRect own = inkBox(alone.documents[0].pages[0]);
    const QRect box = dotsBox(w().objLeft(*b), w().objTop(*b), 2.5, w().objHeight(*b));
    // Searching 30 dots beyond the box lets slightly misplaced ink be found and measured rather
    // than cut off at the edge.
    const QRect printed = inkBox(page, box.adjusted(-30, -30, 30, 30));
    QVERIFY2(near(printed.left(), box.left() + own.left()) && near(printed.top(), box.top() + own.top()),
             qPrintable(b->text()));
    QCOMPARE(printed.size(), own.size());
    QCOMPARE(zbarDecode(page.copy(printed.adjusted(-40, -40, 40, 40))), QStringList{b->text()});
  }
  QVERIFY(inkBox(page, dotsBox(5.4, 0.5, 2.5, 0.8)).isEmpty());  // the deleted barcode
  QVERIFY(inkBox(page, dotsBox(0, 0, 0.45, 0.55)).isEmpty());    // the hidden templates' corner

  // The picture at its page size.
  const QRect blue = inkBox(page, dotsBox(2.8, 1.8, 1.5, 1));
  QCOMPARE(blue.size(), dotsBox(3, 2, 1, 0.5).size());
  QVERIFY(near(blue.left(), dots(3)) && near(blue.top(), dots(2)));
  QCOMPARE(QColor(page.pixel(blue.center())), QColor(Qt::blue));

  // The line: 3 pixels of the page are 3/96 inch on paper.
  const QRect ink = inkBox(page, QRect(dots(2), dots(3.8), 1, dots(0.4)));
  // The strip searched is one dot wide, at 2 inches, halfway along the line, so its height is the
  // line's thickness. Against 9.375 dots, a height of 9 or 10 passes.
  QVERIFY2(std::abs(ink.height() - 3.0 * kDpi / 96) <= 1, qPrintable(QString::number(ink.height())));
  QVERIFY(near(ink.center().y(), dots(4)));

  // The rounded rectangle, red, where the page has it.
  const QRect red = inkBox(page, dotsBox(3.9, 3.9, 1.2, 0.7));
  // QRect's right and bottom are the last dots inside, hence the - 1: a right edge at 5 inches is
  // dot 1499.
  QVERIFY(near(red.left(), dots(4)) && near(red.top(), dots(4)) && near(red.right(), dots(5) - 1) &&
          near(red.bottom(), dots(4.5) - 1));
  QCOMPARE(QColor(page.pixel(red.center())), QColor(Qt::red));

  // The text prints, and its font is now the one it printed in.
  QVERIFY(!inkBox(page, dotsBox(0.5, 5, 2, 0.5)).isEmpty());
  // Printing has changed the design itself here: the text was given another font name above.
  QCOMPARE(text.fontName(), QStringLiteral("ARIAL"));
}

void TestPrinting::textsAlignedInTheirBoxes_data() {
  QTest::addColumn<float>("angle");
  QTest::addColumn<int>("alignH");
  QTest::addColumn<int>("alignV");
  // Two angles, three horizontal and two vertical alignments make twelve rows.
  for (float angle : {0.0f, 90.0f})
    for (int h : {0, 1, 2})
      for (int v : {0, 2}) QTest::addRow("%g h%d v%d", angle, h, v) << angle << h << v;
}

void TestPrinting::textsAlignedInTheirBoxes() {
  QFETCH(float, angle);
  QFETCH(int, alignH);
  QFETCH(int, alignV);
  const double left = 1, top = 1, width = 2.5, height = 1.5;
  platform::XLabel &t = addText(QStringLiteral("Printed Caption"), left, top, width, height);
  t.setAngle(angle);
  t.setAlignmentH(alignH);
  t.setAlignmentV(alignV);
  const QImage page = printedPage();
  QVERIFY(!page.isNull());
  const QRect box = dotsBox(left, top, width, height);
  // The box is 750 by 450 dots starting at 300,300. The search goes 300 dots further on each side,
  // so a caption that spills out is seen and fails the contains check.
  const QRect glyphs = inkBox(page, box.adjusted(-300, -300, 300, 300));
  QVERIFY(!glyphs.isEmpty());
  QVERIFY2(box.contains(glyphs),
           qPrintable(
               QStringLiteral("%1,%2 %3x%4").arg(glyphs.x()).arg(glyphs.y()).arg(glyphs.width()).arg(glyphs.height())));
  // Where the page's own drawing of the text puts its glyphs, drawn at the printer's
  // resolution: within a few dots (the caption is measured on the screen).
  QImage own(page.size(), QImage::Format_RGB32);
  // The font size is in points, so the image needs the page's resolution for the painter to draw
  // glyphs as large as the printed ones.
  own.setDotsPerMeterX(page.dotsPerMeterX());
  own.setDotsPerMeterY(page.dotsPerMeterY());
  own.fill(Qt::white);
  // The design border would count as ink in the comparison image. It is removed only after the
  // page was printed, so the print was made with the border still set.
  t.setBorderStyle(0);
  {
    // The painter's scope ends before the image is read, so the drawing is finished by then.
    QPainter p(&own);
    t.draw(p, QRectF(box));
  }
  const QRect expected = inkBox(own, box);
  // Four dots are about 0.013 inch.
  const int slack = 4;
  QVERIFY2(std::abs(glyphs.left() - expected.left()) <= slack && std::abs(glyphs.right() - expected.right()) <= slack &&
               std::abs(glyphs.top() - expected.top()) <= slack &&
               std::abs(glyphs.bottom() - expected.bottom()) <= slack,
           qPrintable(QStringLiteral("printed %1,%2-%3,%4 page %5,%6-%7,%8")
                          .arg(glyphs.left())
                          .arg(glyphs.top())
                          .arg(glyphs.right())
                          .arg(glyphs.bottom())
                          .arg(expected.left())
                          .arg(expected.top())
                          .arg(expected.right())
                          .arg(expected.bottom())));
  // Turned captions stand upright.
  QCOMPARE(glyphs.height() > glyphs.width(), angle == 90.0f);
}

void TestPrinting::everyShapeKindAsThePageShowsIt_data() {
  QTest::addColumn<int>("kind");
  // The position in this list is the kind number that the row passes on.
  const char *names[] = {"rectangle", "square", "oval", "circle", "rounded rectangle", "rounded square"};
  for (int k = 0; k < 6; ++k) QTest::newRow(names[k]) << k;
}

void TestPrinting::everyShapeKindAsThePageShowsIt() {
  QFETCH(int, kind);
  ShapeObject &s = addShape(kind, 2, 2, 2, 1);
  s.style.FillStyle = 0;
  s.style.FillColor = 0x0000FF;    // red inside
  s.style.BorderColor = 0xFF0000;  // a blue border
  s.style.BorderWidth = 3;
  const QImage page = printedPage();
  QVERIFY(!page.isNull());
  const QRect ink = inkBox(page, dotsBox(1.8, 1.8, 2.4, 1.4));
  // These kinds take the shorter side of the box for both dimensions: in the 2 by 1 inch box they
  // print 300 by 300 dots, the others 600 by 300.
  const bool squareish = kind == 1 || kind == 3 || kind == 5;
  QCOMPARE(ink.height(), dots(1));  // the border lies inside the shape's box
  QCOMPARE(ink.width(), squareish ? dots(1) : dots(2));
  QCOMPARE(QColor(page.pixel(ink.center())), QColor(Qt::red));
  // The border: 3 page pixels, 3/96 inch, in its own colour, at the middle of the top edge.
  int blueRows = 0;
  // Counts blue rows down the middle column. Twenty rows are enough to pass through a border of
  // about 9.4 dots into the red fill.
  for (int y = ink.top(); y < ink.top() + 20; ++y) {
    const QColor c(page.pixel(ink.center().x(), y));
    // White fails on its red channel and red on both, so neither paper nor fill is counted.
    // Blended edge rows may drop out too, which is why 8 to 10 rows are accepted.
    if (c.blue() > 200 && c.red() < 60) ++blueRows;
  }
  QVERIFY2(std::abs(blueRows - 3.0 * kDpi / 96) <= 1.5, qPrintable(QString::number(blueRows)));
}

void TestPrinting::rotextOffsets_data() {
  QTest::addColumn<float>("angle");
  QTest::addColumn<int>("alignH");
  QTest::addColumn<int>("alignV");
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("y");
  for (float angle : {0.0f, 90.0f}) {
    // The offsets are measured from the centred caption, in inches: left and top are negative,
    // right and bottom positive.
    QTest::addRow("%g left top", angle) << angle << 0 << 0 << -0.5 << -0.25;
    QTest::addRow("%g centre", angle) << angle << 1 << 1 << 0.0 << 0.0;
    QTest::addRow("%g right bottom", angle) << angle << 2 << 2 << 0.5 << 0.25;
    // Alignment values outside 0 to 2 are treated as centred.
    QTest::addRow("%g other values", angle) << angle << 3 << -1 << 0.0 << 0.0;
  }
}

void TestPrinting::rotextOffsets() {
  QFETCH(float, angle);
  QFETCH(int, alignH);
  QFETCH(int, alignV);
  QFETCH(double, x);
  QFETCH(double, y);
  platform::XLabel &t = addText(QStringLiteral("One inch or so"), 1, 1, 1, 1);
  t.setAngle(angle);
  // The caption as measured, turned with the text: the box is 1 inch wider and half an inch
  // taller than it, so the edges are half and a quarter of an inch from the centred caption.
  const QSizeF size = platform::XLabel::textSizeTwips(t.captionFont(), t.caption()) / 1440;
  // A caption turned by 90 degrees takes up its height across and its width down, so the two swap
  // before the box is sized around it.
  const QSizeF turned = angle == 90.0f ? size.transposed() : size;
  w().setObjWidth(t, turned.width() + 1);
  w().setObjHeight(t, turned.height() + 0.5);
  // Both start at 7, which no row expects, so an offset that setup_rotext failed to write would be
  // noticed.
  double xoffset = 7, yoffset = 7;
  setup_rotext(*app->prog, alignH, alignV, xoffset, yoffset, app->prog->design.next_text - 1);
  QVERIFY2(std::abs(xoffset - x) < 1e-6, qPrintable(QString::number(xoffset)));
  QVERIFY2(std::abs(yoffset - y) < 1e-6, qPrintable(QString::number(yoffset)));
  // Besides the offsets, the call loads the shared RoText1 with this text's caption, angle and
  // width, ready to print.
  QCOMPARE(w().RoText1->caption(), t.caption());
  QCOMPARE(w().RoText1->angle(), angle);
  QCOMPARE(w().RoText1->printWidth(), w().objWidth(t));
}

void TestPrinting::twoCopiesFromTheDialog() {
  addBarcode(QStringLiteral("TWICE"), 0, 1, 1);
  acceptPrintDialog(2);
  filePrint();
  QCOMPARE(printer().documents.size(), 1);
  // The page-image printer records the number of copies and keeps the page once, unlike Qt's
  // printer, whose PDF repeats the pages.
  QCOMPARE(printer().documents[0].copies, 2);
  QCOMPARE(printer().documents[0].pages.size(), 1);
}

void TestPrinting::cancelPrintsNothing() {
  addBarcode(QStringLiteral("NEVER"), 0, 1, 1);
  filePrint();  // no answer: the dialog is cancelled
  // Shows that the print got as far as its dialog, so the missing document comes from the cancel
  // and not from a menu item that did nothing.
  QCOMPARE(app->ui.commonDialogsShown, QList<int>{platform::CommonDialog::ShowPrinter});
  QVERIFY(printer().documents.isEmpty());
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
}

void TestPrinting::emptyPageIsOneBlankPage() {
  QTest::mouseClick(w().cmdprint, Qt::LeftButton);  // no dialog answered: nothing
  QVERIFY(printer().documents.isEmpty());
  acceptPrintDialog();
  QTest::mouseClick(w().cmdprint, Qt::LeftButton);
  QCOMPARE(printer().documents.size(), 1);
  QCOMPARE(printer().documents[0].pages.size(), 1);
  const QImage &page = printer().documents[0].pages[0];
  // Letter paper at 300 dpi, 2550 by 3300 dots.
  QCOMPARE(page.size(), QSize(dots(8.5), dots(11)));
  QVERIFY(inkBox(page).isEmpty());
}

void TestPrinting::realPrinterToPdf() {
  w().Printer.reset();  // the program's own: Qt's printer
  const QStringList data{QStringLiteral("PDF39"), QStringLiteral("ROUND TRIP")};
  addBarcode(data[0], 0, 0.3, 0.6);
  addBarcode(data[1], 11, 3.1, 3.6);
  const QString pdf = app->env.path(QStringLiteral("labels.pdf"));
  app->ui.commonDialogAnswers << [pdf](platform::CommonDialog &c, int) {
    // The program's own printer is reached through the dialog it is handed to, so the file name is
    // set while that dialog is being answered.
    c.printer->dialogPrinter()->setOutputFileName(pdf);
    c.Copies = 2;
    return true;
  };
  filePrint();
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  const PdfInfo info = pdfInfo(pdf);
  QCOMPARE(info.pages, 2);
  QCOMPARE(info.pointSize, QSizeF(612, 792));
  const QList<QImage> pages = rasterize(pdf, 300);
  QCOMPARE(pages.size(), 2);
  for (const QImage &page : pages) {
    // The order in which the decoder finds the codes is not relied on: the list is sorted, and
    // data is already in sorted order.
    QStringList found = zbarDecode(page);
    found.sort();
    QCOMPARE(found, (QStringList{data[0], data[1]}));
  }
}

void TestPrinting::realPrintDialogToPdf() {
  // A user's page on stock 5160: barcodes and texts on the first labels, printed through the
  // real print dialog (Print to File, two copies) to a PDF file.
  w().Printer.reset();
  const QList<platform::BarCode *> codes{&addBarcode(QStringLiteral("DIALOG39"), 0, 0.4, 0.62),
                                         &addBarcode(QStringLiteral("Label 128"), 11, 3.2, 1.62)};
  const QList<platform::XLabel *> texts{&addText(QStringLiteral("Front text"), 0.4, 1.2, 1.5, 0.25),
                                        &addText(QStringLiteral("Second"), 3.2, 2.2, 1.2, 0.3)};
  texts[1]->setAlignmentH(2);
  const QString pdf = app->env.path(QStringLiteral("dialog.pdf"));
  bool shown = false;
  app->ui.commonDialogAnswers << [&](platform::CommonDialog &c, int action) {
    // The timer must be set before runWithQt, which blocks in the dialog's own event loop. That
    // loop fires it once the dialog is up, and the lambda then fills in the dialog and accepts it.
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
      // If some other window is active, shown stays false and the check after the print reports
      // it.
      if (!dialog) return;
      shown = true;
      auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
      if (printers) printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
      if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"))) name->setText(pdf);
      if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"))) copies->setValue(2);
      dialog->accept();
    });
    // Runs the real Qt dialog and passes its outcome on as the answer, so accepting or cancelling
    // it counts as it would for a user.
    return c.runWithQt(action);
  };
  filePrint();
  QVERIFY(shown);
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QCOMPARE(w().CMDialog1->Copies, 2);
  const PdfInfo info = pdfInfo(pdf);
  QCOMPARE(info.pages, 2);
  QCOMPARE(info.pointSize, QSizeF(612, 792));
  const QList<QImage> pages = rasterize(pdf, kDpi);
  QCOMPARE(pages.size(), 2);
  QCOMPARE(pages[1], pages[0]);

  // Where the page shows them: the page surface as the user sees it, scaled to the paper.
  QImage screen(w().Picture1->size(), QImage::Format_RGB32);
  w().Picture1->render(&screen);
  // One screen pixel is 3.125 dots on paper, so the tolerance of 4 dots below is a little over one
  // pixel and that of 8 about two and a half.
  const double k = kDpi / 96.0;
  // Finds the ink of one object in the screen image and scales it to dots. The inset trims the
  // object's outline, which shows on the screen but is not part of the caption.
  const auto onPaper = [&](const QWidget &o, int inset) {
    const QRect r = inkBox(screen, o.geometry().adjusted(inset, inset, -inset, -inset));
    return QRect(qRound(r.left() * k), qRound(r.top() * k), qRound(r.width() * k), qRound(r.height() * k));
  };
  for (platform::BarCode *b : codes) {
    const QRect printed = inkBox(pages[0], dotsBox(w().objLeft(*b), w().objTop(*b), 3, 0.6));
    const QRect shownAt = onPaper(*b, 0);
    // Left, top and bottom are compared; the width is left to the decoder, which has to read the
    // code back.
    QVERIFY2(near(printed.left(), shownAt.left(), 4) && near(printed.top(), shownAt.top(), 4) &&
                 near(printed.bottom(), shownAt.bottom(), 4),
             qPrintable(b->text()));
    QCOMPARE(zbarDecode(pages[0].copy(printed.adjusted(-40, -40, 40, 40))), QStringList{b->text()});
  }
  for (platform::XLabel *t : texts) {
    const QRect box = dotsBox(w().objLeft(*t), w().objTop(*t), w().objWidth(*t), w().objHeight(*t));
    // Looks 20 dots past the box so that a caption running over its edge fails the contains check.
    const QRect printed = inkBox(pages[0], box.adjusted(-20, -20, 20, 20));
    const QRect shownAt = onPaper(*t, 1);  // inside its design border
    QVERIFY2(box.contains(printed), qPrintable(t->caption()));
    QVERIFY2(near(printed.left(), shownAt.left(), 8) && near(printed.right(), shownAt.right(), 8) &&
                 near(printed.top(), shownAt.top(), 8) && near(printed.bottom(), shownAt.bottom(), 8),
             qPrintable(t->caption()));
  }
  QStringList found = zbarDecode(pages[1]);
  found.sort();
  QCOMPARE(found, (QStringList{QStringLiteral("DIALOG39"), QStringLiteral("Label 128")}));
}

void TestPrinting::printSetupStartValues() {
  app->ui.onModal(QStringLiteral("frmPrintSetup"), [](QDialog &d) {
    auto &f = static_cast<frmPrintSetup &>(d);
    QCOMPARE(f.windowTitle(), QStringLiteral("Print Setup"));
    QCOMPARE(f.txtCopies->text(), QStringLiteral("1"));
    QCOMPARE(f.txtStartLabel->text(), QStringLiteral("1"));
    // Both fields are disabled, so the numbers change through the arrows and not by typing.
    QVERIFY(!f.txtCopies->isEnabled() && !f.txtStartLabel->isEnabled());
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
  });
  QAction *item = w().menuItem(QStringLiteral("mnuTempPrintSetup"));
  QVERIFY(!item->isEnabled());  // a label page has no template print set-up
  item->setEnabled(true);       // as the template mode does
  item->trigger();
  // Also proves that the handler ran; otherwise the checks inside it could be skipped unnoticed.
  QCOMPARE(app->ui.modalsShown, QStringList{QStringLiteral("frmPrintSetup")});
}

void TestPrinting::printSetupStops() {
  // Both values start one below their limit, so the first click reaches it and the second must be
  // refused. They are set before load, which takes the dialog's start values from them.
  app->prog->print.print_copies = 32766;
  app->prog->print.start_label = 29;
  frmPrintSetup f(*app->prog);
  f.load();
  // The starting label stops at the sheet's last label (stock 5160: 30).
  QTest::mouseClick(f.Spinbutton2->upArrow(), Qt::LeftButton);
  QCOMPARE(f.txtStartLabel->text(), QStringLiteral("30"));
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  // At the limit the number stays and a box tells why.
  QTest::mouseClick(f.Spinbutton2->upArrow(), Qt::LeftButton);
  QCOMPARE(f.txtStartLabel->text(), QStringLiteral("30"));
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("You have reached the last label on the page")});
  // Copies stop at the largest an Integer holds.
  QTest::mouseClick(f.spinbutton1->upArrow(), Qt::LeftButton);
  QCOMPARE(f.txtCopies->text(), QStringLiteral("32767"));
  QTest::mouseClick(f.spinbutton1->upArrow(), Qt::LeftButton);
  QCOMPARE(f.txtCopies->text(), QStringLiteral("32767"));
  // The second box overall; the first came from the starting label.
  QCOMPARE(app->ui.texts().value(1), QStringLiteral("The number of copies cannot be more than 32767"));
  // The down arrows stop at 1.
  app->prog->print.print_copies = 2;
  app->prog->print.start_label = 2;
  // Loading again makes the dialog take up the new values. Three clicks down from 2 reach 1 and
  // then press against the stop twice.
  f.load();
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(f.spinbutton1->downArrow(), Qt::LeftButton);
    QTest::mouseClick(f.Spinbutton2->downArrow(), Qt::LeftButton);
  }
  QCOMPARE(f.txtCopies->text(), QStringLiteral("1"));
  QCOMPARE(f.txtStartLabel->text(), QStringLiteral("1"));
  // Still the two boxes from the upper limits: the lower stop is silent.
  QCOMPARE(app->ui.boxes.size(), 2);
}

void TestPrinting::printSetupOkAndCancel_data() {
  QTest::addColumn<bool>("ok");
  QTest::newRow("ok") << true;
  QTest::newRow("cancel") << false;
}

void TestPrinting::printSetupOkAndCancel() {
  QFETCH(bool, ok);
  print_globals &pg = app->prog->print;
  // One click takes the copies from 1 to 2 and four clicks take the starting label from 1 to 5.
  // The globals take these values on OK; Cancel has to leave them as they were.
  app->ui.onModal(QStringLiteral("frmPrintSetup"), [ok](QDialog &d) {
    auto &f = static_cast<frmPrintSetup &>(d);
    QTest::mouseClick(f.spinbutton1->upArrow(), Qt::LeftButton);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(f.Spinbutton2->upArrow(), Qt::LeftButton);
    QTest::mouseClick(ok ? f.cmdOK : f.cmdCancel, Qt::LeftButton);
  });
  // Called directly because the menu item is disabled on a label page.
  w().mnuTempPrintSetup_Click();
  QCOMPARE(pg.print_copies, int16_t(ok ? 2 : 1));
  QCOMPARE(pg.start_label, int16_t(ok ? 5 : 1));
  // OK also sets multi_copy to -1, and Cancel leaves it 0.
  QCOMPARE(pg.multi_copy, int16_t(ok ? -1 : 0));
}

// The print setup dialog shows its captions whole.
void TestPrinting::captionsAreNotClipped() {
  frmPrintSetup f(*app->prog);
  f.load();
  // An empty string means that no caption is cut off; otherwise the text becomes the failure
  // message.
  const QString problems = captionProblems(static_cast<QWidget &>(f));
  QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPrinting::inputRefusedWhilePrinting() {
  // A user drags a barcode, prints, and clicks Print, Clear Page, a tool and Save while the
  // page prints: nothing of that runs inside the print, and the page stays as designed.
  platform::BarCode &b = addBarcode(QStringLiteral("KEEP1"), 0, 1, 1);
  platform::XLabel &t = addText(QStringLiteral("Text"), 1, 2, 1.5, 0.3);
  // Adding the text opened a dialog that was recorded; clearing the list lets the check at the end
  // count only what the print brings up.
  app->ui.modalsShown.clear();
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(4, 4));
  // Built by hand so that the event carries the held left button, which makes it a drag. It moves
  // 96 pixels, one inch, taking the barcode from 1 to about 2 inches.
  QMouseEvent move(QEvent::MouseMove, QPointF(4 + 96, 4), b.mapToGlobal(QPointF(4 + 96, 4)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &move);
  // The point is relative to the barcode, which has moved along with the pointer, so it is the
  // same as at the press.
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(4, 4));
  QVERIFY(w().objLeft(b) > 1.9);
  // Seventeen significant digits tell any two doubles apart, so even the smallest shift of an
  // object shows in the comparison.
  const auto place = [&](const QWidget &o) {
    return QStringList{QString::number(w().objLeft(o), 'g', 17), QString::number(w().objTop(o), 'g', 17),
                       QString::number(w().objWidth(o), 'g', 17), QString::number(w().objHeight(o), 'g', 17)};
  };
  const auto design = [&] { return place(b) + place(t) + QStringList{b.text(), t.caption()}; };
  // Taken after the drag and before any click is queued, so it holds the state that the print must
  // preserve.
  const QStringList designed = design();

  // postEvent only queues the clicks and takes ownership of the events. They are delivered when
  // events are next processed, which happens inside the print, and sendEvent would deliver them
  // too early.
  for (QWidget *button : {static_cast<QWidget *>(w().cmdprint), static_cast<QWidget *>(w().cmdclearpage),
                          static_cast<QWidget *>(w().cmdbarcode), static_cast<QWidget *>(w().cmdsave)}) {
    // Queued now, taken while the page prints.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }
  acceptPrintDialog();
  acceptPrintDialog();  // a second print would take this
  filePrint();
  // Gives any click that was merely put off a chance to run now, so the checks below would catch
  // it.
  QCoreApplication::processEvents();  // nothing refused comes back after the print

  QCOMPARE(app->ui.commonDialogsShown.size(), 1);
  QCOMPARE(printer().documents.size(), 1);
  QVERIFY2(app->ui.boxes.isEmpty(), qPrintable(app->ui.texts().join(QLatin1Char('|'))));
  QVERIFY(app->ui.modalsShown.isEmpty());
  // The busy count has to return to 0, or the window would go on refusing input after the print.
  QCOMPARE(w().busy_depth, 0);
  QCOMPARE(design(), designed);
  // Input is taken again.
  QTest::mouseClick(w().cmdclearpage, Qt::LeftButton);
  // The question appears, so the same button that was ignored during the print works again.
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Are you sure you wish to clear the page")});
}

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
