/*
 * Draws XLabel and RoText into white images and judges the ink, meaning the pixels that are not
 * white, by its bounding box or its count; other tests read back properties, geometry, signals and
 * text measures. The limits are proportions and tolerances, because exact glyph shapes depend on
 * the font renderer. A test creates its own controls, so no state passes from one to the next.
 * Three units meet here: pixels, inches and twips, 1440 to the inch and 15 to a pixel at 96 dpi.
 */
#include "platform/controls/rotext.h"
#include "platform/controls/xlabel.h"
#include "platform/error.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using platform::RoText;
using platform::XLabel;

namespace {

constexpr int kRed = 0x0000FF;  // 0x00BBGGRR

// An image keeps its resolution in whole dots per metre, so 96 dpi is stored as 3780 and 300 dpi
// as 11811. A painter turns point sizes into pixels by this figure, so it has to be set before one
// is opened.
QImage blankImage(int w, int h, double dpi = 96) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  return img;
}

// The bounding box of every pixel that is not white.
QRect ink(const QImage &img) {
  // Starts as a null rectangle, which a union ignores, so the first inked pixel sets the box. A
  // wholly white image gives it back null, and isEmpty() then tells that nothing was drawn.
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
  return r;
}

int inkCount(const QImage &img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

QImage render(const XLabel &label, QSize size, double dpi = 96) {
  QImage img = blankImage(size.width(), size.height(), dpi);
  QPainter p(&img);
  label.draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
  return img;
}

void setUpLabel(XLabel &l, const QString &caption, float size = 12) {
  l.setCaption(caption);
  l.setFontName(QStringLiteral("DejaVu Sans"));
  l.setFontSize(size);
  l.setBorderStyle(0);
}

}  // namespace

class TestControls : public QObject {
  Q_OBJECT

 private slots:
  void labelStartsAsTheTextTemplate() {
    XLabel l;
    QCOMPARE(l.property("Caption").toString(), QStringLiteral("XLabel1"));
    QCOMPARE(l.property("AlignmentV").toInt(), 1);
    QCOMPARE(l.property("BorderStyle").toInt(), 1);
    QCOMPARE(l.twipsPerPixelX(), 15.0);  // the offscreen screen is 96 dpi
    QCOMPARE(l.size(), QSize(131, 19));  // 1965 x 285 twips
    // Every property the system sets by name exists under that name.
    for (const char *name :
         {"Caption", "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "FontStrikethru", "ForeColor",
          "BackColor", "Angle", "AlignmentH", "AlignmentV", "BorderStyle", "BackStyle", "Tag"})
      QVERIFY2(l.setProperty(name, l.property(name)), name);
  }

  void labelAlignsItsCaption_data() {
    QTest::addColumn<int>("alignH");
    QTest::addColumn<int>("alignV");
    QTest::addColumn<int>("where");  // 0 near the start edge, 1 middle, 2 near the end edge, per axis: h*3+v
    QTest::newRow("left top") << 0 << 0 << 0;
    QTest::newRow("centre centre") << 1 << 1 << 4;
    QTest::newRow("right bottom") << 2 << 2 << 8;
    QTest::newRow("left bottom") << 0 << 2 << 2;
    QTest::newRow("right top") << 2 << 0 << 6;
  }
  void labelAlignsItsCaption() {
    QFETCH(int, alignH);
    QFETCH(int, alignV);
    QFETCH(int, where);
    XLabel l;
    setUpLabel(l, QStringLiteral("Wg"));
    l.setAlignmentH(alignH);
    l.setAlignmentV(alignV);
    const QSize box(300, 120);
    const QRect r = ink(render(l, box));
    QVERIFY(!r.isEmpty());
    // lo and hi are the first and last inked pixel on one axis. An edge counts as near within a
    // sixth of the extent, 50 pixels across and 20 down in this box; the middle allows a tenth, 30
    // and 12. Ink that fits none gives -1.
    auto place = [](int lo, int hi, int extent) {
      if (lo < extent / 6) return 0;
      if (extent - 1 - hi < extent / 6) return 2;
      return std::abs((lo + hi) / 2 - extent / 2) < extent / 10 ? 1 : -1;
    };
    // The two places are base-3 digits of one number: right and top give 2 * 3 + 0 = 6.
    QCOMPARE(place(r.left(), r.right(), box.width()) * 3 + place(r.top(), r.bottom(), box.height()), where);
  }

  void labelDrawsInItsForeColourAndFont() {
    XLabel l;
    setUpLabel(l, QStringLiteral("HHHH"));
    l.setForeColor(kRed);
    const QImage plain = render(l, QSize(300, 80));
    const QRect r = ink(plain);
    QVERIFY(!r.isEmpty());
    // The most saturated ink pixel is pure red: red comes from the low byte.
    bool red = false;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) red |= plain.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(red);

    l.setFontBold(true);
    // Bold must add more than a quarter of ink; the product is taken first, so the integer
    // division loses less than one pixel.
    QVERIFY(inkCount(render(l, QSize(300, 80))) > inkCount(plain) * 5 / 4);
    l.setFontBold(false);
    l.setFontSize(24);
    QVERIFY(ink(render(l, QSize(300, 80))).height() > r.height() * 3 / 2);
  }

  void labelBordersAndBackground() {
    XLabel l;
    setUpLabel(l, QString());
    l.setBorderStyle(1);
    QImage img = render(l, QSize(50, 20));
    QCOMPARE(img.pixel(0, 10), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(25, 10), qRgb(255, 255, 255));  // transparent inside
    l.setBackStyle(1);
    l.setBackColor(0xFF0000);  // blue
    img = render(l, QSize(50, 20));
    QCOMPARE(img.pixel(25, 10), qRgb(0, 0, 255));
  }

  void labelAngleTurnsTheCaption() {
    XLabel l;
    setUpLabel(l, QStringLiteral("Rotated"));
    l.setAlignmentH(1);
    const QSize box(200, 200);
    const QRect flat = ink(render(l, box));
    QVERIFY(flat.width() > flat.height() * 2);
    l.setAngle(90);
    const QRect up = ink(render(l, box));
    QVERIFY(up.height() > up.width() * 2);
    QVERIFY(std::abs(up.height() - flat.width()) <= 3);
    QVERIFY(std::abs(up.center().y() - box.height() / 2) <= 3);
    // 90 degrees turns counter-clockwise: the text reads upwards, its heavy first letter at the bottom.
    l.setCaption(QStringLiteral("M..."));
    const QImage img = render(l, box);
    const QRect m = ink(img);
    // Splits the ink at the middle of its own box and counts the rows above it. The dots are light
    // and the M heavy, so with the M at the bottom the lower part must hold more than twice the
    // upper part's ink.
    const int top = inkCount(img.copy(0, 0, box.width(), m.center().y()));
    QVERIFY(inkCount(img) - top > top * 2);
  }

  void labelFontScalesWithTheDevice() {
    XLabel l;
    setUpLabel(l, QStringLiteral("Scale"));
    const QRect screen = ink(render(l, QSize(200, 60), 96));
    // The same box in finer pixels: 200 * 300 / 96 = 625 and 60 * 300 / 96 = 187.5, taken as 188.
    // The text should grow by the same 3.125; the limits leave room for glyph widths rounded to
    // pixels.
    const QRect fine = ink(render(l, QSize(625, 188), 300));
    const double ratio = double(fine.width()) / screen.width();
    QVERIFY2(ratio > 2.8 && ratio < 3.5, qPrintable(QString::number(ratio)));
  }

  void labelReportsMouseInTwips() {
    XLabel l;
    l.resize(100, 40);
    QSignalSpy down(&l, &XLabel::MouseDown);
    QSignalSpy up(&l, &XLabel::MouseUp);
    QTest::mousePress(&l, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 5));
    QCOMPARE(down.size(), 1);
    // Left button 1, Shift 1, then the position at 15 twips to a pixel: 10 * 15 = 150 and 5 * 15 =
    // 75.
    QCOMPARE(down[0], (QVariantList{1, 1, 150.0f, 75.0f}));
    l.setTwipsPerPixel(10, 20);
    QTest::mouseRelease(&l, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(3, 4));
    QCOMPARE(up.size(), 1);
    // Right button 2, Control 2 plus Alt 4 = 6; the scale changed after the press holds now, a
    // different one per axis: 3 * 10 = 30 and 4 * 20 = 80.
    QCOMPARE(up[0], (QVariantList{2, 6, 30.0f, 80.0f}));
  }

  void measuringLeavesWidgetsAlone() {
    XLabel other;
    const QFont before = other.font();
    QFont f(QStringLiteral("DejaVu Sans"), 20);
    const double w = XLabel::textWidthTwips(f, QStringLiteral("MMMM"));
    QCOMPARE(other.font(), before);
    // About what the screen shows, to a few per cent.
    QVERIFY(std::abs(w - QFontMetricsF(f).horizontalAdvance(QStringLiteral("MMMM")) * 15) < w * 0.03);
    QVERIFY(std::abs(XLabel::textWidthTwips(f, QStringLiteral("MM")) * 2 - w) < 30);
  }

  void measuringDoesNotDependOnTheScreen() {
    // Measured at a fine fixed resolution, a text's size is proportional to its point size
    // even where a screen's pixels would round a small font's letters to other widths.
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPointSizeF(1);
    QFont big = small;
    big.setPointSizeF(20);
    const QString text = QStringLiteral("MMMM");
    const QSizeF a = XLabel::textSizeTwips(small, text), b = XLabel::textSizeTwips(big, text);
    // One point times 20 has to match 20 points within one per cent; a width rounded to whole
    // screen pixels at one point could be far off after the multiplication.
    QVERIFY2(std::abs(a.width() * 20 - b.width()) < b.width() * 0.01,
             qPrintable(QStringLiteral("%1 x 20 against %2").arg(a.width()).arg(b.width())));
    QVERIFY(std::abs(a.height() * 20 - b.height()) < b.height() * 0.01);
  }

  void labelGeometryIsItsOwnInches() {
    QWidget page;
    auto *l = new XLabel(&page);
    l->setTwipsPerPixel(12, 12);
    l->setPlacement({1.0, 0.5, 1 + 1 / 1440.0, 0.2});
    // At 12 twips to a pixel an inch is 120 pixels. The width of 1441 twips comes to 120.08 and
    // shows as 120, so the odd twip can be recovered from the stored inches but not from the
    // pixels.
    QCOMPARE(l->geometry(), QRect(120, 60, 120, 24));
    // Pixels set on the widget never change the inches.
    l->setGeometry(7, 7, 7, 7);
    QCOMPARE(l->placement(), (platform::Placement{1.0, 0.5, 1 + 1 / 1440.0, 0.2}));
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, l->setWidthInches(-1));
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, l->setLeftInches(qQNaN()));
    QCOMPARE(l->widthInches(), 1 + 1 / 1440.0);
  }

  void roTextTakesTheTableInOrder() {
    RoText t;
    const QList<QPair<const char *, QVariant>> steps = {{"Caption", QStringLiteral("Hi")},
                                                        {"FontSize", 12.0f},
                                                        {"FontName", QStringLiteral("DejaVu Sans")},
                                                        {"FontBold", true},
                                                        {"FontUnderline", false},
                                                        {"FontItalic", false},
                                                        {"ForeColor", 0x00FF00},
                                                        {"Height", 0.5},
                                                        {"Width", 1.0},
                                                        {"Angle", 0.0f},
                                                        {"PrintWidth", 1.0},
                                                        {"PrintHeight", 0.5},
                                                        {"PrintTop", 0.2},
                                                        {"PrintLeft", 1.0},
                                                        {"PrintMode", 1}};
    for (const auto &[name, value] : steps) {
      QVERIFY2(t.setProperty(name, value), name);
      QCOMPARE(t.property(name), value);
    }
    QCOMPARE(t.font().family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(t.font().bold());
  }

  void roTextPrintsCentredInItsBox_data() {
    QTest::addColumn<float>("angle");
    QTest::newRow("flat") << 0.0f;
    QTest::newRow("upright") << 90.0f;
  }
  void roTextPrintsCentredInItsBox() {
    QFETCH(float, angle);
    RoText t;
    t.setCaption(QStringLiteral("Label"));
    t.setFontName(QStringLiteral("DejaVu Sans"));
    t.setFontSize(10);
    t.setForeColor(0x00FF00);
    t.setAngle(angle);
    t.setPrintWidth(1);
    t.setPrintHeight(1);
    t.refresh();
    t.setPrintTop(0.2);
    t.setPrintLeft(1);
    t.setPrintMode(1);
    QImage page = blankImage(900, 600, 300);  // 3 x 2 inches at 300 dpi
    {
      // The page can be drawn on during setPrinterHDC() alone, because the painter ends with this
      // block; it must end before the image is read.
      QPainter p(&page);
      t.setPrinterHDC(&p);
    }
    // The box is one inch square, its corner at (1, 0.2) inches: (300, 60) to (600, 360) pixels.
    const QRect r = ink(page);
    QVERIFY(QRect(300, 60, 300, 300).contains(r));
    // The middle of the box is 300 + 150 = 450 across and 60 + 150 = 210 down; three pixels are a
    // hundredth of an inch.
    QVERIFY(std::abs(r.center().x() - 450) <= 3);
    QVERIFY(std::abs(r.center().y() - 210) <= 3);
    QVERIFY(angle == 0 ? r.width() > r.height() * 2 : r.height() > r.width() * 2);
    // The centre can fall between letters, where white has equal green and red, hence at least and
    // not more.
    QCOMPARE(qGreen(page.pixel(r.center())) >= qRed(page.pixel(r.center())), true);
  }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
