// Editing on the page: the mouse on the page and on objects, stretching by the handles,
// Delete and Esc, stacking and clearing, and Barcode Properties.
#include "app_fixture.h"

#include "app/handles.h"
#include "app/page_mouse.h"
#include "app/page_surface.h"
#include "dialogs/frmbarprop.h"
#include "dialogs/frmcode.h"
#include "dialogs/frmshapes.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/spin/mhspin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestEditing : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void lineHitTest_data();
  void lineHitTest();
  void lineBeatsShapeAndOverlappingShapes();
  void rightPressEditsEachShapeUntilCancel();
  void shapeDragInGridSteps();
  void realMouseOnThePage();
  void positionPanelAndLabels();
  void barcodeDragInGridSteps();
  void pictureNeedsTheSelector();
  void rightPressReplacesPicture();
  void topBarForEan13();
  void lineDragPassesOverObjects();
  void stretchPicture();
  void stretchText();
  void stretchShapeAndLineEnds();
  void stretchBarcodeEdges_data();
  void stretchBarcodeEdges();
  void farPointerIsClamped();
  void deleteEscAndEditDelete();
  void deleteInTheLabelTypeField();
  void stackingMessages();
  void clearPageAsksOnlyFromItsButton();
  void staleSelectionAfterClear();
  void barcodePropertiesLoadAndSave();
  void barcodePropertiesRefusesAndStaysOpen();
  void barcodePropertiesStoresCheckedData_data();
  void barcodePropertiesStoresCheckedData();
  void sameInchesOnEveryScreen();
  void hiddenWindowStillRestacksAndMovesPictures();
  void resizeMovesOnlyThePressedBarcode();
  void moveWithoutButtonShowsWhatIsUnder();

 private:
  std::unique_ptr<AppFixture> app;
  wysiwyg &w() { return app->main(); }
  design_globals &dg() { return app->prog->design; }
  // A barcode made by the barcode tool; returns its element.
  int addBarcode(const QString &data, int type) {
    app->answerNewBarcode(data, type);
    w().cmdbarcode_Click();
    return dg().next_barcode - 1;
  }
  int addShape() {
    app->ui.onModal(QStringLiteral("frmshapes"),
                    [](QDialog &d) { QTest::mouseClick(static_cast<frmshapes &>(d).Command2, Qt::LeftButton); });
    w().cmdshape_Click();
    return dg().next_shape - 1;
  }
  int addPicture() {
    app->pickFile(app->writePicture(QStringLiteral("p.bmp"), QSize(48, 24), Qt::blue));
    w().cmdpicture_click();
    dg().pic_event_skip = false;
    return dg().next_picture - 1;
  }
  int addText() {
    const int i = dg().next_text;
    platform::XLabel &t = w().text1.load(i);
    w().setObjLeft(t, 1);
    w().setObjTop(t, 1);
    t.show();
    ++dg().next_text;
    return i;
  }
};

void TestEditing::init() {
  app = std::make_unique<AppFixture>();
  app->env.writeIni(app->fullIni());
  QVERIFY(app->start());
}

void TestEditing::cleanup() { app.reset(); }

void TestEditing::lineHitTest_data() {
  QTest::addColumn<QList<double>>("line");  // x1, y1, x2, y2
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("y");
  QTest::addColumn<bool>("hit");
  const QList<double> horizontal{1, 1, 2, 1}, sloped{1, 1, 2, 2}, vertical{1, 1, 1, 2};
  QTest::newRow("on horizontal") << horizontal << 1.5 << 1.0 << true;
  QTest::newRow("249 above horizontal") << horizontal << 1.5 << 1 - 249 / 1440.0 << true;
  QTest::newRow("250 above horizontal") << horizontal << 1.5 << 1 - 251 / 1440.0 << false;
  QTest::newRow("below horizontal") << horizontal << 1.5 << 1.01 << false;
  QTest::newRow("left of span") << horizontal << 0.99 << 1.0 << false;
  QTest::newRow("right of span") << horizontal << 2.01 << 1.0 << false;
  QTest::newRow("on sloped") << sloped << 1.5 << 1.5 << true;
  QTest::newRow("100 twips above sloped") << sloped << 1.5 << 1.5 - 100 / 1440.0 << true;
  QTest::newRow("300 twips above sloped") << sloped << 1.5 << 1.5 - 300 / 1440.0 << false;
  QTest::newRow("below the lower end") << sloped << 1.9 << 2.1 << false;
  QTest::newRow("reversed ends") << QList<double>{2, 2, 1, 1} << 1.5 << 1.5 << true;
  QTest::newRow("on vertical column") << vertical << 1.0 << 1.5 << true;
  QTest::newRow("vertical, same thousandth") << vertical << 1.0005 << 1.5 << true;
  QTest::newRow("beside vertical") << vertical << 1.01 << 1.5 << false;
  QTest::newRow("vertical column above") << vertical << 1.0 << 0.5 << false;
  QTest::newRow("vertical column below") << vertical << 1.0 << 2.5 << false;
}

void TestEditing::lineHitTest() {
  QFETCH(QList<double>, line);
  QFETCH(double, x);
  QFETCH(double, y);
  QFETCH(bool, hit);
  QCOMPARE(line_hit(float(line[0]), float(line[1]), float(line[2]), float(line[3]), float(x), float(y)), hit);
}

void TestEditing::lineBeatsShapeAndOverlappingShapes() {
  const int a = addShape(), b = addShape();  // both at (1, 1), 345 twips square
  w().picture1_mousedown(1, 0, 1.1f, 1.1f);
  QCOMPARE(dg().cur_kind, QStringLiteral("SHAPE"));
  QCOMPARE(int(dg().cur_shape), b);
  QVERIFY(a < b);
  for (int h = 9; h <= 12; ++h) QVERIFY(w().Handles[h].isVisible());
  QCOMPARE(w().objLeft(w().Handles[9]), 1 - 0.025);
  // A line across the shapes wins: lines are searched first.
  w().cmdlinetool_Click();  // (1, 1) to (2, 2)
  w().picture1_mousedown(1, 0, 1.1f, 1.1f);
  QCOMPARE(dg().cur_kind, QStringLiteral("LINE"));
  QCOMPARE(int(dg().cur_line), 1);
  // A press on empty page only hides the handles.
  w().picture1_mousedown(1, 0, 5, 5);
  QCOMPARE(dg().cur_kind, QStringLiteral("LINE"));
  QVERIFY(!w().Handles[3].isVisible());
  w().picture1_mouseup(1, 0, 5, 5);
  QVERIFY(w().Handles[3].isVisible());
}

void TestEditing::rightPressEditsEachShapeUntilCancel() {
  addShape();
  addShape();
  w().Shape1[2].style.FillStyle = 0;
  app->ui.modalsShown.clear();
  bool ticked = false;
  app->ui.onModal(QStringLiteral("frmshapes"), [&](QDialog &d) {
    auto &f = static_cast<frmshapes &>(d);
    ticked = f.Check3D1->isChecked();
    QTest::mouseClick(f.Command1, Qt::LeftButton);  // Cancel
  });
  w().picture1_mousedown(2, 0, 1.1f, 1.1f);
  QCOMPARE(app->ui.modalsShown, QStringList{QStringLiteral("frmshapes")});  // shown for shape 2 only
  QVERIFY(ticked);
  // OK on both: each takes the dialog's answer (filled); a rounded rectangle stays one.
  w().Shape1[2].style.Shape = 4;
  w().Shape1[3].style.Shape = 4;
  QCOMPARE(w().Shape1[3].style.FillStyle, int16_t(1));
  for (int i = 0; i < 2; ++i)
    app->ui.onModal(QStringLiteral("frmshapes"), [](QDialog &d) {
      auto &f = static_cast<frmshapes &>(d);
      f.Check3D1->setChecked(true);
      QTest::mouseClick(f.Command2, Qt::LeftButton);
    });
  w().picture1_mousedown(2, 0, 1.1f, 1.1f);
  QCOMPARE(w().Shape1[2].style.Shape, int16_t(4));
  QCOMPARE(w().Shape1[3].style.Shape, int16_t(4));
  QCOMPARE(w().Shape1[2].style.FillStyle, int16_t(0));  // a solid shape opens ticked and stays solid
  QCOMPARE(w().Shape1[3].style.FillStyle, int16_t(0));
}

void TestEditing::shapeDragInGridSteps() {
  const int s = addShape();
  w().picture1_mousedown(1, 0, 1.1f, 1.1f);
  w().picture1_mousemove(1, 0, 1.1f + 0.2f, 1.1f + 0.05f);
  // Corner = pointer - grab offset, to the nearest 120-twip grid point: 1728 -> 1680, 1512 -> 1560.
  QCOMPARE(w().Shape1[s].Left, 1680 / 1440.0);
  QCOMPARE(w().Shape1[s].Top, 1560 / 1440.0);
  QVERIFY(!w().Handles[9].isVisible());
  w().picture1_mouseup(1, 0, 1.3f, 1.15f);
  QVERIFY(w().Handles[9].isVisible());
  QCOMPARE(w().objLeft(w().Handles[9]), 1680 / 1440.0 - 0.025);
  QVERIFY(!dg().shape_drag);
}

void TestEditing::realMouseOnThePage() {
  // Real mouse events: press on a shape, drag it, release; then a handle drag.
  w().show();
  const int s = addShape();  // at (1, 1) inches: pixel (96, 96)
  PageSurface *page = w().Picture1;
  QTest::mousePress(page, Qt::LeftButton, {}, QPoint(100, 100));
  QCOMPARE(dg().cur_kind, QStringLiteral("SHAPE"));
  QTest::mouseMove(page, QPoint(100 + 48, 100));
  QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(100 + 48, 100));
  QCOMPARE(w().Shape1[s].Left, 1.5);  // half an inch right, on the grid
  QVERIFY(w().Handles[12].isVisible());
  HandleBox &corner = w().Handles[12];
  QTest::mousePress(&corner, Qt::LeftButton, {}, QPoint(2, 2));
  QVERIFY(w().handle_drag);
  QVERIFY(!corner.isVisible());
  const QPoint target = page->mapFromGlobal(corner.mapToGlobal(QPoint(2, 2))) + QPoint(96, 96);
  QMouseEvent move(QEvent::MouseMove, QPointF(target), page->mapToGlobal(QPointF(target)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(page, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(target), page->mapToGlobal(QPointF(target)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &release);
  QVERIFY(!w().handle_drag);
  QVERIFY(w().Shape1[s].Width > 0.9);  // about an inch wider and taller
  QVERIFY(w().Shape1[s].Height > 0.9);
}

void TestEditing::positionPanelAndLabels() {
  w().lblbarcodecode->setText(QStringLiteral("x"));
  w().setStatusText(QStringLiteral(" Add Text Tool"));
  w().picture1_mousemove(0, 0, 1.25f, 0.5f);
  QCOMPARE(w().VSElastic5->caption(), QStringLiteral("    X = 1.25     Y = 0.50"));
  QCOMPARE(w().statusText(), QString());
  QVERIFY(w().lblbarcodecode->text().isEmpty() && w().lblbarcodetype->text().isEmpty());
  // Through a real mouse move over the surface.
  QMouseEvent move(QEvent::MouseMove, QPointF(96, 48), w().Picture1->mapToGlobal(QPointF(96, 48)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w().Picture1, &move);
  QCOMPARE(w().VSElastic5->caption(), QStringLiteral("    X = 1.00     Y = 0.50"));
}

void TestEditing::barcodeDragInGridSteps() {
  const int b = addBarcode(QStringLiteral("DRAG1"), 0);
  platform::BarCode &bar = w().BarCode1[b];
  w().setObjLeft(bar, 0.52);
  w().barcode_mousedown(b, 1, 0, 200, 100);
  QCOMPARE(dg().cur_kind, QStringLiteral("barcode"));
  QCOMPARE(int(dg().cur_barcode), b);
  QVERIFY(w().Handles[1].isVisible());
  w().barcode_mousemove(b, 1, 0, 440, 100);
  // 0.52 in = 748.8 twips; + 240 = 988.8, rounded 989, to the grid: 960.
  QCOMPARE(w().objLeft(bar), 960 / 1440.0);
  QVERIFY(!w().Handles[1].isVisible());
  w().barcode_mouseup(b, 1, 0, 440, 100);
  QVERIFY(w().Handles[5].isVisible());
  QCOMPARE(w().objLeft(w().Handles[4]), 960 / 1440.0 + w().objWidth(bar) - 0.025);
  QVERIFY(!w().obj_drag);
  // Through real mouse events on the control.
  dg().cur_barcode = 0;
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 5));
  QCOMPARE(int(dg().cur_barcode), b);
  QCOMPARE(w().objLeft(bar), 960 / 1440.0);  // a press alone does not move it
}

void TestEditing::pictureNeedsTheSelector() {
  const int p = addPicture();
  platform::ImageBox &pic = w().mhpicture1[p];
  w().cmdpoint->setChecked(false);
  w().MhPicture1_MouseDown(p, 1, 0, 30, 30);
  QCOMPARE(dg().cur_kind, QStringLiteral("PICTURE"));
  w().MhPicture1_MouseMove(p, 1, 0, 30 + 480, 30);
  QCOMPARE(w().objLeft(pic), 0.0);
  w().cmdpoint->setChecked(true);
  w().MhPicture1_MouseMove(p, 1, 0, 30 + 480, 30);
  QCOMPARE(w().objLeft(pic), 480 / 1440.0);
  QCOMPARE(w().statusText(), QStringLiteral("Picture=") + pic.tag());
}

void TestEditing::rightPressReplacesPicture() {
  const int p = addPicture();  // 48 x 24 pixels
  platform::ImageBox &pic = w().mhpicture1[p];
  w().setObjLeft(pic, 1);
  const QString first = pic.tag();
  dg().cur_kind = QStringLiteral("TEXT");
  w().MhPicture1_MouseDown(p, 2, 0, 5, 5);  // the file dialog is cancelled
  QCOMPARE(pic.tag(), first);
  QVERIFY(dg().cur_kind.isEmpty());
  QVERIFY(w().cmdpoint->value());
  QVERIFY(!dg().pic_event_skip);
  QCOMPARE(w().CMDialog1->Filter.section(u'|', 1),
           QStringLiteral("*.bmp;*.dib;*.rle;*.eps;*.gif;*.img;*.jpg;*.pcx;*.dcx;*.tga;*.tif;*.wmf;*.wpg"));
  const QString second = app->writePicture(QStringLiteral("second.bmp"), QSize(20, 40), Qt::green);
  app->pickFile(second);
  w().MhPicture1_MouseDown(p, 2, 0, 5, 5);
  QCOMPARE(pic.tag(), second);
  QCOMPARE(pic.size(), QSize(20, 40));
  QCOMPARE(w().objLeft(pic), 1.0);  // it keeps its place
  QVERIFY(dg().pic_event_skip);
  // The next picture event only clears the pending swallow.
  w().MhPicture1_MouseDown(p, 1, 0, 5, 5);
  QVERIFY(dg().cur_kind.isEmpty());
  w().MhPicture1_MouseMove(p, 0, 0, 5, 5);
  QVERIFY(!dg().pic_event_skip);
  w().MhPicture1_MouseDown(p, 1, 0, 5, 5);
  QCOMPARE(dg().cur_kind, QStringLiteral("PICTURE"));
}

void TestEditing::topBarForEan13() {
  const int b = addBarcode(QStringLiteral("400638133393"), 9);
  w().barcode_mousemove(b, 0, 0, 10, 10);
  QCOMPARE(w().lblbarcodetype->text(), QStringLiteral("EAN 13"));
  QCOMPARE(w().lblbarcodecode->text(), QStringLiteral("4006381333931"));
  QCOMPARE(w().statusText(), QStringLiteral(" Right click to set options"));
  QCOMPARE(w().barcodecode->text(), QStringLiteral("4006381333931"));
  QVERIFY(dg().skip_bar_resize);  // the box changed
  w().picture1_mousemove(0, 0, 5, 5);
  QVERIFY(w().lblbarcodetype->text().isEmpty() && w().lblbarcodecode->text().isEmpty());
}

void TestEditing::lineDragPassesOverObjects() {
  const int b = addBarcode(QStringLiteral("OVER"), 0);
  w().setObjLeft(w().BarCode1[b], 3);
  w().setObjTop(w().BarCode1[b], 3);
  w().cmdlinetool_Click();  // (1, 1) to (2, 2)
  w().picture1_mousedown(1, 0, 1.5f, 1.5f);
  w().picture1_mousemove(1, 0, 1.5f + 1 / 12.0f, 1.5f);
  QVERIFY(dg().line_drag);
  // The pointer now over the barcode: its moves drag the line, its presses do nothing.
  w().barcode_mousedown(b, 1, 0, 0, 0);
  QCOMPARE(dg().cur_kind, QStringLiteral("LINE"));
  w().barcode_mousemove(b, 1, 0, 0, 0);  // page point (3, 3)
  const LineObject &l = w().Line1[1];
  QCOMPARE(l.X1, 2.5);
  QCOMPARE(l.Y1, 2.5);
  QCOMPARE(l.X2 - l.X1, 1.0);
  // A move without the left button ends the line drag.
  w().picture1_mousemove(0, 0, 3, 3);
  QVERIFY(!dg().line_drag);
}

void TestEditing::stretchPicture() {
  const int p = addPicture();
  platform::ImageBox &pic = w().mhpicture1[p];
  w().setObjLeft(pic, 1);
  w().setObjTop(pic, 0.5);
  w().MhPicture1_MouseDown(p, 1, 0, 1, 1);
  w().Handles_MouseDown(5, 1, 0, 0, 0);
  for (int h = 1; h <= 12; ++h) QVERIFY(!w().Handles[h].isVisible());
  w().picture1_mousemove(1, 0, 2.03f, 1.01f);
  QCOMPARE(w().objLeft(pic) + w().objWidth(pic), 2.0);
  QCOMPARE(w().objTop(pic) + w().objHeight(pic), 1.0);
  QCOMPARE(w().objLeft(pic), 1.0);
  // The bottom-right corner across or onto the left edge is refused; one grid step after it is taken.
  w().picture1_mousemove(1, 0, 0.5f, 1.01f);
  QCOMPARE(w().objWidth(pic), 1.0);
  w().picture1_mousemove(1, 0, 1.0f, 1.01f);
  QCOMPARE(w().objWidth(pic), 1.0);
  w().picture1_mousemove(1, 0, 1.0f + 1 / 12.0f, 1.01f);
  QCOMPARE(w().objLeft(pic), 1.0);
  QCOMPARE(w().objWidth(pic), 1 / 12.0);
  w().picture1_mousemove(1, 0, 2.03f, 1.01f);
  // The top-left corner onto the right edge is refused; one grid step before it is taken.
  w().picture1_mouseup(1, 0, 0, 0);
  w().MhPicture1_MouseDown(p, 1, 0, 1, 1);
  w().Handles_MouseDown(1, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 2.0f, 0.6f);
  QCOMPARE(w().objLeft(pic), 1.0);
  w().picture1_mousemove(1, 0, 2.0f - 1 / 12.0f, 0.5f);
  QCOMPARE(w().objLeft(pic), 2.0 - 1 / 12.0);
  QCOMPARE(w().objWidth(pic), 1 / 12.0);
  w().picture1_mouseup(1, 0, 0, 0);
  QVERIFY(!w().handle_drag);
  for (int h = 1; h <= 12; ++h) QVERIFY(!w().Handles[h].isVisible());
}

void TestEditing::stretchText() {
  const int t = addText();
  platform::XLabel &text = w().text1[t];
  w().text1_MouseDown(t, 1, 0, 1, 1);
  w().Handles_MouseDown(4, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 3.0f, 0.75f);  // top edge to 0.75
  QCOMPARE(w().objTop(text), 0.75);
  QCOMPARE(w().objHeight(text), (w().objTop(w().Handles[2]) - w().objTop(w().Handles[1])) + 0.00589);
  QCOMPARE(w().objWidth(text), 2.0);
  w().picture1_mouseup(1, 0, 0, 0);
  w().text1_MouseDown(t, 1, 0, 1, 1);
  w().Handles_MouseDown(5, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 3.0f, 2.0f);
  const double handleTop = w().objTop(w().Handles[1]) + 0.025;
  QCOMPARE(handleTop, 0.75);
  QCOMPARE(w().objTop(text), handleTop - 0.00589);
  QCOMPARE(w().objHeight(text), 2.0 - handleTop + 0.01911);
}

void TestEditing::stretchShapeAndLineEnds() {
  const int s = addShape();
  w().picture1_mousedown(1, 0, 1.1f, 1.1f);
  w().picture1_mouseup(1, 0, 1.1f, 1.1f);
  w().Handles_MouseDown(12, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 2.0f, 1.5f);
  const ShapeObject &sh = w().Shape1[s];
  QCOMPARE(sh.Left + sh.Width, 2.0);
  QCOMPARE(sh.Top + sh.Height, 1.5);
  w().picture1_mouseup(1, 0, 0, 0);
  w().cmdlinetool_Click();
  w().Handles_MouseDown(3, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 0.53f, 0.47f);
  const LineObject &l = w().Line1[1];
  QCOMPARE(QList<double>({l.X1, l.Y1, l.X2, l.Y2}), QList<double>({0.5, 0.5, 2, 2}));
  w().picture1_mouseup(1, 0, 0, 0);
  w().Handles_MouseDown(7, 2, 0, 0, 0);  // right button starts a drag too, but only left moves stretch
  w().picture1_mousemove(2, 0, 3.0f, 3.0f);
  QCOMPARE(l.X2, 2.0);
  w().picture1_mousemove(1, 0, 3.0f, 3.0f);
  QCOMPARE(QList<double>({l.X1, l.Y1, l.X2, l.Y2}), QList<double>({0.5, 0.5, 3, 3}));
}

void TestEditing::stretchBarcodeEdges_data() {
  QTest::addColumn<int>("rotation");
  QTest::addColumn<int>("handle");
  QTest::addColumn<QString>("edge");  // which edge moved: top, bottom, left, right
  QTest::newRow("0: handle 1 top") << 0 << 1 << "top";
  QTest::newRow("0: handle 4 top") << 0 << 4 << "top";
  QTest::newRow("0: handle 2 bottom") << 0 << 2 << "bottom";
  QTest::newRow("0: handle 5 bottom") << 0 << 5 << "bottom";
  QTest::newRow("1: handle 1 left") << 1 << 1 << "left";
  QTest::newRow("1: handle 2 left") << 1 << 2 << "left";
  QTest::newRow("1: handle 4 right") << 1 << 4 << "right";
  QTest::newRow("1: handle 5 right") << 1 << 5 << "right";
}

void TestEditing::stretchBarcodeEdges() {
  QFETCH(int, rotation);
  QFETCH(int, handle);
  QFETCH(QString, edge);
  const int b = addBarcode(QStringLiteral("EDGE"), 0);
  platform::BarCode &bar = w().BarCode1[b];
  bar.setRotation(rotation);
  w().setObjLeft(bar, 1);
  w().setObjTop(bar, 1);
  const QRectF before(w().objLeft(bar), w().objTop(bar), w().objWidth(bar), w().objHeight(bar));
  w().barcode_mousedown(b, 1, 0, 1, 1);
  w().Handles_MouseDown(handle, 1, 0, 0, 0);
  const float x = edge == QLatin1String("left") ? 0.5f : 3.0f, y = edge == QLatin1String("top") ? 0.5f : 3.0f;
  w().picture1_mousemove(1, 0, x, y);
  const QRectF after(w().objLeft(bar), w().objTop(bar), w().objWidth(bar), w().objHeight(bar));
  if (edge == QLatin1String("top")) QCOMPARE(after.top(), 0.5);
  if (edge == QLatin1String("bottom")) QCOMPARE(after.bottom(), 3.0);
  if (edge == QLatin1String("left")) QCOMPARE(after.left(), 0.5);
  if (edge == QLatin1String("right")) QCOMPARE(after.right(), 3.0);
  if (edge == QLatin1String("top") || edge == QLatin1String("bottom")) QCOMPARE(after.left(), before.left());
  // Past the opposite edge a barcode never gets an empty or negative size.
  const float far = edge == QLatin1String("top") || edge == QLatin1String("left") ? 5.0f : 0.0f;
  w().picture1_mousemove(1, 0, far, far);
  QVERIFY(w().objWidth(bar) > 0 && w().objHeight(bar) > 0);
  QCOMPARE(QRectF(w().objLeft(bar), w().objTop(bar), w().objWidth(bar), w().objHeight(bar)), after);
}

void TestEditing::farPointerIsClamped() {
  const int s = addShape();
  w().picture1_mousedown(1, 0, 1.1f, 1.1f);
  w().picture1_mousemove(1, 0, 1e6f, -1e6f);
  QVERIFY(w().Shape1[s].Left < 23);  // at most the 16-bit range in twips
  w().picture1_mouseup(1, 0, 0, 0);
  w().Handles_MouseDown(12, 1, 0, 0, 0);
  w().picture1_mousemove(1, 0, 1e6f, 1e6f);
  QCOMPARE(app->ui.boxes.size(), 0);  // never a message box from a move
  QCOMPARE(twips16(1e6), int16_t(32767));
  QCOMPARE(twips16(-1e6), int16_t(-32768));
}

void TestEditing::deleteEscAndEditDelete() {
  const int c = addBarcode(QStringLiteral("KEEP"), 0);
  const int b = addBarcode(QStringLiteral("DEL"), 0);
  w().barcode_mousedown(b, 1, 0, 1, 1);
  QTest::keyClick(&w(), Qt::Key_Delete);
  QVERIFY(!w().BarCode1[b].isVisible());
  QVERIFY(dg().cur_kind.isEmpty());
  QVERIFY(!w().Handles[1].isVisible());
  dg().cur_barcode = static_cast<int16_t>(c);
  QTest::keyClick(&w(), Qt::Key_Delete);  // nothing selected: nothing happens
  QVERIFY(w().BarCode1[c].isVisible());
  w().barcode_mousedown(c, 1, 0, 1, 1);
  QTest::keyClick(&w(), Qt::Key_Period);  // only Delete deletes
  QVERIFY(w().BarCode1[c].isVisible());
  QTest::keyClick(&w(), Qt::Key_Escape);
  QVERIFY(dg().print_cancel);
  QTest::keyClick(&w(), Qt::Key_A);
  QVERIFY(!dg().print_cancel);
  // Edit > Delete on a line, shape, picture and (twice) a text.
  w().cmdlinetool_Click();
  w().menuItem(QStringLiteral("mnudelete"))->trigger();
  QVERIFY(!w().Line1[1].Visible);
  const int s = addShape();
  w().menuItem(QStringLiteral("mnudelete"))->trigger();
  QVERIFY(!w().Shape1[s].Visible);
  const int p = addPicture();
  w().MhPicture1_MouseDown(p, 1, 0, 1, 1);
  w().cmderase->setValue(true);
  QVERIFY(!w().mhpicture1[p].isVisible());
  QVERIFY(!w().cmderase->value());
  const int t = addText();
  w().text1_MouseDown(t, 1, 0, 1, 1);
  QVERIFY(w().Handles[1].isVisible());
  w().menuItem(QStringLiteral("mnudelete"))->trigger();
  QVERIFY(!w().text1[t].isVisible());
  for (int h = 1; h <= 12; ++h) QVERIFY(!w().Handles[h].isVisible());
  QCOMPARE(dg().cur_kind, QStringLiteral("TEXT"));
  // Again: the text stays hidden and nothing else changes.
  w().menuItem(QStringLiteral("mnudelete"))->trigger();
  QVERIFY(!w().text1[t].isVisible());
  QCOMPARE(dg().cur_kind, QStringLiteral("TEXT"));
  QVERIFY(w().BarCode1[c].isVisible());
  QCOMPARE(app->ui.boxes.size(), 0);
  QCOMPARE(dg().next_barcode, int16_t(4));  // counters never go down
  QCOMPARE(dg().next_text, int16_t(t + 1));
}

void TestEditing::deleteInTheLabelTypeField() {
  const int b = addBarcode(QStringLiteral("KEEP"), 0);
  w().barcode_mousedown(b, 1, 0, 1, 1);
  w().show();
  w().labeltype->lineEdit()->setFocus();
  QApplication::setActiveWindow(&w());
  QTRY_VERIFY(w().labeltype->lineEdit()->hasFocus());
  w().labeltype->lineEdit()->setCursorPosition(0);
  const QString before = w().labeltype->currentText();
  QTest::keyClick(w().labeltype->lineEdit(), Qt::Key_Delete);
  QVERIFY(w().BarCode1[b].isVisible());
  QCOMPARE(w().labeltype->currentText(), before.mid(1));
}

void TestEditing::stackingMessages() {
  w().cmdlinetool_Click();
  QTest::mouseClick(w().cmdbringfront, Qt::LeftButton);
  QTest::mouseClick(w().cmdsendback, Qt::LeftButton);
  addShape();
  QTest::mouseClick(w().cmdbringfront, Qt::LeftButton);
  QTest::mouseClick(w().cmdsendback, Qt::LeftButton);
  QCOMPARE(app->ui.texts(), (QStringList{"Lines be brought to front", "Lines cannot be send to back",
                                         "Shapes cannot be brought to front", "Shapes cannot be sent to back"}));
  // Barcodes, texts and pictures change their place in the stacking order.
  const int b = addBarcode(QStringLiteral("Z"), 0), c = addBarcode(QStringLiteral("Y"), 0);
  w().barcode_mousedown(b, 1, 0, 1, 1);
  QTest::mouseClick(w().cmdbringfront, Qt::LeftButton);
  QWidgetList kids;
  for (QObject *o : w().Picture1->children())
    if (auto *wd = qobject_cast<platform::BarCode *>(o)) kids << wd;
  QVERIFY(kids.indexOf(&w().BarCode1[b]) > kids.indexOf(&w().BarCode1[c]));
  QTest::mouseClick(w().cmdsendback, Qt::LeftButton);
  kids.clear();
  for (QObject *o : w().Picture1->children())
    if (auto *wd = qobject_cast<platform::BarCode *>(o)) kids << wd;
  QCOMPARE(kids.indexOf(&w().BarCode1[b]), 0);
}

void TestEditing::clearPageAsksOnlyFromItsButton() {
  addBarcode(QStringLiteral("A"), 0);
  for (int i = 0; i < 5; ++i) w().cmdlinetool_Click();
  app->ui.answers = {platform::mb::No};
  QTest::mouseClick(w().cmdclearpage, Qt::LeftButton);
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Are you sure you wish to clear the page")});
  QCOMPARE(app->ui.boxes[0].flags, platform::mb::YesNo);
  QVERIFY(w().BarCode1[2].isVisible());
  app->ui.answers = {platform::mb::Yes};
  QTest::mouseClick(w().cmdclearpage, Qt::LeftButton);
  QVERIFY(!w().BarCode1.loaded(2));
  QCOMPARE(dg().next_barcode, int16_t(2));
  for (int i = 1; i <= 5; ++i) QVERIFY(!w().Line1[i].Visible);
  w().cmdlinetool_Click();
  QCOMPARE(int(dg().last_line), 6);
  // File > Clear Page asks nothing.
  addBarcode(QStringLiteral("B"), 0);
  w().menuItem(QStringLiteral("mnuclearpage"))->trigger();
  QCOMPARE(app->ui.boxes.size(), 2);
  QVERIFY(!w().BarCode1.loaded(2));
  QVERIFY(w().BarCode1.loaded(0) && w().BarCode1.loaded(1));
}

void TestEditing::staleSelectionAfterClear() {
  for (const char *kind : {"barcode", "TEXT", "PICTURE", "SHAPE", "LINE"}) {
    const int b = addBarcode(QStringLiteral("S"), 0);
    addText();
    addPicture();
    addShape();
    dg().cur_kind = QString::fromLatin1(kind);
    dg().cur_index = dg().cur_barcode = dg().cur_shape = static_cast<int16_t>(b);
    w().menuItem(QStringLiteral("mnuclearpage"))->trigger();
    // Nothing of this may fail or bring anything back.
    w().cmdbringfront_Click();
    w().cmdsendback_Click();
    w().VSElastic13_MouseDown(1, 0, 0, 540);
    w().Handles_MouseDown(5, 1, 0, 0, 0);
    w().picture1_mousemove(1, 0, 2, 2);
    w().picture1_mouseup(1, 0, 2, 2);
    w().Form_KeyDown(KeyDelete, 0);
    w().mnudelete_Click();
  }
  QVERIFY(!w().BarCode1.loaded(2));
  QCOMPARE(app->ui.boxes.size(), 4);  // only the stacking messages, for the line and the shape kinds
}

void TestEditing::barcodePropertiesLoadAndSave() {
  const int b = addBarcode(QStringLiteral("OLD"), 0);
  app->prog->print.cur_page_type = 2;
  app->ui.modalsShown.clear();
  platform::BarCode &bar = w().BarCode1[b];
  bar.setTag(QStringLiteral("2serialname"));
  bar.setRatio(1);
  app->prog->print.fields_dirty = false;
  app->ui.onModal(QStringLiteral("frmbarprop"), [&](QDialog &d) {
    auto &f = static_cast<frmbarprop &>(d);
    QCOMPARE(f.barcodecode->text(), QStringLiteral("OLD"));
    QCOMPARE(f.lstbarcodetype->currentIndex(), 0);
    QVERIFY(f.optbardensity[2]->isChecked());  // ratio 1 is "Low"
    QVERIFY(f.opthorizontal->isChecked());
    QVERIFY(f.opt_type_serial->isChecked());
    QCOMPARE(f.txt_bar_field_name->text(), QStringLiteral("serialname"));
    QCOMPARE(f.MhSpin1->value(), 15);
    QVERIFY(app->prog->print.fields_dirty);
    f.barcodecode->setText(QStringLiteral("1234567890123"));
    f.lstbarcodetype->setCurrentIndex(11);
    f.optbardensity[1]->setChecked(true);
    f.optvertical->setChecked(true);
    f.opt_type_merge->setChecked(true);
    f.txt_bar_field_name->setText(QStringLiteral("sku"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY(!f.isVisible());
  });
  dg().cur_kind = QStringLiteral("TEXT");
  w().barcode_mousedown(b, 2, 0, 1, 1);
  QCOMPARE(app->ui.modalsShown, QStringList{QStringLiteral("frmbarprop")});
  QCOMPARE(bar.text(), QStringLiteral("1234567890123"));
  QCOMPARE(bar.barCodeType(), 11);
  QCOMPARE(bar.ratio(), 0);
  QCOMPARE(bar.rotation(), 1);
  QCOMPARE(bar.tag(), QStringLiteral("1sku"));
  QCOMPARE(dg().cur_kind, QStringLiteral("TEXT"));  // a right press selects nothing
  QVERIFY(!w().Handles[1].isVisible());
}

void TestEditing::barcodePropertiesRefusesAndStaysOpen() {
  const int b = addBarcode(QStringLiteral("KEEP"), 0);
  app->ui.onModal(QStringLiteral("frmbarprop"), [&](QDialog &d) {
    auto &f = static_cast<frmbarprop &>(d);
    f.lstbarcodetype->setCurrentIndex(9);  // EAN 13 with letters
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY(f.isVisible());
    // Data the check passes but the symbol cannot carry: told, and still open.
    f.lstbarcodetype->setCurrentIndex(18);
    f.barcodecode->setText(QStringLiteral("123"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY(f.isVisible());
    QTest::mouseClick(f.Command2, Qt::LeftButton);
  });
  w().getcurrentattrib(static_cast<int16_t>(b));
  QCOMPARE(app->ui.boxes.size(), 2);
  QCOMPARE(app->ui.boxes[0].text, QStringLiteral("EAN 13 requires all numeric data"));
  QCOMPARE(w().BarCode1[b].text(), QStringLiteral("KEEP"));
  QCOMPARE(w().BarCode1[b].barCodeType(), 0);
}

void TestEditing::barcodePropertiesStoresCheckedData_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("carriageReturn");
  QTest::addColumn<QString>("stored");
  QTest::newRow("surrounding blanks") << 5 << " 01234567890 " << false << "01234567890";
  QTest::newRow("Code 3 of 9 upper case") << 0 << "abc1" << false << "ABC1";
  QTest::newRow("one carriage return kept") << 11 << "AB\rC" << true << "ABC\r";
  QTest::newRow("carriage return removed") << 11 << "ABC\r" << false << "ABC";
}

void TestEditing::barcodePropertiesStoresCheckedData() {
  QFETCH(int, type);
  QFETCH(QString, typed);
  QFETCH(bool, carriageReturn);
  QFETCH(QString, stored);
  const int b = addBarcode(QStringLiteral("1"), 11);
  app->ui.onModal(QStringLiteral("frmbarprop"), [&](QDialog &d) {
    auto &f = static_cast<frmbarprop &>(d);
    f.barcodecode->setText(typed);
    f.lstbarcodetype->setCurrentIndex(type);
    f.Check1->setChecked(carriageReturn);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().getcurrentattrib(static_cast<int16_t>(b));
  QCOMPARE(app->ui.boxes.size(), 0);
  QCOMPARE(w().BarCode1[b].text(), stored);
  // Opened again, the dialog shows what was stored and the box for a trailing return.
  app->ui.onModal(QStringLiteral("frmbarprop"), [&](QDialog &d) {
    auto &f = static_cast<frmbarprop &>(d);
    QCOMPARE(f.Check1->isChecked(), stored.endsWith(QChar(13)));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().getcurrentattrib(static_cast<int16_t>(b));
  QCOMPARE(w().BarCode1[b].text(), stored);
}

void TestEditing::sameInchesOnEveryScreen() {
  // The same steps on 96, 120 and 144 dpi screens: place on the grid, drag, stretch.
  QList<QList<double>> runs;
  for (double tpp : {15.0, 12.0, 10.0}) {
    app = std::make_unique<AppFixture>();
    app->ui.tppX = app->ui.tppY = tpp;
    app->env.writeIni(app->fullIni());
    QVERIFY(app->start());
    QList<double> inches;
    const auto record = [&](const QWidget &o) {
      inches << w().objLeft(o) << w().objTop(o) << w().objWidth(o) << w().objHeight(o);
    };
    // A barcode with its automatic text, dragged and stretched.
    app->answerNewBarcode(QStringLiteral("ABC123456"), 0, 1, true);
    w().cmdbarcode_Click();
    const int b = dg().next_barcode - 1, t = dg().next_text - 1;
    platform::BarCode &bar = w().BarCode1[b];
    record(bar);
    w().barcode_mousedown(b, 1, 0, 200, 100);
    w().barcode_mousemove(b, 1, 0, 200 + 333, 100 + 777);
    w().barcode_mouseup(b, 1, 0, 0, 0);
    w().barcode_mousedown(b, 1, 0, 5, 5);
    w().Handles_MouseDown(5, 1, 0, 0, 0);
    w().picture1_mousemove(1, 0, 2.0f, float(w().objTop(bar) + 0.83));
    w().picture1_mouseup(1, 0, 0, 0);
    record(bar);
    platform::XLabel &text = w().text1[t];
    record(text);
    w().text1_MouseDown(t, 1, 0, 10, 10);
    w().text1_MouseMove(t, 1, 0, 10 + 250, 10 + 3000);
    w().text1_MouseUp(t, 1, 0, 0, 0);
    w().text1_MouseDown(t, 1, 0, 10, 10);
    w().Handles_MouseDown(5, 1, 0, 0, 0);
    w().picture1_mousemove(1, 0, 3.07f, 3.71f);
    w().picture1_mouseup(1, 0, 0, 0);
    record(text);
    // A picture that carries no resolution of its own.
    QImage img(45, 27, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(0);
    img.setDotsPerMeterY(0);
    const QString file = app->env.path(QStringLiteral("plain.bmp"));
    QVERIFY(img.save(file, "bmp"));
    app->pickFile(file);
    w().cmdpicture_click();
    dg().pic_event_skip = false;
    const int p = dg().next_picture - 1;
    platform::ImageBox &pic = w().mhpicture1[p];
    record(pic);
    w().MhPicture1_MouseDown(p, 1, 0, 30, 30);
    w().MhPicture1_MouseMove(p, 1, 0, 30 + 1111, 30 + 555);
    w().MhPicture1_MouseUp(p, 1, 0, 0, 0);
    w().Handles_MouseDown(4, 1, 0, 0, 0);
    w().picture1_mousemove(1, 0, 2.53f, 0.21f);
    w().picture1_mouseup(1, 0, 0, 0);
    record(pic);
    runs << inches;
  }
  for (int run = 1; run < runs.size(); ++run)
    for (int i = 0; i < runs[0].size(); ++i)
      QVERIFY2(std::abs(runs[run][i] - runs[0][i]) < 1 / 1440.0,
               qPrintable(QStringLiteral("value %1: %2 at 96 dpi, %3 on screen %4")
                              .arg(i)
                              .arg(runs[0][i])
                              .arg(runs[run][i])
                              .arg(run)));
  // The barcode is as long as its symbol: 162 narrow widths of 15 twips.
  QCOMPARE(runs[0][2] * 1440, 162 * 15.0);
}

void TestEditing::hiddenWindowStillRestacksAndMovesPictures() {
  const int b = addBarcode(QStringLiteral("Z"), 0), c = addBarcode(QStringLiteral("Y"), 0);
  const int p = addPicture();
  // Copy to all labels and printing hide the page; a test may never show the window.
  w().hide();
  QVERIFY(!w().BarCode1[b].isVisible());
  QVERIFY(shown(w().BarCode1[b]) && !shown(w().BarCode1[0]));
  w().barcode_mousedown(b, 1, 0, 1, 1);
  w().cmdbringfront_Click();
  const QObjectList kids = w().Picture1->children();
  QVERIFY(kids.indexOf(&w().BarCode1[b]) > kids.indexOf(&w().BarCode1[c]));
  platform::ImageBox &pic = w().mhpicture1[p];
  w().MhPicture1_MouseDown(p, 1, 0, 30, 30);
  QCOMPARE(dg().cur_kind, QStringLiteral("PICTURE"));
  w().MhPicture1_MouseMove(p, 1, 0, 30 + 480, 30);
  QCOMPARE(w().objLeft(pic), 480 / 1440.0);
  w().MhPicture1_MouseUp(p, 1, 0, 0, 0);
  QVERIFY(shown(w().Handles[1]));
  w().cmdsendback_Click();
  QVERIFY(w().Picture1->children().indexOf(&pic) < w().Picture1->children().indexOf(&w().BarCode1[b]));
}

void TestEditing::resizeMovesOnlyThePressedBarcode() {
  const int a = addBarcode(QStringLiteral("AAA"), 0), b = addBarcode(QStringLiteral("BBB"), 0);
  platform::BarCode &pressed = w().BarCode1[a], &other = w().BarCode1[b];
  w().setObjLeft(pressed, 1);
  w().setObjLeft(other, 3);
  w().barcode_mousedown(a, 1, 0, 1, 1);
  w().barcode_mouseup(a, 1, 0, 1, 1);
  QCOMPARE(dg().bar_keep_left, 1.0f);
  dg().skip_bar_resize = false;
  // Another barcode takes new data (as open, paste or merge printing do): it stays put.
  QSignalSpy resized(&other, &platform::BarCode::Resized);
  other.setText(QStringLiteral("BBBBBBBB"));
  QCOMPARE(resized.count(), 1);
  QCOMPARE(w().objLeft(other), 3.0);
  // The pressed one goes back to its left edge when it resizes itself.
  w().setObjLeft(pressed, 2);
  pressed.setText(QStringLiteral("AAAAAAAA"));
  QCOMPARE(w().objLeft(pressed), 1.0);
  // A barcode made after a clear in the pressed one's element is another barcode.
  w().clear_page();
  const int n = addBarcode(QStringLiteral("NEW"), 0);
  QCOMPARE(n, a);
  w().setObjLeft(w().BarCode1[n], 4);
  dg().skip_bar_resize = false;
  w().BarCode1[n].setText(QStringLiteral("NEWER"));
  QCOMPARE(w().objLeft(w().BarCode1[n]), 4.0);
}

void TestEditing::moveWithoutButtonShowsWhatIsUnder() {
  const int b = addBarcode(QStringLiteral("400638133393"), 9);
  const int t = addText();
  platform::BarCode &bar = w().BarCode1[b];
  w().setObjLeft(bar, 3);
  w().setStatusText(QString());
  // A plain move of the pointer, no button held, as the window system sends it.
  const auto hover = [](QWidget &over) {
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), over.mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&over, &move);
  };
  hover(bar);
  QCOMPARE(w().statusText(), QStringLiteral(" Right click to set options"));
  QCOMPARE(w().lblbarcodetype->text(), QStringLiteral("EAN 13"));
  QCOMPARE(w().lblbarcodecode->text(), QStringLiteral("4006381333931"));
  QCOMPARE(w().objLeft(bar), 3.0);  // nothing is dragged
  hover(*w().Picture1);
  QVERIFY(w().lblbarcodetype->text().isEmpty());
  QCOMPARE(w().statusText(), QString());
  hover(w().text1[t]);
  QCOMPARE(w().statusText(), QStringLiteral(" Right click to set options"));
  QCOMPARE(w().objLeft(w().text1[t]), 1.0);
  // The real pointer, too.
  w().setStatusText(QString());
  QTest::mouseMove(&bar, QPoint(4, 4));
  QTRY_COMPARE(w().statusText(), QStringLiteral(" Right click to set options"));
}

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
