// The creating tools, driven as a user would: the palette and menus of the real main
// window, the dialogs answered through the ui double.
#include "app_fixture.h"

#include "app/handles.h"
#include "app/line_palette.h"
#include "app/page_surface.h"
#include "dialogs/frmcode.h"
#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/spin/mhspin.h"
#include "support/decode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

// Checks what creating a barcode, text, picture, line or shape leaves behind: the elements loaded
// into the window's control arrays, the counters in prog->design, and the dialogs and message
// boxes recorded by app->ui. The fixture is rebuilt around each test, so numbering starts afresh:
// the first new barcode, text, picture or shape is element 2, the first new line element 1. The
// dialogs are modal, so an answer has to be registered before the click that opens one, and the
// assertions follow once that click returns.
class TestTools : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void batchOfThreeWithAutoText();
  void refusedTwiceThenAccepted();
  void cancelCreatesNothing();
  void refusedByTheControlKeepsTheDialog();
  void pageClearedDuringTheBatch();
  void badTextSettingIsReportedAndSkipped();
  void shortcutPressesTheButton();
  void scrolledPagePlacesAtVisibleCorner();
  void templateBarcodeGetsTag();
  void newTextThroughTextProperties();
  void textCancelUnloads();
  void picturesAtTheirOwnSize_data();
  void picturesAtTheirOwnSize();
  void unreadablePictureCreatesNothing();
  void pictureCancel();
  void lineTakesPaletteWidth();
  void paletteOnlyForLinesAndShapes();
  void paletteOnAScreenOfFractionalPixels_data();
  void paletteOnAScreenOfFractionalPixels();
  void shapeWithFillAndColour();
  void shapeCancel();
  void menuItemsPressTheirButtons_data();
  void menuItemsPressTheirButtons();
  void handlesOfEachKind();

 private:
  // Owns the whole program under test. References taken through w() dangle as soon as this pointer
  // is reset or reassigned.
  std::unique_ptr<AppFixture> app;
  wysiwyg &w() { return app->main(); }
  // Registers a press of one named button as the answer to the next showing of a dialog. The name
  // must be the object name of a QPushButton in that dialog, since findChild yields null for
  // anything else.
  void answerCancel(const char *dialog, const char *button) {
    // The handler runs later, when the dialog opens, and captures only the pointer to the name.
    // String literals meet that lifetime; a temporary buffer would not.
    app->ui.onModal(QString::fromLatin1(dialog), [button](QDialog &d) {
      QTest::mouseClick(d.findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    });
  }
};

// Runs before each test and each data row. The settings file is written before start() so that it
// is there when the program comes up, and a failed QVERIFY here keeps the test body from running.
void TestTools::init() {
  app = std::make_unique<AppFixture>();
  app->env.writeIni(app->fullIni());
  QVERIFY(app->start());
  // isVisible() is true only when all the ancestors are shown too, so the visibility checks on
  // page elements depend on this.
  w().show();
}

void TestTools::cleanup() { app.reset(); }

// One press of the button with a count of 3 fills elements 2, 3 and 4, which leaves next_barcode
// at 5 and the last one, 4, as edit_barcode. The automatic text is made once for the batch, not
// once per barcode, so next_text moves only from 2 to 3.
void TestTools::batchOfThreeWithAutoText() {
  w().BarCode1[0].setTag(QStringLiteral("3template"));  // a label page's new barcodes get none
  app->answerNewBarcode(QStringLiteral("ABC123"), 0, 3, true);
  QTest::mouseClick(w().cmdbarcode, Qt::LeftButton);
  const design_globals &dg = app->prog->design;
  QCOMPARE(dg.next_barcode, int16_t(5));
  QCOMPARE(dg.edit_barcode, int16_t(4));
  QCOMPARE(dg.next_text, int16_t(3));
  // The request for an automatic text is spent by the batch; left set, it would carry over to the
  // next barcode.
  QVERIFY(!dg.auto_text);
  for (int i = 2; i <= 4; ++i) {
    platform::BarCode &b = w().BarCode1[i];
    QVERIFY(b.isVisible());
    QCOMPARE(b.text(), QStringLiteral("ABC123"));
    QCOMPARE(b.scaleNarrowBarWidth(), 15.0f);
    QCOMPARE(w().objLeft(b), 0.0);
    QCOMPARE(w().objTop(b), 0.0);
    QCOMPARE(w().objHeight(b), 0.5);
    QCOMPARE(b.tag(), QString());
  }
  platform::XLabel &t = w().text1[2];
  QVERIFY(t.isVisible());
  QCOMPARE(t.caption(), QStringLiteral("ABC123"));
  QCOMPARE(t.fontName(), QStringLiteral("arial"));
  // The text sits 0.025 inch under the barcode: with the barcode at top 0 and 0.5 high, its top is
  // 0.525.
  QCOMPARE(w().objTop(t), w().objHeight(w().BarCode1[4]) + 0.025);
  // Measured without touching the page surface's font.
  QCOMPARE(w().Picture1->font(), QFont());
  // The symbol on the page is the data: read back independently.
  QImage img(w().BarCode1[2].size(), QImage::Format_RGB32);
  // Rendering the widget into an image gives the decoder the pixels a user would see, so this
  // fails if the bars are wrong even when text() is right.
  w().BarCode1[2].render(&img);
  QCOMPARE(zbarDecode(img), QStringList{QStringLiteral("ABC123")});
}

// Three answers are queued for three showings of the dialog. 3 and 5 digits are refused with a
// message and the dialog is shown again; 12 digits pass.
void TestTools::refusedTwiceThenAccepted() {
  app->answerNewBarcode(QStringLiteral("123"), 9);
  app->answerNewBarcode(QStringLiteral("12345"), 9);
  app->answerNewBarcode(QStringLiteral("400638133393"), 9);
  w().cmdbarcode_Click();
  QCOMPARE(app->ui.texts(),
           (QStringList{QStringLiteral("EAN 13 requires 12 digits"), QStringLiteral("EAN 13 requires 12 digits")}));
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmcode")), 3);
  // The refused attempts used up no element: the accepted barcode is still number 2.
  QCOMPARE(app->prog->design.next_barcode, int16_t(3));
  QCOMPARE(w().BarCode1[2].text(), QStringLiteral("400638133393"));
  // The check digit is computed from the 12 digits: those in odd places sum to 20, those in even
  // places to 23, and 20 + 3 * 23 = 89 needs 1 more to reach a multiple of ten.
  QCOMPARE(w().BarCode1[2].checksumString(), QStringLiteral("1"));
}

void TestTools::cancelCreatesNothing() {
  answerCancel("frmcode", "cmdcancel");
  w().cmdbarcode_Click();
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  // The cancel flag has to be down again after the click, or it would still be standing at the
  // next barcode.
  QVERIFY(!app->prog->design.barcode_dlg_cancel);
  QVERIFY(!w().BarCode1.loaded(2));
}

void TestTools::refusedByTheControlKeepsTheDialog() {
  // A single "A" passes the Codabar check, but a Codabar symbol needs a start and a stop: the
  // dialog says so and stays open (closed here, which cancels).
  app->answerNewBarcode(QStringLiteral("A"), 15, 3);
  w().cmdbarcode_Click();
  QCOMPARE(
      app->ui.texts(),
      QStringList{QStringLiteral("Codabar needs a start letter and a stop letter (A, B, C or D) around its data")});
  // One showing, unlike the digit-count refusal, which brings the dialog up anew: here the message
  // appears while the dialog is still open.
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmcode")), 1);
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  QVERIFY(!w().BarCode1.loaded(2));
  // The next barcode is element 2, as if nothing had happened.
  app->answerNewBarcode(QStringLiteral("A12B"), 15);
  w().cmdbarcode_Click();
  QCOMPARE(app->prog->design.next_barcode, int16_t(3));
}

// Guards the batch loop against elements vanishing under it. After the clear, both counters must
// be back at 2 with no barcode loaded and no error box shown.
void TestTools::pageClearedDuringTheBatch() {
  // File > Clear Page chosen while the batch lets events run: the batch stops there.
  app->ui.onModal(QStringLiteral("frmcode"), [this](QDialog &d) {
    auto &f = static_cast<frmcode &>(d);
    f.barcodecode->setText(QStringLiteral("CLR"));
    f.MhSpin2->setValue(3);
    f.Check3D2->setChecked(true);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Runs at the second barcode's turn of events: the first one is on the page by then.
    QMetaObject::invokeMethod(
        &w(),
        [this] {
          QMetaObject::invokeMethod(
              &w(), [this] { w().clear_page(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  });
  w().cmdbarcode_Click();
  QCOMPARE(app->ui.boxes.size(), 0);
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  QCOMPARE(app->prog->design.next_text, int16_t(2));
  QVERIFY(!w().BarCode1.loaded(2) && !w().BarCode1.loaded(3) && !w().BarCode1.loaded(4));
  // A further barcode proves that the interrupted batch left nothing half done: it takes element 2
  // without an error.
  app->answerNewBarcode(QStringLiteral("NEXT"), 0);
  w().cmdbarcode_Click();
  QCOMPARE(app->prog->design.next_barcode, int16_t(3));
  QCOMPARE(app->ui.boxes.size(), 0);
}

// "maybe" is no Boolean and 99999999999 is beyond the 32-bit limit of 2147483647, so the two
// settings fail with different error numbers, in the order bold, then colour. Both are set after
// start(), which works because the click reads them from prog->design.
void TestTools::badTextSettingIsReportedAndSkipped() {
  // A settings value that cannot be read is reported; the other settings still apply.
  app->prog->design.def_textbold = QStringLiteral("maybe");
  app->prog->design.def_textforecolor = QStringLiteral("99999999999");
  app->ui.onModal(QStringLiteral("frmtxtprop"), [](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(QStringLiteral("Still here"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdtext_click();
  QCOMPARE(app->ui.boxes.size(), 2);
  QVERIFY(app->ui.boxes[0].text.startsWith(QLatin1String("Error Number=13")));
  QVERIFY(app->ui.boxes[1].text.startsWith(QLatin1String("Error Number=6")));
  QVERIFY(app->ui.boxes[1].text.contains(QLatin1String("error in cmdtext_click")));
  QCOMPARE(app->prog->design.next_text, int16_t(3));
  QCOMPARE(w().text1[2].caption(), QStringLiteral("Still here"));
  // The size is a readable setting beside the two bad ones, so 8 here shows that the errors did
  // not cut the rest short.
  QCOMPARE(w().text1[2].fontSize(), 8.0f);
}

void TestTools::shortcutPressesTheButton() {
  // Qt matches shortcuts only in the active window, so the key press has to wait until activation
  // has really happened.
  QApplication::setActiveWindow(&w());
  QTRY_VERIFY(w().isActiveWindow());
  answerCancel("frmcode", "cmdcancel");
  QTest::keyClick(&w(), Qt::Key_B, Qt::ControlModifier);
  QCOMPARE(app->ui.modalsShown, QStringList{QStringLiteral("frmcode")});
  // F4 belongs to the hidden Select item: nothing happens.
  QTest::keyClick(&w(), Qt::Key_F4);
  QCOMPARE(app->ui.modalsShown.size(), 1);
}

// New elements go to the corner of the visible part of the page, not of the page itself. Scroll
// bars count pixels of 15 twips: 2880 / 15 = 192 pixels is 2 inches across, 1440 / 15 = 96 pixels
// is 1 inch down.
void TestTools::scrolledPagePlacesAtVisibleCorner() {
  w().MhMDI1->resize(300, 300);
  QCoreApplication::processEvents();
  // setValue() clamps to the maximum, so without enough room to scroll the positions below would
  // be wrong for a reason unrelated to placement.
  QVERIFY(w().VBAScroll1->horizontalScrollBar()->maximum() > 2880 / 15);
  w().VBAScroll1->horizontalScrollBar()->setValue(2880 / 15);
  w().VBAScroll1->verticalScrollBar()->setValue(1440 / 15);
  app->answerNewBarcode(QStringLiteral("12345"), 11);
  w().cmdbarcode_Click();
  QCOMPARE(w().objLeft(w().BarCode1[2]), 2.0);
  QCOMPARE(w().objTop(w().BarCode1[2]), 1.0);
  w().cmdlinetool_Click();
  const LineObject &l = w().Line1[1];
  // A line starts one inch in from the visible corner on both axes and runs one inch each way:
  // corner (2, 1) gives (3, 2) to (4, 3).
  QCOMPARE(QList<double>({l.X1, l.Y1, l.X2, l.Y2}), QList<double>({3, 2, 4, 3}));
}

// With cur_page_type 2, the field name typed in the dialog ends up in the barcode's tag behind a
// leading "1". The batch test covers the opposite case, where the tag stays empty.
void TestTools::templateBarcodeGetsTag() {
  app->prog->print.cur_page_type = 2;
  app->ui.onModal(QStringLiteral("frmcode"), [](QDialog &d) {
    auto &f = static_cast<frmcode &>(d);
    f.barcodecode->setText(QStringLiteral("X1"));
    f.lstbarcodetype->setCurrentIndex(13);
    f.txt_bar_field_name->setText(QStringLiteral("partno"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdbarcode_Click();
  QCOMPARE(w().BarCode1[2].tag(), QStringLiteral("1partno"));
}

void TestTools::newTextThroughTextProperties() {
  app->ui.onModal(QStringLiteral("frmtxtprop"), [](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(QStringLiteral("Hello"));
    // The scroll bar's value is taken as the angle in degrees, checked below as 90.
    f.HScroll1->setValue(90);
    QTest::mouseClick(f.SSRibbon7, Qt::LeftButton);  // right, bottom
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdtext_click();
  QCOMPARE(app->prog->design.next_text, int16_t(3));
  QCOMPARE(app->prog->print.dlg_result, QStringLiteral("save"));
  platform::XLabel &t = w().text1[2];
  QVERIFY(t.isVisible());
  QCOMPARE(t.caption(), QStringLiteral("Hello"));
  QCOMPARE(t.angle(), 90.0f);
  QCOMPARE(t.alignmentH(), 2);
  QCOMPARE(t.alignmentV(), 2);
  // The settings' defaults: arial 8, bold.
  QCOMPARE(t.fontName(), QStringLiteral("arial"));
  QCOMPARE(t.fontSize(), 8.0f);
  QVERIFY(t.fontBold() && !t.fontItalic() && !t.fontUnderline());
  QCOMPARE(t.borderStyle(), 1);
}

// After a cancel the counter stays at 2 and element 2 is not loaded, so the next text can take
// that number. dlg_result is how the outcome is told apart from "save".
void TestTools::textCancelUnloads() {
  answerCancel("frmtxtprop", "Command2");
  w().cmdtext_click();
  QCOMPARE(app->prog->design.next_text, int16_t(2));
  QVERIFY(!w().text1.loaded(2));
  QCOMPARE(app->prog->print.dlg_result, QStringLiteral("cancel"));
}

// The suffix names the file and the format picks the encoder, so the dib row is bitmap data under
// another suffix, while tif needs the format name "tiff".
void TestTools::picturesAtTheirOwnSize_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QString>("format");
  QTest::newRow("bmp") << "bmp"
                       << "bmp";
  QTest::newRow("dib") << "dib"
                       << "bmp";
  QTest::newRow("jpg") << "jpg"
                       << "jpg";
  QTest::newRow("tif") << "tif"
                       << "tiff";
}

void TestTools::picturesAtTheirOwnSize() {
  QFETCH(QString, suffix);
  QFETCH(QString, format);
  const QString path = app->writePicture(QStringLiteral("pic.") + suffix, QSize(30, 20), Qt::red, qPrintable(format));
  QVERIFY(QFile::exists(path));
  app->pickFile(path);
  w().cmdpicture_click();
  QCOMPARE(app->prog->design.next_picture, int16_t(3));
  platform::ImageBox &p = w().mhpicture1[2];
  QVERIFY(p.isVisible());
  // The box stretches its picture, so its size has to be set from the file: one pixel of picture
  // to one pixel of screen, 30 by 20.
  QCOMPARE(p.size(), QSize(30, 20));
  QCOMPARE(p.tag(), path);
  QVERIFY(p.stretch());
  // Left set after a picture was created, but clear after a cancel or a failed load, as the next
  // two tests check.
  QVERIFY(app->prog->design.pic_event_skip);
  QVERIFY(w().cmdpoint->value());
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
  // The filter alternates descriptions and patterns separated by bars, so 26 parts are 13 file
  // kinds. An odd count would shift the pairs.
  QCOMPARE(w().CMDialog1->Filter.split(u'|').size(), 26);
  QVERIFY(w().CMDialog1->Filter.endsWith(QLatin1String("|*.wpg")));
}

void TestTools::unreadablePictureCreatesNothing() {
  const QString path = app->env.path(QStringLiteral("broken.bmp"));
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // The content starts with the bitmap signature "BM" but has no valid header after it, so the
  // load fails in decoding and not for a missing file.
  f.write("BM not really a bitmap");
  f.close();
  app->pickFile(path);
  w().cmdpicture_click();
  QCOMPARE(app->prog->design.next_picture, int16_t(2));
  QVERIFY(!w().mhpicture1.loaded(2));
  QCOMPARE(app->ui.boxes.size(), 1);
  QVERIFY(app->ui.boxes[0].text.contains(QLatin1String("error in cmdpicture_click")));
  QVERIFY(!app->prog->design.pic_event_skip);
  // The pointer tool must be selected again on the failure path too, not only after success or
  // cancel.
  QVERIFY(w().cmdpoint->value());
}

void TestTools::pictureCancel() {
  w().cmdpicture_click();  // no answer: the file dialog is cancelled
  QCOMPARE(app->prog->design.next_picture, int16_t(2));
  QVERIFY(!app->prog->design.pic_event_skip);
  QVERIFY(w().cmdpoint->value());
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
  QCOMPARE(app->ui.boxes.size(), 0);
}

// Presses are given in twips, the last argument being the height on the palette. A hit sets the
// current width and also changes the selected line; since a new line becomes the selected one, the
// later presses act on Line1[2].
void TestTools::lineTakesPaletteWidth() {
  w().cmdlinetool_Click();
  QCOMPARE(w().Line1[1].BorderWidth, int16_t(1));  // Line2 is green at start
  QCOMPARE(app->prog->design.cur_kind, QStringLiteral("LINE"));
  // Line5 (width 4) pressed while the line is selected: it and every new line get 4.
  w().VSElastic13_MouseDown(1, 0, 100, 390);
  QCOMPARE(w().Line1[1].BorderWidth, int16_t(4));
  w().cmdlinetool_Click();
  QCOMPARE(w().Line1[2].BorderWidth, int16_t(4));
  QCOMPARE(w().current_line_width(), 4);
  // Between the zones: nothing hit, all black, the line keeps its width.
  w().VSElastic13_MouseDown(1, 0, 100, 760);
  QCOMPARE(w().current_line_width(), 0);
  QCOMPARE(w().Line1[2].BorderWidth, int16_t(4));
  w().VSElastic13_MouseDown(1, 0, 100, 720);
  QCOMPARE(w().Line1[2].BorderWidth, int16_t(8));
}

// With a barcode selected, a press on the palette chooses no width. The new line then finds a
// current width of 0 and falls back to the template.
void TestTools::paletteOnlyForLinesAndShapes() {
  app->answerNewBarcode(QStringLiteral("1"), 11);
  w().cmdbarcode_Click();
  app->prog->design.cur_kind = QStringLiteral("barcode");
  w().VSElastic13_MouseDown(1, 0, 0, 540);
  QCOMPARE(w().current_line_width(), 0);
  w().cmdlinetool_Click();
  QCOMPARE(w().Line1[1].BorderWidth, int16_t(3));  // the template's width
}

void TestTools::shapeWithFillAndColour() {
  // The palette's width 3 is current (chosen with a line selected).
  w().cmdlinetool_Click();
  w().VSElastic13_MouseDown(1, 0, 100, 240);
  QCOMPARE(w().current_line_width(), 3);
  // Accepts only if the colour dialog was the one opened; another action would count as cancelled.
  // Colours hold red in the lowest byte, so 0x0000FF is red, not blue.
  app->ui.commonDialogAnswers << [](platform::CommonDialog &c, int action) {
    c.Color = 0x0000FF;  // red
    return action == platform::CommonDialog::ShowColor;
  };
  // The order inside the dialog matters: shape, fill and colour are chosen before Command2 closes
  // it.
  app->ui.onModal(QStringLiteral("frmshapes"), [](QDialog &d) {
    auto &f = static_cast<frmshapes &>(d);
    f.Spin1_SpinUp();  // oval
    f.Check3D1->click();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
  });
  w().cmdshape_Click();
  const design_globals &dg = app->prog->design;
  QCOMPARE(dg.next_shape, int16_t(3));
  QCOMPARE(dg.cur_shape, int16_t(2));
  QCOMPARE(dg.cur_kind, QStringLiteral("SHAPE"));
  const ShapeObject &s = w().Shape1[2];
  QVERIFY(s.Visible);
  QCOMPARE(s.style.Shape, int16_t(2));
  QCOMPARE(s.style.FillColor, 0x0000FF);
  QCOMPARE(s.style.BorderColor, 0x0000FF);
  QCOMPARE(s.style.FillStyle, int16_t(0));
  // The shape takes over the palette width picked while the line was selected.
  QCOMPARE(s.style.BorderWidth, int16_t(3));
  QCOMPARE(QList<double>({s.Left, s.Top, s.Width, s.Height}), QList<double>({1, 1, 345.0 / 1440, 345.0 / 1440}));
  for (int h = 9; h <= 12; ++h) QVERIFY(w().Handles[h].isVisible());
  QCOMPARE(w().objLeft(w().Handles[9]), 1 - 25.0 / 1550);
  // Drawn where it was put: the surface shows red inside the shape.
  QImage page(w().Picture1->size(), QImage::Format_RGB32);
  w().Picture1->render(&page);
  // Samples the middle of the shape: 1 inch plus half of 345 / 1440 inch, at 96 pixels per inch,
  // is about pixel 107.5 on both axes. An outline without fill would miss it.
  QCOMPARE(page.pixelColor(qRound((1 + 345.0 / 2880) * 96), qRound((1 + 345.0 / 2880) * 96)), QColor(Qt::red));
}

void TestTools::paletteOnAScreenOfFractionalPixels_data() {
  QTest::addColumn<double>("dpi");
  QTest::newRow("110 dpi") << 110.0;
  QTest::newRow("96 dpi") << 96.0;
  QTest::newRow("131 dpi") << 131.0;
}

void TestTools::paletteOnAScreenOfFractionalPixels() {
  // On 110 dpi a pixel is 13.09 twips: a press seldom lands on a whole twip, yet every row
  // of a sample's zone picks it and the rows between the zones pick nothing.
  QFETCH(double, dpi);
  const double tpp = 1440 / dpi;
  // Replaces the fixture made by init(), because the scale has to be set before start().
  // References into the earlier window are invalid from here on.
  app = std::make_unique<AppFixture>();
  app->ui.tppX = app->ui.tppY = tpp;
  app->env.writeIni(app->fullIni());
  QVERIFY(app->start());
  w().show();
  w().cmdlinetool_Click();
  LinePalette &palette = *w().VSElastic13;
  int hits = 0;
  // Walks down the palette one pixel row at a time. At 110 dpi a row is 1440 / 110 = 13.09 twips,
  // so rows 0 to 61 are tried and 61 is at 798.5.
  for (int row = 0; row * tpp <= 800; ++row) {
    const double y = row * tpp;
    int expected = 0;
    for (const LinePalette::Sample &s : palette.samples) {
      // The expected zones are worked out here from the sample positions: 30 twips either side, 35
      // for Line7, edges included.
      const int reach = s.name == QLatin1String("Line7") ? 35 : 30;
      // The tiny margin keeps rounding in row * tpp from dropping a row that lies exactly on an
      // edge.
      if (y >= s.y - reach - 1e-9 && y <= s.y + reach + 1e-9) expected = s.width;
    }
    // Put back before each press, so that a miss must leave 5 and a width from an earlier row
    // cannot pass for a result.
    w().Line1[1].BorderWidth = 5;
    QTest::mousePress(&palette, Qt::LeftButton, {}, QPoint(40, row));
    QTest::mouseRelease(&palette, Qt::LeftButton, {}, QPoint(40, row));
    QCOMPARE(w().current_line_width(), expected);
    QCOMPARE(w().Line1[1].BorderWidth, int16_t(expected ? expected : 5));
    hits += expected != 0;
  }
  // Keeps the loop from passing on misses alone. A zone of 60 twips holds at least 4 rows even at
  // 15 twips per row, and there are six samples.
  QVERIFY(hits >= 6 * 4);  // every sample, on several rows each
}

void TestTools::shapeCancel() {
  answerCancel("frmshapes", "Command1");
  w().cmdshape_Click();
  QCOMPARE(app->prog->design.next_shape, int16_t(2));
  QCOMPARE(app->prog->design.shape_type, int16_t(10));
  QVERIFY(!w().Shape1.loaded(2));
}

// An empty dialog column marks the items that open no form: the picture item goes to the common
// file dialog, and the line item draws at once.
void TestTools::menuItemsPressTheirButtons_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QKeySequence>("shortcut");
  QTest::addColumn<QString>("dialog");
  QTest::newRow("Barcode") << "mnubarcode" << QKeySequence(Qt::CTRL | Qt::Key_B) << "frmcode";
  QTest::newRow("Text") << "mnutext" << QKeySequence(Qt::CTRL | Qt::Key_T) << "frmtxtprop";
  QTest::newRow("Shapes") << "mnushapes" << QKeySequence(Qt::Key_F5) << "frmshapes";
  QTest::newRow("Picture") << "mnupicture" << QKeySequence(Qt::CTRL | Qt::Key_P) << "";
  QTest::newRow("Line") << "mnuline" << QKeySequence(Qt::CTRL | Qt::Key_L) << "";
}

void TestTools::menuItemsPressTheirButtons() {
  QFETCH(QString, item);
  QFETCH(QKeySequence, shortcut);
  QFETCH(QString, dialog);
  QAction *a = w().menuItem(item);
  QCOMPARE(a->shortcut(), shortcut);
  a->trigger();
  if (!dialog.isEmpty()) QCOMPARE(app->ui.modalsShown, QStringList{dialog});
  if (item == QLatin1String("mnupicture")) QCOMPARE(app->ui.commonDialogsShown, QList<int>{1});
  if (item == QLatin1String("mnuline")) QCOMPARE(app->prog->design.last_line, int16_t(1));
  // Select (F4) is hidden: its shortcut does nothing.
  QVERIFY(!w().menuItem(QStringLiteral("mnuselect"))->isEnabled());
}

// The handles are shared between the kinds, so showhandles() has to set their cursors anew for the
// kind and rotation at hand.
void TestTools::handlesOfEachKind() {
  wysiwyg &m = w();
  QCOMPARE(m.objWidth(m.Handles[12]), 75.0 / 1440);
  for (int i = 0; i <= 12; ++i) QVERIFY(!m.Handles[i].isVisible());
  app->answerNewBarcode(QStringLiteral("12"), 11);
  m.cmdbarcode_Click();
  for (int rotation : {0, 1, 2, 3}) {
    m.BarCode1[2].setRotation(rotation);
    // showhandles() is given only the kind; which element it surrounds comes from cur_index, so
    // this is set first.
    app->prog->design.cur_index = 2;
    m.hidehandles();
    m.showhandles(QStringLiteral("barcode"));
    for (int h : {1, 2, 4, 5}) {
      QVERIFY(m.Handles[h].isVisible());
      // Only rotation 1 gets the horizontal cursor; 0, 2 and 3 get the vertical one.
      QCOMPARE(m.Handles[h].cursor().shape(), rotation == 1 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
  }
  m.hidehandles();
  // The kind is compared with regard to case, so a caller has to pass it in the exact spelling.
  m.showhandles(QStringLiteral("PICTURE"));  // capitals show nothing
  for (int h = 1; h <= 12; ++h) QVERIFY(!m.Handles[h].isVisible());
  m.showhandles(QStringLiteral("text"));
  QCOMPARE(m.Handles[1].cursor().shape(), Qt::SizeFDiagCursor);
  QCOMPARE(m.Handles[2].cursor().shape(), Qt::SizeBDiagCursor);
  m.hidehandles();
  m.cmdlinetool_Click();  // shows the line's end handles
  for (int h : {3, 7}) {
    QVERIFY(m.Handles[h].isVisible());
    QCOMPARE(m.Handles[h].backColor(), platform::QBColorGreen);
    QCOMPARE(m.Handles[h].cursor().shape(), Qt::SizeAllCursor);
  }
  // Handle 3 marks the start and 7 the end of the line, which on an unscrolled page runs from (1,
  // 1) to (2, 2). Both are shifted 50 twips up and left of their point.
  QCOMPARE(m.objLeft(m.Handles[3]), 1 - 50.0 / 1440);
  QCOMPARE(m.objTop(m.Handles[7]), 2 - 50.0 / 1440);
  QVERIFY(!m.Handles[6].isVisible() && !m.Handles[8].isVisible());
}

// Creates the QApplication that widgets need and runs the private slots. The class is declared in
// a source file, so its moc output has to be included after it.
QTEST_MAIN(TestTools)
#include "test_tools.moc"
