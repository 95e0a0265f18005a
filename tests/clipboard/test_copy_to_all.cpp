// Edit > Copy First Label to all Labels on stock 5160 (30 labels, 3 columns of 10).
#include "clip_fixture.h"

#include "app/page_surface.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/image_box.h"
#include "platform/printer/image_printer.h"
#include "shared/numtext.h"
#include "support/decode.h"

#include <QListWidget>
#include <QtTest>

#include <algorithm>

namespace {

// Edges of one label in inches. For deciding what lies on label 1, left and top count as inside,
// right and bottom as outside.
struct Rect {
  double left, top, right, bottom;
};

// Reads label i, counted from zero, out of its List3 entry. The four edges sit in 7-character
// columns starting at position 7, so a change to the list's text layout breaks every expected
// place here.
Rect label(const wysiwyg &w, int i) {
  const QString e = w.List3->item(i)->text();
  return {val(e.mid(7, 7)), val(e.mid(14, 7)), val(e.mid(21, 7)), val(e.mid(28, 7))};
}

// Where a copy of a point of label 1 lands on label i.
QPointF on_label(const wysiwyg &w, int i, double x, double y) {
  // The horizontal shift is taken from label 1's own left edge, the vertical one from
  // def_topmargin.
  const Rect first = label(w, 0), r = label(w, i);
  // Rounding to float mirrors how copies are stored. Between 8 and 16 inches neighbouring floats
  // are about 9.5e-7 apart, so a difference of one float step still passes the 1e-6 tolerance.
  const float fx = static_cast<float>(x + (r.left - first.left));
  const float fy = static_cast<float>(y + (r.top - val(w.dg.def_topmargin)));
  return {fx, fy};
}

// Places agree to a millionth of an inch (copies are kept in single precision).
bool same_place(QPointF a, QPointF b) { return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6; }

// What the page shows: each visible object's kind and place, in a stable order.
QStringList visible_objects(const wysiwyg &w) {
  // Indices are left out on purpose: two pages compare equal when they look alike, even if
  // different array elements hold the objects. Duplicates stay in the list, so a second object
  // stacked on the first makes a difference.
  QStringList out;
  const auto at = [](const char *kind, double x, double y) {
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(kind)).arg(x, 0, 'f', 4).arg(y, 0, 'f', 4);
  };
  w.BarCode1.forEach([&](int, const platform::BarCode &b) {
    if (!b.isHidden()) out << at("barcode", w.objLeft(b), w.objTop(b));
  });
  w.text1.forEach([&](int, const platform::XLabel &t) {
    if (!t.isHidden()) out << at("text", w.objLeft(t), w.objTop(t));
  });
  w.mhpicture1.forEach([&](int, const platform::ImageBox &p) {
    if (!p.isHidden()) out << at("picture", w.objLeft(p), w.objTop(p));
  });
  // Only the first end of a line is recorded, so a change in X2 or Y2 alone would not show up.
  w.Line1.forEach([&](int, const LineObject &l) {
    if (l.Visible) out << at("line", l.X1, l.Y1);
  });
  w.Shape1.forEach([&](int, const ShapeObject &s) {
    if (s.Visible) out << at("shape", s.Left, s.Top);
  });
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

class TestCopyToAll : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this after each test function, also when a failed check has returned early, so
  // the next f.start() does not meet a running application.
  void cleanup() { f.stop(); }
  void insideEdgesAndOutside();
  void runningTwiceLooksTheSame();
  void sheetOfOneLabel();
  void fullArrayStopsOnce();
  void everyBarcodeOnTheSheetScans();

 private:
  ClipFixture f;
  wysiwyg &w() { return f.w(); }
  design_globals &dg() { return f.dg(); }
};

void TestCopyToAll::insideEdgesAndOutside() {
  f.start();
  QCOMPARE(w().List3->count(), 30);
  const Rect first = label(w(), 0);
  const int a = f.addBarcode(QStringLiteral("ABC"));
  platform::BarCode &bar = w().BarCode1[a];
  bar.setScaleNarrowBarWidth(30);
  bar.setRatio(1);
  bar.setTag(QStringLiteral("1SKU"));
  w().setObjLeft(bar, 0.5);
  w().setObjTop(bar, 0.25);
  // This barcode, the text on the bottom edge, the shape on the right edge and the crossing line
  // are the outside cases: the command must hide them and make no copies.
  const int outsideBar = f.addBarcode(QStringLiteral("OUT"));
  w().setObjLeft(w().BarCode1[outsideBar], 4);
  w().setObjTop(w().BarCode1[outsideBar], 4);
  // On label 1's left and top edges: inside; on its bottom edge: outside.
  const int t = f.addText(first.left, first.top);
  platform::XLabel &text = w().text1[t];
  text.setCaption(QStringLiteral("Name"));
  text.setTag(QStringLiteral("1NAME"));
  text.setFontUnderline(true);
  text.setAlignmentH(2);
  const int bottomText = f.addText(0.5, first.bottom);
  // A picture that reaches beyond label 1 is copied whole.
  const int p = f.addPicture(QStringLiteral("p.bmp"), QSize(20, 10), Qt::blue);
  w().setObjLeft(w().mhpicture1[p], 1.5);
  w().setObjTop(w().mhpicture1[p], 0.5);
  w().setObjWidth(w().mhpicture1[p], 2);
  const int rightShape = f.addShape(first.right, 0.5);
  const int shape = f.addShape(0.2, 0.6);
  w().Shape1[shape].style.Shape = 3;
  // Lies within label 1 but is already invisible, so it must be neither copied nor shown again.
  const int deleted = f.addShape(0.3, 0.3);
  w().Shape1[deleted].Visible = false;
  // One end on label 1 is enough for a line to be copied, and the copy keeps its full length.
  const int oneEnd = f.addLine(1, 0.5, 4, 0.5);
  w().Line1[oneEnd].BorderWidth = 6;
  // Runs across label 1 with neither end on it, so it counts as outside.
  const int crossing = f.addLine(0.01, 0.5, 3, 0.5);
  const QString leftMargin = dg().def_leftmargin, topMargin = dg().def_topmargin;

  // The next_ counters hold the next free index, while last_line holds the last one used. The
  // first line copy is therefore at nl + 1, but the first barcode copy is at nb.
  const int16_t nb = dg().next_barcode, nt = dg().next_text, np = dg().next_picture, ns = dg().next_shape,
                nl = dg().last_line;
  f.trigger("mnucopyall");
  // One barcode qualifies and label 1 keeps the original, so 30 labels need 29 copies. The cast is
  // needed because nb + 29 is an int and QCOMPARE wants both sides of one type.
  QCOMPARE(dg().next_barcode, int16_t(nb + 29));
  QCOMPARE(dg().next_text, int16_t(nt + 29));
  QCOMPARE(dg().next_picture, int16_t(np + 29));
  QCOMPARE(dg().next_shape, int16_t(ns + 29));
  QCOMPARE(dg().last_line, int16_t(nl + 29));
  QVERIFY(w().BarCode1[outsideBar].isHidden());
  QVERIFY(w().text1[bottomText].isHidden());
  QVERIFY(!w().Shape1[rightShape].Visible);
  QVERIFY(!w().Line1[crossing].Visible);
  QVERIFY(!w().Shape1[deleted].Visible);
  QVERIFY(!bar.isHidden() && !text.isHidden() && w().Shape1[shape].Visible && w().Line1[oneEnd].Visible);

  // Label after label, each object's copies in consecutive elements.
  for (int k = 1; k < 30; ++k) {
    const platform::BarCode &b = w().BarCode1[nb + k - 1];
    QVERIFY(!b.isHidden());
    const QPointF bp = on_label(w(), k, 0.5, 0.25);
    QVERIFY(same_place({w().objLeft(b), w().objTop(b)}, bp));
    QCOMPARE(b.text(), QStringLiteral("ABC"));
    QCOMPARE(b.scaleNarrowBarWidth(), 30.0f);
    QCOMPARE(b.ratio(), 1);
    QCOMPARE(b.tag(), QStringLiteral("1SKU"));
    QCOMPARE(w().objWidth(b), w().objWidth(bar));

    const platform::XLabel &c = w().text1[nt + k - 1];
    QVERIFY(!c.isHidden());
    const QPointF tp = on_label(w(), k, first.left, first.top);
    QVERIFY(same_place({w().objLeft(c), w().objTop(c)}, tp));
    QCOMPARE(c.caption(), QStringLiteral("Name"));
    QCOMPARE(c.tag(), QStringLiteral("1NAME"));
    QVERIFY(c.fontUnderline());
    QCOMPARE(c.alignmentH(), 2);

    const platform::ImageBox &pc = w().mhpicture1[np + k - 1];
    QVERIFY(same_place({w().objLeft(pc), w().objTop(pc)}, on_label(w(), k, 1.5, 0.5)));
    QCOMPARE(w().objWidth(pc), 2.0);
    QCOMPARE(pc.tag(), w().mhpicture1[p].tag());
    // A pixel is compared because matching tags would not prove that the image itself came along.
    QCOMPARE(pc.picture().pixelColor(0, 0), QColor(Qt::blue));

    const ShapeObject &s = w().Shape1[ns + k - 1];
    QVERIFY(s.Visible);
    QVERIFY(same_place({s.Left, s.Top}, on_label(w(), k, 0.2, 0.6)));
    QCOMPARE(s.style.Shape, int16_t(3));

    const LineObject &l = w().Line1[nl + k];
    QVERIFY(l.Visible);
    QVERIFY(same_place({l.X1, l.Y1}, on_label(w(), k, 1, 0.5)));
    QVERIFY(same_place({l.X2, l.Y2}, on_label(w(), k, 4, 0.5)));
    QCOMPARE(l.BorderWidth, int16_t(6));
  }
  // The page surface must be showing again once the command ends, with the normal pointer and no
  // message raised.
  QVERIFY(!w().Picture1->isHidden());
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);
  QVERIFY(f.app->ui.boxes.isEmpty());
  QCOMPARE(dg().def_leftmargin, leftMargin);
  QCOMPARE(dg().def_topmargin, topMargin);
  QVERIFY(f.pg().fields_dirty);
}

void TestCopyToAll::runningTwiceLooksTheSame() {
  f.start();
  const int b = f.addBarcode(QStringLiteral("TWICE"));
  w().setObjLeft(w().BarCode1[b], 0.4);
  w().setObjTop(w().BarCode1[b], 0.3);
  f.addShape(1, 0.2);
  f.addLine(0.5, 0.9, 2, 0.9);
  f.trigger("mnucopyall");
  const QStringList once = visible_objects(w());
  // Three objects on each of 30 labels.
  QCOMPARE(once.size(), 90);
  const int16_t nb = dg().next_barcode;
  f.trigger("mnucopyall");
  QCOMPARE(visible_objects(w()), once);
  // The first run's copies lie outside label 1, so the second run hides them and makes 29 new ones
  // at fresh indices. The page looks the same while the counter still grows.
  QCOMPARE(dg().next_barcode, int16_t(nb + 29));
}

void TestCopyToAll::sheetOfOneLabel() {
  f.start({{QStringLiteral("9999"), QStringLiteral("Full Sheet"), 11.0, 8.5}});
  QCOMPARE(w().List3->count(), 1);
  const int in = f.addBarcode(QStringLiteral("IN"));
  w().setObjLeft(w().BarCode1[in], 1);
  w().setObjTop(w().BarCode1[in], 1);
  const int out = f.addShape(9, 1);  // right of the only label
  const int16_t nb = dg().next_barcode, ns = dg().next_shape;
  // With no second label there is nothing to copy, yet objects outside label 1 are still hidden.
  f.trigger("mnucopyall");
  QCOMPARE(dg().next_barcode, nb);
  QCOMPARE(dg().next_shape, ns);
  QVERIFY(!w().BarCode1[in].isHidden());
  QVERIFY(!w().Shape1[out].Visible);
}

void TestCopyToAll::fullArrayStopsOnce() {
  // Indices are never reused: after many runs the shape array is nearly used up.
  f.start();
  // addShape takes 32760, which leaves 32761 to 32766 for copies: six of the 29 wanted. The
  // counter then stands at 32767, the int16_t maximum, and that element is never loaded.
  dg().next_shape = 32760;
  const int s = f.addShape(0.5, 0.5);
  QCOMPARE(s, 32760);
  const int t = f.addText(0.5, 0.2);
  f.trigger("mnucopyall");
  // Exactly one message is expected, although 23 labels go without a copy.
  QCOMPARE(f.app->ui.texts(),
           QStringList{QStringLiteral("No more objects can be created: not every label could be copied")});
  QCOMPARE(dg().next_shape, int16_t(32767));
  for (int i = 32761; i <= 32766; ++i) QVERIFY(w().Shape1[i].Visible);
  QVERIFY(!w().Shape1.loaded(32767));
  // What was made stays; the rest of the page is left as it was and shown again.
  QVERIFY(!w().text1[t].isHidden());
  QVERIFY(!w().Picture1->isHidden());
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);
}

void TestCopyToAll::everyBarcodeOnTheSheetScans() {
  f.start();
  const int a = f.addBarcode(QStringLiteral("LABEL1"), 0);
  const int b = f.addBarcode(QStringLiteral("ZB-128"), 11);
  // At 0.3 high the bars span 0.15 to 0.45 and 0.6 to 0.9, so they do not overlap.
  for (const auto &[i, top] : {std::pair{a, 0.15}, std::pair{b, 0.6}}) {
    platform::BarCode &bar = w().BarCode1[i];
    w().setObjHeight(bar, 0.3);
    w().setObjLeft(bar, 0.2);
    w().setObjTop(bar, top);
  }
  f.trigger("mnucopyall");

  // File > Print, the print dialog accepted; the printer keeps the sheet at 300 dpi.
  constexpr int dpi = 300;
  // The test keeps its own shared pointer to read the printed pages afterwards.
  auto printer = std::make_shared<platform::ImagePrinter>(dpi);
  w().Printer = printer;
  // The answer has to be queued before the print command asks for it. It accepts only the
  // ShowPrinter action.
  f.app->ui.commonDialogAnswers <<
      [](platform::CommonDialog &, int action) { return action == platform::CommonDialog::ShowPrinter; };
  f.trigger("mnuprint");
  QCOMPARE(printer->documents.size(), 1);
  QCOMPARE(printer->documents[0].pages.size(), 1);
  const QImage sheet = printer->documents[0].pages[0];
  for (int k = 0; k < 30; ++k) {
    // Each label is cut out and decoded alone, since all labels carry the same two texts and a
    // whole-sheet scan could not tell which one failed.
    const Rect r = label(w(), k);
    // A QRect built from two points includes both corners, hence the minus 1: edges at 1 and 2
    // inches give pixels 300 to 599.
    const QImage one = sheet.copy(QRect(QPoint(qRound(r.left * dpi), qRound(r.top * dpi)),
                                        QPoint(qRound(r.right * dpi) - 1, qRound(r.bottom * dpi) - 1)));
    QStringList found = zbarDecode(one);
    // Sorted so that the order in which the decoder finds the codes does not matter.
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("LABEL1"), QStringLiteral("ZB-128")}));
  }
}

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCopyToAll)
#include "test_copy_to_all.moc"
