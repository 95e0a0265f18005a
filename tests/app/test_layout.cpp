// Label stock and page layout, the label-type list and the grid dots.
#include "app_fixture.h"

#include "app/label_stock.h"
#include "app/page_surface.h"
#include "platform/forms/frames.h"
#include "shared/numtext.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest>

// Runs the program through AppFixture and checks how label stock, margins and page codes become
// the label list in List3, the drawn surface Picture1 and the captions. A test first writes the
// stock and the settings, then calls start(), because start-up reads them and does the first
// layout; later steps change design or print fields directly and call a handler to lay out again.
// Functions ending in _data fill the table from which Qt Test runs the function of the same name
// once per row. Tests share no state, since each builds its own AppFixture. Sizes mix inches,
// twips (1440 per inch) and pixels (96 per inch, so 15 twips each).
class TestLayout : public QObject {
  Q_OBJECT
 private slots:
  void worked5160();
  void marginAndGapByWidth_data();
  void marginAndGapByWidth();
  void pageCodes_data();
  void pageCodes();
  void bottomMarginEqualsTopMargin_data();
  void bottomMarginEqualsTopMargin();
  void degenerateLabelDoesNotHang();
  void badPageCodeStillLaysOut();
  void templateViewSizes();
  void labelLayoutIgnoresPageType();
  void labelTypeSelection_data();
  void labelTypeSelection();
  void clickWhileLoadingDoesNothing();
  void gridDotsAt15TwipsPerPixel();
  void gridStepsThatWouldFreeze_data();
  void gridStepsThatWouldFreeze();
  void showGridCommand();
};

namespace {

// Builds the expected text with the program's own formatter, so rows that use it check which
// entries appear and which is selected. The layout of the text itself is pinned by the entries
// written out in full elsewhere.
QString entry(const char *model, const char *desc, double h, double w) {
  return label_stock_entry(QString::fromLatin1(model), QString::fromLatin1(desc), h, w);
}

// Starts the program on a catalogue holding this one stock, laid out on page code `page`.
void startWith(AppFixture &app, const QString &model, double h, double w, const QString &page = QStringLiteral("1")) {
  // A stock row is model, description, height, width: height comes before width, the reverse of
  // the usual reading of a size.
  app.setLabelStock({{model, QStringLiteral("Test stock"), h, w}});
  // QString::replace changes nothing when the search text is absent, so these lines depend on
  // fullIni() containing exactly labeltype=5160 and pagesize=1.
  app.env.writeIni(app.fullIni()
                       .replace(QStringLiteral("labeltype=5160"), QStringLiteral("labeltype=") + model)
                       .replace(QStringLiteral("pagesize=1"), QStringLiteral("pagesize=") + page));
  QVERIFY(app.start());
}

}  // namespace

void TestLayout::worked5160() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  QCOMPARE(w.labeltype->currentText(), QStringLiteral("5160 Address Labels       1.00 X  2.63"));
  QCOMPARE(w.labeltype->currentText().size(), 38);
  // Columns are one label width plus a .125 inch gap apart: .03125 + 2.63 + .125 = 2.78625, listed
  // as 2.7862. A field is seven characters wide, so larger numbers lose decimals, as 10.0625 does
  // in the last bottom.
  const QStringList lefts = {" .03125", " 2.7862", " 5.5412"};
  const QStringList rights = {" 2.6612", " 5.4162", " 8.1712"};
  const QStringList tops = {"  .0625", " 1.0625", " 2.0625", " 3.0625", " 4.0625",
                            " 5.0625", " 6.0625", " 7.0625", " 8.0625", " 9.0625"};
  const QStringList bottoms = {" 1.0625", " 2.0625", " 3.0625", " 4.0625", " 5.0625",
                               " 6.0625", " 7.0625", " 8.0625", " 9.0625", " 10.062"};
  QCOMPARE(w.List3->count(), 30);
  for (int n = 1; n <= 30; ++n) {
    // Labels are numbered down a column before moving right. Label 11 gives c = 1 and r = 0, so it
    // starts at 2.7862 across and .0625 down.
    const int c = (n - 1) / 10, r = (n - 1) % 10;
    const QString want = QString::number(n).rightJustified(7) + lefts[c] + tops[r] + rights[c] + bottoms[r];
    QCOMPARE(w.List3->item(n - 1)->text(), want);
  }
  QCOMPARE(w.VSElastic6->caption(), QStringLiteral("Number of Labels =  30"));
  QCOMPARE(w.VSElastic9->caption(), QStringLiteral("Label Type = 5160"));
  // The same margins in twips: .0625 * 1440 = 90 and .03125 * 1440 = 45.
  QCOMPARE(app.prog->design.top_margin, 90.0);
  QCOMPARE(app.prog->design.left_margin, 45.0);
  // Letter: the surface is 8.52 x 12.5 inches.
  QCOMPARE(w.Picture1->size(), QSize(qRound(8.52 * 96), qRound(12.5 * 96)));
  // The first label's outline is drawn: its top-left corner is black.
  QCOMPARE(w.Picture1->image().pixelColor(qRound(0.03125 * 96), qRound(0.0625 * 96)), QColor(Qt::black));
}

void TestLayout::marginAndGapByWidth_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<double>("leftTwips");
  QTest::addColumn<int>("labels");
  QTest::addColumn<QString>("secondColumnLeft");  // left field of the first label of column 2
  // The width of the label decides the left margin and the gap, and just the last two rows keep
  // the 45 twips of the setting.
  QTest::newRow("8.5") << 8.5 << 11.0 << 0.0 << 1 << "";
  QTest::newRow("6: 8/W inches, no gap") << 6.0 << 2.0 << 11520 / 6.0 << 5 << "";
  // Five 2-inch labels would fit down the page, yet this width is expected to list one.
  QTest::newRow("8: first label only") << 8.0 << 2.0 << 1440.0 << 1 << "";
  QTest::newRow("5") << 5.0 << 3.5 << 2160.0 << 3 << "";
  QTest::newRow("4.25: two columns, no gap") << 4.25 << 5.5 << 0.0 << 2 * 1 << "   4.25";
  QTest::newRow("3.5") << 3.5 << 2.0 << 720.0 << 10 << "  4.125";
  QTest::newRow("3.38") << 3.38 << 2.33 << 892.0 << 8 << " 4.1244";
  // 1353 twips is .93958 inch, and .93958 + 3.06 + .125 = 4.12458. The expected 4.1245 shows that
  // the field is cut off, not rounded.
  QTest::newRow("3.06") << 3.06 << 1.83 << 1353.0 << 10 << " 4.1245";
  QTest::newRow("3") << 3.0 << 1.5 << 1440.0 << 14 << "  4.125";
  QTest::newRow("2.83") << 2.83 << 1.66 << 1684.0 << 12 << " 4.1244";
  QTest::newRow("2.75: setting, no gap") << 2.75 << 2.75 << 45.0 << 9 << " 2.7812";
  QTest::newRow("4: setting, gap") << 4.0 << 1.0 << 45.0 << 20 << " 4.1562";
}

void TestLayout::marginAndGapByWidth() {
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(double, leftTwips);
  QFETCH(int, labels);
  QFETCH(QString, secondColumnLeft);
  AppFixture app;
  startWith(app, QStringLiteral("7777"), height, width);
  QCOMPARE(app.prog->design.left_margin, leftTwips);
  QCOMPARE(app.main().List3->count(), labels);
  // Repeats the column count independently of the program, with the .0625 top margin kept free at
  // both ends: for height 1.5, 10.875 / 1.5 = 7.25 gives 7. The small addend keeps a quotient that
  // should be whole from dropping to the number below.
  const int perColumn = int((11 - 0.0625 - 0.0625) / height + 1e-9);
  if (!secondColumnLeft.isEmpty()) {
    // Must come before the item() call, which returns null past the end of the list. Index
    // perColumn, counted from 0, is the first label of the second column, and mid(7, 7) skips the
    // label number to reach the left edge.
    QVERIFY(labels > perColumn);
    QCOMPARE(app.main().List3->item(perColumn)->text().mid(7, 7), secondColumnLeft);
  }
}

void TestLayout::pageCodes_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QSize>("surface");  // pixels at 96 dpi
  QTest::addColumn<int>("labels");
  QTest::addColumn<int>("boxes");
  const QSize letter(qRound(8.52 * 96), 1200);
  QTest::newRow("Letter") << "1" << letter << 30 << 0;
  // The surface is 14 inches high, 14 * 96 = 1344, which makes room for 13 labels in each of three
  // columns.
  QTest::newRow("Legal") << "2" << QSize(qRound(8.52 * 96), 1344) << 39 << 0;
  // The surface is 7.25 inches wide. The third column would end at 8.1712, so two columns of 10
  // remain.
  QTest::newRow("Executive") << "3" << QSize(696, 1008) << 20 << 0;
  // At start-up there is no earlier surface to keep: reported, and Letter for this run.
  QTest::newRow("code 4") << "4" << letter << 30 << 1;
  // Too large for the 16-bit page_size, whose maximum is 32767.
  QTest::newRow("overflowing code") << "70000" << letter << 30 << 1;
}

void TestLayout::pageCodes() {
  QFETCH(QString, code);
  QFETCH(QSize, surface);
  QFETCH(int, labels);
  QFETCH(int, boxes);
  // Set before the program starts, so that warnings from the drawing done during start-up fail the
  // test too.
  QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter")));  // drawing on a surface with no image
  AppFixture app;
  startWith(app, QStringLiteral("5160"), 1.0, 2.63, code);
  QCOMPARE(app.ui.boxes.size(), boxes);
  // The space after the code makes the whole number match, so a message naming a longer code that
  // begins with the same digits would not pass.
  if (boxes) QVERIFY(app.ui.boxes[0].text.contains(QStringLiteral("\rpagesize=") + code + QLatin1Char(' ')));
  QCOMPARE(app.main().Picture1->size(), surface);
  QCOMPARE(app.main().List3->count(), labels);
  // The outlines are drawn: the first label's top-left corner is black.
  const QImage &img = app.main().Picture1->image();
  QCOMPARE(img.size(), surface);
  QCOMPARE(img.pixelColor(qRound(0.03125 * 96), qRound(0.0625 * 96)), QColor(Qt::black));
}

void TestLayout::bottomMarginEqualsTopMargin_data() {
  QTest::addColumn<QString>("topMargin");
  QTest::addColumn<double>("height");
  QTest::addColumn<int>("perColumn");
  // A column ends where the next label would come closer than the top margin to 11 inches.
  QTest::newRow("no margin: down to 11") << "0" << 1.0 << 11;
  // .5 + 10 * 1 = 10.5 leaves .5 inch, and a remainder equal to the margin is still accepted.
  QTest::newRow("exactly the margin left") << ".5" << 1.0 << 10;
  // Nine labels end at 9.75. A tenth would end at 10.75 and leave .25 inch, less than the margin.
  QTest::newRow(".75 leaves room for 9") << ".75" << 1.0 << 9;
  QTest::newRow("tall labels") << ".25" << 2.5 << 4;
  QTest::newRow("tall labels, wide margin") << "1" << 2.5 << 3;
  // The first label of a column is placed even though it runs off the page; otherwise the column
  // would be empty.
  QTest::newRow("a label taller than the page") << ".5" << 12.0 << 1;
}

void TestLayout::bottomMarginEqualsTopMargin() {
  QFETCH(QString, topMargin);
  QFETCH(double, height);
  QFETCH(int, perColumn);
  AppFixture app;
  app.setLabelStock({{QStringLiteral("7777"), QStringLiteral("Test stock"), height, 4.0}});
  app.env.writeIni(app.fullIni()
                       .replace(QStringLiteral("labeltype=5160"), QStringLiteral("labeltype=7777"))
                       .replace(QStringLiteral("topmargin=.0625"), QStringLiteral("topmargin=") + topMargin));
  QVERIFY(app.start());
  QCOMPARE(app.ui.boxes.size(), 0);
  const QListWidget &list = *app.main().List3;
  // Reads one number from a list line. Labels count from 1, fields from 0: number, left, top,
  // right, bottom, seven characters each.
  const auto field = [&list](int label, int f) { return val(list.item(label - 1)->text().mid(7 * f, 7)); };
  // Two columns of 4-inch labels: each starts at the top margin.
  QCOMPARE(list.count(), 2 * perColumn);
  const double tm = val(topMargin);
  QCOMPARE(field(1, 2), tm);
  QCOMPARE(field(perColumn + 1, 2), tm);
  QCOMPARE(list.item(perColumn)->text().mid(7, 7), QStringLiteral(" 4.1562"));  // .03125 + 4 + .125
  QCOMPARE(field(perColumn, 4), tm + perColumn * height);
}

void TestLayout::degenerateLabelDoesNotHang() {
  // With height 0 or below, stepping down by the label height never reaches the foot of the page,
  // so the layout has to give up before it places anything.
  for (double h : {0.0, -1.0}) {
    AppFixture app;
    startWith(app, QStringLiteral("0000"), h, 2.63);
    QCOMPARE(app.main().List3->count(), 0);
    QCOMPARE(app.main().VSElastic6->caption(), QStringLiteral("Number of Labels =  0"));
  }
  // Text typed into the list with no numbers in it lays out nothing, and the window works on.
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  app.main().labeltype->setEditText(QStringLiteral("junk"));
  // 13 is the carriage return that the Enter key sends.
  app.main().labeltype_KeyPress(13);
  QCOMPARE(app.main().List3->count(), 0);
  // Choosing a real entry again shows that the empty layout left nothing behind that blocks the
  // next one.
  app.main().labeltype->setEditText(app.main().labeltype->itemText(0));
  app.main().labeltype_Click();
  QCOMPARE(app.main().List3->count(), 30);
}

void TestLayout::badPageCodeStillLaysOut() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  // Changed after start-up, so the error arises in a later layout. 40000 exceeds 32767, and error
  // 6 is the overflow. The 20 labels below show that the layout carries on after the message.
  app.prog->design.def_pagesize = QStringLiteral("40000");
  app.main().labeltype->setEditText(app.main().labeltype->itemText(1));  // 5161: 20 labels
  app.main().labeltype_Click();
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY(app.ui.boxes[0].text.startsWith(QLatin1String("Error Number=6\r\n")));
  QVERIFY(app.ui.boxes[0].text.contains(QLatin1String("error in setup_screen")));
  QCOMPARE(app.prog->design.page_size, int16_t(1));
  QCOMPARE(app.main().List3->count(), 20);
  QCOMPARE(app.main().VSElastic9->caption(), QStringLiteral("Label Type = 5161"));

  // Code 4 after start-up keeps the surface as it is and lays out a single label.
  app.prog->design.def_pagesize = QStringLiteral("4");
  app.main().labeltype_Click();
  // Boxes accumulate over the run, so a count still at 1 means code 4 added no message here,
  // unlike the same code at start-up.
  QCOMPARE(app.ui.boxes.size(), 1);
  QCOMPARE(app.main().Picture1->size(), QSize(qRound(8.52 * 96), 1200));
  QCOMPARE(app.main().List3->count(), 1);
}

void TestLayout::templateViewSizes() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  // Copied before setup_screen() runs, so the comparison at the end can show that resizing the
  // view leaves the list untouched.
  const QStringList before = [&] {
    QStringList l;
    for (int i = 0; i < w.List3->count(); ++i) l << w.List3->item(i)->text();
    return l;
  }();
  app.prog->print.cur_page_type = 2;
  w.setup_screen();
  // (H + 2 tm + 0.1) and (W + 2 lm + 0.1) inches.
  QCOMPARE(w.Picture1->size(), QSize(qRound((2.63 + 2 * .03125 + .1) * 96), qRound((1 + 2 * .0625 + .1) * 96)));
  QCOMPARE(w.MhMDI1->size(), QSize(qRound((2.63 + 2 * .03125 + .3) * 96), qRound((1 + 6 * .0625) * 96)));
  QCOMPARE(w.VSElastic6->caption(), QStringLiteral("Number of Labels =  30"));
  QStringList after;
  for (int i = 0; i < w.List3->count(); ++i) after << w.List3->item(i)->text();
  QCOMPARE(after, before);
}

void TestLayout::labelLayoutIgnoresPageType() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  app.prog->print.cur_page_type = 2;
  app.prog->design.page_size = 2;  // as the page-size dialog would set it: Legal
  // Sets the hourglass first, so that the final check proves the layout call itself restores the
  // normal pointer.
  app.ui.setMousePointer(platform::PointerHourglass);
  app.main().setup_label_layout();
  QCOMPARE(app.main().List3->count(), 39);
  QCOMPARE(app.main().Picture1->size(), QSize(qRound(8.52 * 96), 14 * 96));
  QCOMPARE(app.prog->design.page_size, int16_t(2));
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
}

void TestLayout::labelTypeSelection_data() {
  QTest::addColumn<QList<QVariantList>>("rows");
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QString>("selected");
  const QVariant null;
  // Setting 5160 selects 51600 over the earlier exact 5160, so a model that merely begins with the
  // setting counts as a match.
  QTest::newRow("last match wins")
      << QList<QVariantList>{{"5160", "First", 1.0, 2.63}, {"5161", "Other", 1.0, 4.0}, {"51600", "Second", 1.0, 2.63}}
      << "5160"
      << QStringList{entry("5160", "First", 1, 2.63), entry("5161", "Other", 1, 4), entry("51600", "Second", 1, 2.63)}
      << entry("51600", "Second", 1, 2.63);
  QTest::newRow("no match takes the first")
      << QList<QVariantList>{{"5161", "Other", 1.0, 4.0}, {"5162", "More", 1.33, 4.0}} << "9999"
      << QStringList{entry("5161", "Other", 1, 4), entry("5162", "More", 1.33, 4)} << entry("5161", "Other", 1, 4);
  // The row that matches the setting has a Null description and is dropped, so the selection falls
  // back to the first entry that is left.
  QTest::newRow("a Null field gives no entry")
      << QList<QVariantList>{{"5160", null, 1.0, 2.63},
                             {null, "X", 1.0, 2.0},
                             {"5163", "Ship", null, 4.0},
                             {"5164", "Ship", 3.33, null},
                             {"5165", "Sheet", 11.0, 8.5}}
      << "5160" << QStringList{entry("5165", "Sheet", 11, 8.5)} << entry("5165", "Sheet", 11, 8.5);
  // The description loses its outer spaces and is cut to 20 characters, and the width 100.5 keeps
  // one decimal to stay within five. The line is 38 characters long, like the 5160 entry.
  QTest::newRow("six-character model shows five")
      << QList<QVariantList>{{"123456", " A very long description indeed ", 1.0, 100.5}} << "1234"
      << QStringList{"12345A very long descript 1.00 X 100.5"} << "12345A very long descript 1.00 X 100.5";
}

void TestLayout::labelTypeSelection() {
  QFETCH(QList<QVariantList>, rows);
  QFETCH(QString, setting);
  QFETCH(QStringList, entries);
  QFETCH(QString, selected);
  AppFixture app;
  app.setLabelStock(rows);
  app.env.writeIni(app.fullIni().replace(QStringLiteral("labeltype=5160"), QStringLiteral("labeltype=") + setting));
  QVERIFY(app.start());
  QStringList got;
  for (int i = 0; i < app.main().labeltype->count(); ++i) got << app.main().labeltype->itemText(i);
  QCOMPARE(got, entries);
  QCOMPARE(app.main().labeltype->currentText(), selected);
}

void TestLayout::clickWhileLoadingDoesNothing() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  w.labeltype->setEditText(w.labeltype->itemText(1));  // 5161: 20 labels
  app.prog->design.labeltypes_loading = true;
  w.labeltype_Click();
  QCOMPARE(w.List3->count(), 30);
  app.prog->design.labeltypes_loading = false;
  // The same text is clicked again with the flag cleared. The change to 20 labels shows that the
  // flag alone held back the first click.
  w.labeltype_Click();
  QCOMPARE(w.List3->count(), 20);
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
}

void TestLayout::gridDotsAt15TwipsPerPixel() {
  AppFixture app;
  app.env.writeIni(app.fullIni().replace(QStringLiteral("displaygrid=False"), QStringLiteral("displaygrid=True")));
  QVERIFY(app.start());
  const QImage &img = app.main().Picture1->image();
  const QColor dot(128, 0, 128);
  // Step 120 twips = 8 pixels: columns 1, 9, 17, ...; rows 0, 8, 16, ...
  QCOMPARE(img.pixelColor(1, 0), dot);
  QCOMPARE(img.pixelColor(9, 8), dot);
  QCOMPARE(img.pixelColor(17, 160), dot);  // a band boundary: 20 steps down
  QCOMPARE(img.pixelColor(1 + 8 * 40, 8 * 50), dot);
  // Dots start at column 1, not 0, and are a single pixel: the neighbours to the right and below
  // stay clear, as does the middle of a grid cell.
  QVERIFY(img.pixelColor(0, 0) != dot);
  QVERIFY(img.pixelColor(2, 0) != dot);
  QVERIFY(img.pixelColor(1, 1) != dot);
  QVERIFY(img.pixelColor(5, 4) != dot);
}

void TestLayout::gridStepsThatWouldFreeze_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<int>("dotsInFirstRow");  // of the first 40 pixels of row 0
  QTest::newRow("0: no dots") << 0 << 0;
  // 15 steps fall within one pixel, so each pixel from column 1 to 39 is coloured, and column 0
  // stays clear.
  QTest::newRow("1 twip: at most one per pixel") << 1 << 39;
  QTest::newRow("negative: no dots") << -120 << 0;
}

void TestLayout::gridStepsThatWouldFreeze() {
  QFETCH(int, step);
  QFETCH(int, dotsInFirstRow);
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  // The settings file cannot give these steps (start-up replaces them), so set them here.
  app.prog->design.grid_x = app.prog->design.grid_y = int16_t(step);
  app.main().show_grid();
  const QImage &img = app.main().Picture1->image();
  int dots = 0;
  for (int x = 0; x < 40; ++x) dots += img.pixelColor(x, 0) == QColor(128, 0, 128);
  QCOMPARE(dots, dotsInFirstRow);
}

void TestLayout::showGridCommand() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  QAction *item = w.menuItem(QStringLiteral("mnushowgrid"));
  const QColor dot(128, 0, 128);
  // The item is already checked after start-up, so the three clicks below hide, show and hide the
  // grid.
  QVERIFY(item->isChecked());
  w.mnushowgrid_Click();  // checked: hide the grid, lay the page out again
  QVERIFY(!item->isChecked());
  QVERIFY(!app.prog->design.grid_visible);
  QVERIFY(w.Picture1->image().pixelColor(9, 8) != dot);
  w.mnushowgrid_Click();
  QVERIFY(item->isChecked());
  QCOMPARE(w.Picture1->image().pixelColor(9, 8), dot);
  w.mnushowgrid_Click();
  QVERIFY(w.Picture1->image().pixelColor(9, 8) != dot);
  // Pixel (3, 6) is the corner of the first label. It is still black, so hiding the grid redrew
  // the outlines and did not just blank the surface.
  QCOMPARE(w.Picture1->image().pixelColor(qRound(0.03125 * 96), qRound(0.0625 * 96)), QColor(Qt::black));
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
}

// Supplies main() with a Qt application object, which the windows need. The .moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLayout)
#include "test_layout.moc"
