// Saving and opening pages as a user does it: the real main window, the Save To Database and
// Page Lookup dialogs answered through the ui double, the stored rows read back with SQL.
#include "storage_fixture.h"

#include "app/page_surface.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "storage/frmbarlookup.h"
#include "storage/frmsave.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Exercises saving and opening against a database that each row gets afresh with its StorageApp.
// Expected values come from three sources: the SQL rows, the print and design globals, and the
// objects on screen after an open. Two index rules recur in the checks: barcodes, texts, pictures
// and shapes start at index 2 on a cleared page, while line indices go on from the last one used
// in the program.
class TestStorage : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void roundTrip_data();
  void roundTrip();
  void numbersAsNumberText();
  void resaveReplaces();
  void saveAsKeepsTheFirstPage();
  void saveCancelled();
  void nameTest_data();
  void nameTest();
  void search_data();
  void search();
  void duplicateNamesOpenThePickedEntry();
  void saveDialogKeyboard();
  void descriptionLimit_data();
  void descriptionLimit();
  void lookupKeyboard();
  void failedSaveKeepsTheOldPage_data();
  void failedSaveKeepsTheOldPage();
  void openOfAGonePageKeepsThePage();
  void openWithAFailingQueryKeepsThePage();
  void damagedOpenAsksBeforeReplacing();
  void missingPictureKeepsItsPlace();
  void tenInchLabelAndStockGone();
  void typedLabelTypeFitsItsColumn();
  void nullTextFields();
  void databaseWithoutItalic();
  void inputRefusedDuringSave();
  void inputRefusedDuringOpen();
  void keptAcrossAQuit();

 private:
  std::unique_ptr<StorageApp> app;
  wysiwyg &w() { return app->w(); }
  const print_globals &pg() { return app->prog->print; }
  // A label page row written straight into the database, as another program would; its id.
  QString storedPage(const QString &name) {
    app->db()->execute(QStringLiteral("INSERT INTO save_page (page_type, name, label_type) VALUES (1, ?, ?)"),
                       {name, w().labeltype->currentText()});
    // The ids grow, so the largest one belongs to the row just inserted.
    return app->value(QStringLiteral("SELECT max(id) AS v FROM save_page")).toString();
  }
};

void TestStorage::init() {
  app = std::make_unique<StorageApp>();
  QVERIFY(app->startUp());
}

void TestStorage::cleanup() { app.reset(); }

namespace {

// Goes through the window's own accessors rather than QWidget::geometry, so the numbers are in the
// inches that the tables store.
QRectF geometry(const wysiwyg &w, const QWidget &o) {
  return QRectF(w.objLeft(o), w.objTop(o), w.objWidth(o), w.objHeight(o));
}

// Types `text` as the keyboard gives it, letters beyond ASCII too.
void typeText(QWidget *w, const QString &text) {
  // QTest::keyClicks turns each character into Latin-1, which would lose Cyrillic. Here each
  // character travels as the text of the key event, with no real key code, so the edit field
  // inserts it as it is.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Allows for the last binary digits lost on the way through widget units and stored columns. A
// difference such as 0.0625 against 0.0626 is far beyond the limit and still fails.
bool sameNumber(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The geometry columns of each kind's table, in left, top, width, height order.
QStringList geometryColumns(const QString &kind) {
  if (kind == QLatin1String("picture")) return {"PICTURE_LEFT", "PICTURE_TOP", "PICTURE_WIDTH", "PICTURE_HEIGHT"};
  return {"left", "top", "width", "height"};
}

}  // namespace

// Each row gives an object kind, the properties to set before the save and the column values to
// find after it. Properties that a row leaves out keep what the tool gave them and are not
// compared, apart from the geometry of widgets, which is always measured.
void TestStorage::roundTrip_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QVariantMap>("props");  // properties; left, top, width, height in inches
  QTest::addColumn<QVariantMap>("row");    // the stored values
  QTest::newRow("code 3 of 9") << "barcode" << QVariantMap{{"BarCodeType", 0}, {"Ratio", 2},
                                                           {"Rotation", 0},    {"ScaleNarrowBarWidth", 15.0},
                                                           {"Text", "ABC123"}, {"Tag", "3"},
                                                           {"left", 0.5},      {"top", 1.25},
                                                           {"height", 0.5}}
                               << QVariantMap{{"barcodetype", 0}, {"density", 2},     {"rotation", 0},
                                              {"nwidth", 15},     {"DATA", "ABC123"}, {"tag", "3"}};
  QTest::newRow("code 128 B rotated, merge field")
      << "barcode"
      << QVariantMap{{"BarCodeType", 13},  {"Ratio", 0},       {"Rotation", 1}, {"ScaleNarrowBarWidth", 20.0},
                     {"Text", "Hello-42"}, {"Tag", "1PARTNO"}, {"left", 2.125}, {"top", 0.0625},
                     {"width", 0.4}}
      << QVariantMap{{"barcodetype", 13}, {"density", 0},       {"rotation", 1},
                     {"nwidth", 20},      {"DATA", "Hello-42"}, {"tag", "1PARTNO"}};
  QTest::newRow("interleaved 2 of 5, ratio 1, upside down")
      << "barcode" << QVariantMap{{"BarCodeType", 2}, {"Ratio", 1},  {"Rotation", 2}, {"Text", "123456"},
                                  {"Tag", "2SERIAL"}, {"left", 3.0}, {"top", 4.5},    {"height", 1.0}}
      << QVariantMap{{"barcodetype", 2}, {"density", 1}, {"rotation", 2}, {"DATA", "123456"}, {"tag", "2SERIAL"}};
  // A colour keeps red in its low byte, so 0x0000FF is red and is stored as 255. The flags for
  // bold, italic and underline are stored as -1 for true and 0 for false.
  QTest::newRow("text bold italic underlined red rotated")
      << "text"
      << QVariantMap{{"Caption", "Hello"},
                     {"FontName", "DejaVu Sans"},
                     {"FontSize", 12.0},
                     {"FontBold", true},
                     {"FontItalic", true},
                     {"FontUnderline", true},
                     {"ForeColor", 0x0000FF},
                     {"Angle", 90.0},
                     {"AlignmentH", 2},
                     {"AlignmentV", 0},
                     {"Tag", "1NAME"},
                     {"left", 1.0},
                     {"top", 2.0},
                     {"width", 1.5},
                     {"height", 0.4}}
      << QVariantMap{
             {"text_data", "Hello"}, {"fontname", "DejaVu Sans"}, {"fontsize", 12}, {"fontatt", -1}, {"fontitalic", -1},
             {"fontunderline", -1},  {"forecolor", 255},          {"angle", 90},    {"alignh", 2},   {"alignv", 0},
             {"tag", "1NAME"}};
  QTest::newRow("text plain green centred")
      << "text" << QVariantMap{{"Caption", "x y"},      {"FontName", "arial"}, {"FontSize", 7.5},
                               {"FontBold", false},     {"FontItalic", false}, {"FontUnderline", false},
                               {"ForeColor", 0x00FF00}, {"Angle", 0.0},        {"AlignmentH", 1},
                               {"AlignmentV", 2},       {"Tag", "3"},          {"left", 0.03125},
                               {"top", 0.0625}}
      << QVariantMap{{"text_data", "x y"}, {"fontname", "arial"}, {"fontsize", 7.5}, {"fontatt", 0}, {"fontitalic", 0},
                     {"fontunderline", 0}, {"forecolor", 0xFF00}, {"angle", 0},      {"alignh", 1},  {"alignv", 2}};
  // Bold and italic sit in separate columns, fontatt and fontitalic. This row sets only one of
  // them, so a mix-up of the two would show as 0 and -1 exchanged.
  QTest::newRow("text italic, not bold") << "text"
                                         << QVariantMap{{"Caption", "slanted"},
                                                        {"FontBold", false},
                                                        {"FontItalic", true}}
                                         << QVariantMap{{"text_data", "slanted"}, {"fontatt", 0}, {"fontitalic", -1}};
  // The row map is empty here because the file path is known only once the test has written the
  // picture; roundTrip adds FILE_NAME itself.
  QTest::newRow("picture") << "picture" << QVariantMap{{"left", 1.5}, {"top", 0.25}, {"width", 0.8}, {"height", 0.6}}
                           << QVariantMap{};
  QTest::newRow("line") << "line"
                        << QVariantMap{{"X1", 0.5}, {"Y1", 0.75}, {"X2", 2.25}, {"Y2", 1.125}, {"BorderWidth", 4}}
                        << QVariantMap{{"x1", 0.5}, {"y1", 0.75}, {"x2", 2.25}, {"y2", 1.125}, {"width", 4}};
  QTest::newRow("oval filled blue") << "shape" << QVariantMap{{"Shape", 2},
                                                              {"FillStyle", 0},
                                                              {"FillColor", 0xFF0000},
                                                              {"BorderColor", 0xFF0000},
                                                              {"BorderWidth", 3},
                                                              {"left", 0.5},
                                                              {"top", 0.5},
                                                              {"width", 1.25},
                                                              {"height", 0.75}}
                                    << QVariantMap{{"type", 2}, {"filled", 0}, {"color", 0xFF0000}, {"borderwidth", 3}};
  // The stored colour is the fill colour. For white, 0xFFFFFF, the open has to bring back a border
  // of 0, whereas the blue oval above gets 0xFF0000 for both, so the border cannot simply copy the
  // stored value.
  QTest::newRow("white rounded square, not filled")
      << "shape"
      << QVariantMap{{"Shape", 5},  {"FillStyle", 1}, {"FillColor", 0xFFFFFF}, {"BorderColor", 0}, {"BorderWidth", 1},
                     {"left", 4.0}, {"top", 9.0},     {"width", 0.5},          {"height", 0.5}}
      << QVariantMap{{"type", 5}, {"filled", 1}, {"color", 0xFFFFFF}, {"borderwidth", 1}};
}

// Places one object with its tool, overwrites its properties, saves, and checks the stored row. It
// then clears the page, draws something else, opens the page by part of its name and compares the
// object with what was saved. A last save shows that the page is replaced and not added.
void TestStorage::roundTrip() {
  QFETCH(QString, kind);
  QFETCH(QVariantMap, props);
  QFETCH(QVariantMap, row);

  QWidget *object = nullptr;
  LineObject *line = nullptr;
  ShapeObject *shape = nullptr;
  // Right as it stands for barcodes and texts, giving save_barcode and save_text; the other kinds
  // put in their own table or page column.
  QString table = QStringLiteral("save_") + kind, pageColumn = QStringLiteral("pageid");
  if (kind == QLatin1String("barcode")) {
    object = &app->addBarcode(QStringLiteral("A"), 0);
  } else if (kind == QLatin1String("text")) {
    object = &app->addText(QStringLiteral("t"));
  } else if (kind == QLatin1String("picture")) {
    const QString path = app->writePicture(QStringLiteral("p.bmp"), QSize(40, 30), Qt::red);
    object = &app->addPicture(path);
    row[QStringLiteral("FILE_NAME")] = path;
    table = QStringLiteral("PICTURE_DATA");
    pageColumn = QStringLiteral("PAGE_ID");
  } else if (kind == QLatin1String("line")) {
    line = &app->addLine();
    table = QStringLiteral("save_lines");
    pageColumn = QStringLiteral("pid");
  } else {
    shape = &app->addShape();
    table = QStringLiteral("save_shapes");
  }
  const QStringList geometryKeys = {"left", "top", "width", "height"};
  if (object) {
    // Barcodes, texts and pictures are widgets with Qt properties. setProperty returns true only
    // for a declared property, so a misspelt name in the data fails here and does not pass as a
    // dynamic property.
    for (auto it = props.cbegin(); it != props.cend(); ++it)
      if (!geometryKeys.contains(it.key())) QVERIFY(object->setProperty(it.key().toLatin1(), it.value()));
    if (props.contains("height")) w().setObjHeight(*object, props["height"].toDouble());
    if (props.contains("width")) w().setObjWidth(*object, props["width"].toDouble());
    if (props.contains("left")) w().setObjLeft(*object, props["left"].toDouble());
    if (props.contains("top")) w().setObjTop(*object, props["top"].toDouble());
  } else if (line) {
    line->X1 = props["X1"].toDouble();
    line->Y1 = props["Y1"].toDouble();
    line->X2 = props["X2"].toDouble();
    line->Y2 = props["Y2"].toDouble();
    line->BorderWidth = static_cast<int16_t>(props["BorderWidth"].toInt());
  } else {
    shape->style.Shape = static_cast<int16_t>(props["Shape"].toInt());
    shape->style.FillStyle = static_cast<int16_t>(props["FillStyle"].toInt());
    shape->style.FillColor = props["FillColor"].toInt();
    shape->style.BorderColor = props["BorderColor"].toInt();
    shape->style.BorderWidth = static_cast<int16_t>(props["BorderWidth"].toInt());
    shape->Left = props["left"].toDouble();
    shape->Top = props["top"].toDouble();
    shape->Width = props["width"].toDouble();
    shape->Height = props["height"].toDouble();
  }
  // Measured from the widget and not taken from props, since a row may leave a part out: the first
  // one sets left, top and height but no width. The widget's own width is then what must be stored
  // and come back.
  const QRectF before = object ? geometry(w(), *object) : QRectF();
  const QVariantMap saved = object ? QVariantMap() : props;

  app->saveAs(QStringLiteral("round trip"), QStringLiteral("every property"));
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  const QString id = pg().cur_page_id;
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM ") + table), 1);
  platform::Recordset rs =
      app->db()->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, pageColumn), {id});
  QCOMPARE(rs.recordCount(), 1);
  for (auto it = row.cbegin(); it != row.cend(); ++it) {
    const QVariant stored = rs.field(it.key());
    // Text has to match exactly. Other values are compared as numbers, because a column may hand
    // back 15 where the data says 15.0.
    if (it.value().typeId() == QMetaType::QString)
      QCOMPARE(stored.toString(), it.value().toString());
    else
      QVERIFY2(sameNumber(stored.toDouble(), it.value().toDouble()), qPrintable(it.key()));
  }
  if (object) {
    const QStringList cols = geometryColumns(kind);
    const double g[] = {before.left(), before.top(), before.width(), before.height()};
    for (int i = 0; i < 4; ++i) QVERIFY2(sameNumber(rs.field(cols[i]).toDouble(), g[i]), qPrintable(cols[i]));
  }
  if (kind == QLatin1String("barcode")) QCOMPARE(rs.field("id").toString(), id);

  // Another page in between, then the stored one opens with everything back.
  app->ui.answers << platform::mb::No;
  w().mnunew_Click();
  // The extra line makes sure the open has something to remove; the line branch below counts that
  // only one is left.
  app->addLine();
  app->open(QStringLiteral("round"));
  QCOMPARE(pg().cur_page_id, id);
  QCOMPARE(pg().page_name, QStringLiteral("round trip"));
  QCOMPARE(pg().page_desc, QStringLiteral("every property"));
  QCOMPARE(pg().page_new, int16_t(0));
  QVERIFY(!w().open_damaged);
  if (object) {
    QWidget *loaded = nullptr;
    // New set the counters back, so the opened object is at index 2, the first index in use.
    if (kind == QLatin1String("barcode")) loaded = &w().BarCode1[2];
    if (kind == QLatin1String("text")) loaded = &w().text1[2];
    if (kind == QLatin1String("picture")) {
      auto &pic = w().mhpicture1[2];
      QCOMPARE(pic.tag(), row["FILE_NAME"].toString());
      QVERIFY(pic.stretch());
      QCOMPARE(pic.picture().size(), QSize(40, 30));
      loaded = &pic;
    }
    QVERIFY(!loaded->isHidden());
    // Compared as text, since a property may come back in another numeric type than the one in the
    // data.
    for (auto it = props.cbegin(); it != props.cend(); ++it)
      if (!geometryKeys.contains(it.key()))
        QCOMPARE(loaded->property(it.key().toLatin1()).toString(), it.value().toString());
    const QRectF after = geometry(w(), *loaded);
    QVERIFY2(
        sameNumber(after.left(), before.left()) && sameNumber(after.top(), before.top()) &&
            sameNumber(after.width(), before.width()) && sameNumber(after.height(), before.height()),
        qPrintable(
            QStringLiteral("%1 %2 %3 %4").arg(after.left()).arg(after.top()).arg(after.width()).arg(after.height())));
  } else if (line) {
    // Line indices do not start again after New, so the opened line is found through last_line and
    // not at a fixed place.
    const LineObject &l = w().Line1[app->prog->design.last_line];
    QVERIFY(l.Visible);
    QCOMPARE(l.X1, saved["X1"].toDouble());
    QCOMPARE(l.Y1, saved["Y1"].toDouble());
    QCOMPARE(l.X2, saved["X2"].toDouble());
    QCOMPARE(l.Y2, saved["Y2"].toDouble());
    QCOMPARE(int(l.BorderWidth), saved["BorderWidth"].toInt());
    int shown = 0;
    w().Line1.forEach([&](int, const LineObject &x) { shown += x.Visible; });
    QCOMPARE(shown, 1);  // the line placed in between is gone
  } else {
    const ShapeObject &s = w().Shape1[2];
    QVERIFY(s.Visible);
    QCOMPARE(int(s.style.Shape), saved["Shape"].toInt());
    QCOMPARE(int(s.style.FillStyle), saved["FillStyle"].toInt());
    QCOMPARE(s.style.FillColor, saved["FillColor"].toInt());
    QCOMPARE(s.style.BorderColor, saved["BorderColor"].toInt());
    QCOMPARE(int(s.style.BorderWidth), saved["BorderWidth"].toInt());
    QCOMPARE(QRectF(s.Left, s.Top, s.Width, s.Height), QRectF(saved["left"].toDouble(), saved["top"].toDouble(),
                                                              saved["width"].toDouble(), saved["height"].toDouble()));
  }
  // A second Save replaces it without asking.
  const int dialogs = app->ui.modalsShown.count(QStringLiteral("frmSave"));
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), dialogs);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM ") + table), 1);
}

// In typed columns SQLite converts a bound value to suit the column and so hides how the program
// wrote it. The two tables are therefore made again, before anything is saved, and typeof() then
// tells text from numbers.
void TestStorage::numbersAsNumberText() {
  // Columns without a type keep exactly what was bound (pageid stays a number: the open selects by it).
  auto db = app->db();
  db->execute(QStringLiteral("DROP TABLE save_page"));
  db->execute(
      QStringLiteral("CREATE TABLE save_page (id INTEGER PRIMARY KEY AUTOINCREMENT, page_type, name, "
                     "description, hlsize, wlsize, tmargin, lmargin, label_type)"));
  db->execute(QStringLiteral("DROP TABLE save_barcode"));
  db->execute(
      QStringLiteral("CREATE TABLE save_barcode (id, \"top\", \"left\", height, width, nwidth, rotation, "
                     "density, barcodetype, pageid INTEGER, \"DATA\", tag)"));
  platform::BarCode &b = app->addBarcode(QStringLiteral("ABC"), 0);
  w().setObjLeft(b, 0.5);
  w().setObjTop(b, 1.25);
  app->addPicture(app->writePicture(QStringLiteral("n.bmp"), QSize(8, 8), Qt::blue));
  app->saveAs(QStringLiteral("numbers"));
  const QString id = pg().cur_page_id;
  platform::Recordset page =
      db->openRecordset(QStringLiteral("SELECT typeof(hlsize) AS t, hlsize, wlsize, tmargin, lmargin FROM save_page"));
  QCOMPARE(page.field("t").toString(), QStringLiteral("text"));
  // A number is written with a blank in the place of a plus sign, so 1 becomes " 1"; a fraction
  // drops its leading zero, so 0.5 becomes " .5" further down.
  QCOMPARE(page.field("hlsize").toString(), QStringLiteral(" 1"));  // 5160: 1 x 2.63
  QCOMPARE(page.field("wlsize").toString(), QStringLiteral(" 2.63"));
  QCOMPARE(page.field("tmargin").toString(), QStringLiteral(" 90"));  // .0625 inch in twips
  QVERIFY(page.field("lmargin").toString().startsWith(u' '));
  platform::Recordset bar = db->openRecordset(QStringLiteral(
      "SELECT typeof(\"left\") AS t, id, \"top\", \"left\", nwidth, rotation, density, barcodetype, pageid "
      "FROM save_barcode"));
  QCOMPARE(bar.field("t").toString(), QStringLiteral("text"));
  QCOMPARE(bar.field("left").toString(), QStringLiteral(" .5"));
  QCOMPARE(bar.field("top").toString(), QStringLiteral(" 1.25"));
  QCOMPARE(bar.field("nwidth").toString(), QStringLiteral(" 15"));
  QCOMPARE(bar.field("rotation").toString(), QStringLiteral(" 0"));
  QCOMPARE(bar.field("density").toString(), QStringLiteral(" 2"));
  QCOMPARE(bar.field("barcodetype").toString(), QStringLiteral(" 0"));
  QCOMPARE(bar.field("id").toString(), QLatin1Char(' ') + id);
  QCOMPARE(bar.field("pageid").toString(), id);  // a number column takes the number text
  // The page id of a picture is its digits, and pictures are found by that text only.
  platform::Recordset pic = db->openRecordset(QStringLiteral("SELECT typeof(PAGE_ID) AS t, PAGE_ID FROM PICTURE_DATA"));
  QCOMPARE(pic.field("t").toString(), QStringLiteral("text"));
  QCOMPARE(pic.field("PAGE_ID").toString(), id);
  // Equal to the page id as a number but not as text: for page 1 the stray row says 1.0.
  db->execute(QStringLiteral("INSERT INTO PICTURE_DATA VALUES (?, 1, 1, 1, 1, 'stray.bmp')"), {id + ".0"});
  app->open(QStringLiteral("numbers"));
  // Only the real picture was loaded: it took index 2 and moved the counter to 3. With the stray
  // row the counter would be 4.
  QCOMPARE(app->prog->design.next_picture, int16_t(3));
  QCOMPARE(w().objLeft(w().BarCode1[2]), 0.5);
  QCOMPARE(w().objTop(w().BarCode1[2]), 1.25);
}

// A re-save stores the page under a new id and removes the rows of the old one from the object
// tables. The page is changed in both directions in between, with a shape added and a text taken
// away, so leftovers and missing rows would both show.
void TestStorage::resaveReplaces() {
  app->addBarcode(QStringLiteral("ONE"), 0);
  app->addShape();
  app->addLine();
  app->addText(QStringLiteral("t"));
  app->saveAs(QStringLiteral("replace me"));
  const QString first = pg().cur_page_id;
  app->addShape();
  w().text1[2].hide();  // deleted: not stored again
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 1);
  QCOMPARE(app->ui.texts().count(QStringLiteral("Page Saved")), 2);
  const QString second = pg().cur_page_id;
  // Compared as numbers, because as text 10 would come before 9.
  QVERIFY(second.toLongLong() > first.toLongLong());
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  QCOMPARE(app->value(QStringLiteral("SELECT name AS v FROM save_page WHERE id = ?"), {second}).toString(),
           QStringLiteral("replace me"));
  // Each entry is a table with its page column, ready to be completed to a query such as SELECT *
  // FROM save_lines WHERE pid = ?.
  for (const char *t : {"save_barcode WHERE pageid", "save_text WHERE pageid", "save_lines WHERE pid",
                        "save_shapes WHERE pageid", "PICTURE_DATA WHERE PAGE_ID"})
    QCOMPARE(app->count(QStringLiteral("SELECT * FROM %1 = ?").arg(QLatin1String(t)), {first}), 0);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_shapes WHERE pageid = ?"), {second}), 2);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_barcode WHERE pageid = ?"), {second}), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_text")), 0);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_lines WHERE pid = ?"), {second}), 1);
}

// Save As gives the page on screen a new identity and leaves the stored first page untouched. From
// then on a plain Save belongs to the second page.
void TestStorage::saveAsKeepsTheFirstPage() {
  app->addBarcode(QStringLiteral("ONE"), 0);
  app->saveAs(QStringLiteral("first"));
  const QString first = pg().cur_page_id;
  app->addText(QStringLiteral("more"));
  app->answerSave(QStringLiteral("second"));
  w().menuItem(QStringLiteral("mnusaveas"))->trigger();
  const QString second = pg().cur_page_id;
  QVERIFY(second != first);
  // Save As is over once it has stored the page, so the flag is back at 0 and the next Save is a
  // plain one.
  QCOMPARE(pg().save_as, int16_t(0));
  QCOMPARE(pg().page_name, QStringLiteral("second"));
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_barcode WHERE pageid = ?"), {first}), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_text WHERE pageid = ?"), {first}), 0);
  // File > Save now replaces the second page and leaves the first.
  w().menuItem(QStringLiteral("mnusave"))->trigger();
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 2);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 2);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE id = ? AND name = 'first'"), {first}), 1);
  // The re-save gave the second page another id, so its old one is gone; the query after this uses
  // the current id.
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE id = ?"), {second}), 0);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_text WHERE pageid = ?"), {pg().cur_page_id}), 1);
}

// Leaving the dialog without Ok must change neither the database nor the page's identity. The
// Cancel button is tried on a page never saved, and Escape on a Save As of a stored page.
void TestStorage::saveCancelled() {
  app->addBarcode(QStringLiteral("ONE"), 0);
  app->ui.onModal(QStringLiteral("frmSave"),
                  [](QDialog &d) { QTest::mouseClick(static_cast<frmSave &>(d).cmdCancel, Qt::LeftButton); });
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 0);
  QCOMPARE(pg().page_new, int16_t(-1));
  QVERIFY(!app->ui.texts().contains(QStringLiteral("Page Saved")));
  app->saveAs(QStringLiteral("at last"));
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 2);
  // Save As, then Cancel: nothing deleted or written; Save then replaces without asking.
  const QStringList stored = app->dump();
  app->ui.onModal(QStringLiteral("frmSave"),
                  [](QDialog &d) { QTest::keyClick(static_cast<frmSave &>(d).txtname, Qt::Key_Escape); });
  w().mnusaveas_Click();
  QCOMPARE(pg().save_as, int16_t(0));
  QCOMPARE(app->dump(), stored);
  QCOMPARE(pg().page_name, QStringLiteral("at last"));
  w().mnusave_Click();
  // One dialog was cancelled, one saved the page and one was the Save As. A fourth would mean that
  // the cancelled Save As had left its mark on the plain Save.
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 3);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE name = 'at last'")), 1);
}

// A name is taken when a stored page of the same type has it, whatever the letter case and the
// blanks around it. The outcome is either the trimmed name as stored or an empty string for a
// refusal.
void TestStorage::nameTest_data() {
  QTest::addColumn<int>("storedType");  // a page "Labels" of this type is stored
  QTest::addColumn<int>("type");        // the current page type
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");  // empty: refused
  QTest::newRow("taken, same type") << 1 << 1 << "Labels"
                                    << "";
  QTest::newRow("taken, other letter case") << 1 << 1 << "lABELS"
                                            << "";
  QTest::newRow("taken, with blanks around") << 1 << 1 << "  Labels "
                                             << "";
  QTest::newRow("taken template") << 2 << 2 << "LABELS"
                                  << "";
  // Labels and templates have separate sets of names, so a template called Labels does not block a
  // label page of that name.
  QTest::newRow("same name, other type") << 2 << 1 << "Labels"
                                         << "Labels";
  QTest::newRow("blanks trimmed") << 1 << 1 << "  Spaced out  "
                                  << "Spaced out";
  QTest::newRow("apostrophes") << 1 << 1 << "O'Brien's 'tags'"
                               << "O'Brien's 'tags'";
  // Saved and then looked up through characters 2 to 5, here 00%_, so both pattern characters pass
  // through the name test and the search.
  QTest::newRow("pattern characters") << 1 << 1 << "100%_off"
                                      << "100%_off";
  // SQLite's built-in NOCASE and LIKE fold ASCII letters only, so a match between Ü and ü shows
  // that the comparison covers more than that.
  QTest::newRow("taken, other case of non-ASCII letters") << 1 << 1 << "üBER GRÖSSE"
                                                          << "";
  QTest::newRow("taken, Cyrillic in other case") << 1 << 1 << "ЭТИКЕТКИ"
                                                 << "";
  QTest::newRow("non-ASCII letters, other type") << 2 << 1 << "über grösse"
                                                 << "über grösse";
}

void TestStorage::nameTest() {
  QFETCH(int, storedType);
  QFETCH(int, type);
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  for (const QString &name : {QStringLiteral("Labels"), QStringLiteral("Über Grösse"), QStringLiteral("Этикетки")})
    app->db()->execute(QStringLiteral("INSERT INTO save_page (page_type, name) VALUES (?, ?)"), {storedType, name});
  app->prog->print.cur_page_type = static_cast<int16_t>(type);
  app->addLine();
  app->ui.onModal(QStringLiteral("frmSave"), [typed](QDialog &d) {
    auto &f = static_cast<frmSave &>(d);
    typeText(f.txtname, typed);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    // A refused name leaves the dialog open; without this Cancel the modal loop would go on and
    // the click on Save would never return.
    if (f.isVisible()) QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
  });
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  if (stored.isEmpty()) {
    QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Name already exists, please choose another")});
    QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 3);
    QCOMPARE(pg().page_new, int16_t(-1));
  } else {
    QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Page Saved")});
    QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE name = ? AND page_type = ?"), {stored, type}), 1);
    QCOMPARE(pg().page_name, stored);
    // Found by a part of its name and opened.
    app->open(stored.mid(1, 4));
    QCOMPARE(
        pg().cur_page_id,
        app->value(QStringLiteral("SELECT id AS v FROM save_page WHERE name = ? AND page_type = ?"), {stored, type})
            .toString());
    QVERIFY(w().Line1[app->prog->design.last_line].Visible);
    QCOMPARE(app->prog->design.last_line, int16_t(2));
  }
}

// The found column lists the names in the order they must appear, which is the order in which
// search inserts them. Only pages of the given type may appear.
void TestStorage::search_data() {
  QTest::addColumn<QString>("search");
  QTest::addColumn<int>("type");
  QTest::addColumn<QStringList>("found");
  const QStringList labels = {"Shipping 5160",        "shipping_old", "100% cotton", "O'Brien",
                              "Twenty characters ab", "Über Größe",   "Этикетки"};
  QTest::newRow("empty lists every label page") << "" << 1 << labels;
  QTest::newRow("letter case ignored") << "SHIP" << 1 << QStringList{"Shipping 5160", "shipping_old"};
  QTest::newRow("blanks around the text") << "  ship " << 1 << QStringList{"Shipping 5160", "shipping_old"};
  // In a LIKE pattern a bare % would match all seven label names and _ any single character; this
  // row and the next expect one hit each.
  QTest::newRow("percent is literal") << "%" << 1 << QStringList{"100% cotton"};
  QTest::newRow("underscore is literal") << "_" << 1 << QStringList{"shipping_old"};
  QTest::newRow("apostrophe") << "o'b" << 1 << QStringList{"O'Brien"};
  QTest::newRow("templates only in template mode") << "tmpl" << 1 << QStringList{};
  QTest::newRow("template") << "tmpl" << 2 << QStringList{"Shipping tmpl"};
  QTest::newRow("non-ASCII letter case ignored") << "üBER GRÖ" << 1 << QStringList{"Über Größe"};
  QTest::newRow("Cyrillic letter case ignored") << "ЭТИК" << 1 << QStringList{"Этикетки"};
}

void TestStorage::search() {
  QFETCH(QString, search);
  QFETCH(int, type);
  QFETCH(QStringList, found);
  auto db = app->db();
  for (const char *name :
       {"Shipping 5160", "shipping_old", "100% cotton", "O'Brien", "Twenty characters ab", "Über Größe", "Этикетки"})
    db->execute(QStringLiteral("INSERT INTO save_page (page_type, name, description) VALUES (1, ?, ?)"),
                {QString::fromUtf8(name), QStringLiteral("about ") + QString::fromUtf8(name)});
  db->execute(QStringLiteral("INSERT INTO save_page (page_type, name, description) VALUES (2, 'Shipping tmpl', '')"));
  app->prog->print.cur_page_type = static_cast<int16_t>(type);
  QStringList entries;
  // Capturing by reference works here because mnuopen_Click runs the handler before it returns,
  // while the locals still exist.
  app->ui.onModal(QStringLiteral("frmbarlookup"), [&](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    typeText(f.txtdescrip, search);
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    for (int i = 0; i < f.List1->count(); ++i) entries << f.List1->item(i)->text();
    if (!entries.isEmpty()) QCOMPARE(f.List1->currentRow(), 0);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    // With an empty list Ok only reports that nothing is selected, and the dialog has to be closed
    // with Command2.
    if (f.isVisible()) QTest::mouseClick(f.Command2, Qt::LeftButton);
  });
  w().mnuopen_Click();
  QStringList expected;
  // A name is padded to 22 characters and followed by two blanks and the description. O'Brien has
  // 7 characters, so 15 + 2 = 17 blanks come before its description.
  for (const QString &n : found)
    expected << n.leftJustified(22, u' ') + QStringLiteral("  ") +
                    (type == 2 ? QString() : QStringLiteral("about ") + n);
  QCOMPARE(entries, expected);
  if (found.isEmpty()) {
    QCOMPARE(app->ui.texts(), (QStringList{"Zoickes, none found", "Please select an item"}));
    QCOMPARE(pg().page_new, int16_t(-1));
  }
  if (found.contains(QStringLiteral("Twenty characters ab")))
    QVERIFY(entries.contains(QStringLiteral("Twenty characters ab    about Twenty characters ab")));
}

// Two pages share a name, so the open has to go by the picked entry and its id. The copy holds two
// lines and no barcode, the first a barcode and no line, which tells them apart.
void TestStorage::duplicateNamesOpenThePickedEntry() {
  app->addBarcode(QStringLiteral("FIRST"), 0);
  app->saveAs(QStringLiteral("twin"));
  const QString first = pg().cur_page_id;
  // The same name stored by another program; this copy holds two lines.
  auto db = app->db();
  // The table holds a single row at this point, so the SELECT makes exactly one copy.
  db->execute(
      QStringLiteral("INSERT INTO save_page (page_type, name, description, label_type) "
                     "SELECT page_type, name, 'copy', label_type FROM save_page"));
  const QString copy = app->value(QStringLiteral("SELECT max(id) AS v FROM save_page")).toString();
  for (int i = 0; i < 2; ++i)
    db->execute(QStringLiteral("INSERT INTO save_lines VALUES (?, 1, 1, 2, 2, 1)"), {copy.toLongLong()});
  app->open(QStringLiteral("twin"), 1);
  QCOMPARE(pg().cur_page_id, copy);
  QCOMPARE(pg().page_desc, QStringLiteral("copy"));
  // The copy has no barcode rows, and the counter at 2 shows that the barcode on screen before was
  // cleared.
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  int lines = 0;
  w().Line1.forEach([&](int, const LineObject &l) { lines += l.Visible; });
  QCOMPARE(lines, 2);
  app->open(QStringLiteral("twin"), 0);
  QCOMPARE(pg().cur_page_id, first);
  QCOMPARE(w().BarCode1[2].text(), QStringLiteral("FIRST"));
}

// Checks run inside the handlers, because the dialog's focus, buttons and limits can be seen only
// while it is open. Each way of closing it is then judged by dlg_result, the row count or the page
// name.
void TestStorage::saveDialogKeyboard() {
  app->addBarcode(QStringLiteral("K"), 0);
  app->ui.onModal(QStringLiteral("frmSave"), [](QDialog &d) {
    auto &f = static_cast<frmSave &>(d);
    QCOMPARE(QApplication::focusWidget(), f.txtname);
    QVERIFY(!f.cmdOk->isEnabled());
    QTest::keyClicks(f.txtname, QStringLiteral("   "));
    QVERIFY(!f.cmdOk->isEnabled());  // blanks only
    QTest::keyClicks(f.txtname, QStringLiteral("keys"));
    QVERIFY(f.cmdOk->isEnabled());
    f.txtdesc->setPlainText(QString(300, u'd'));
    QCOMPARE(f.txtdesc->toPlainText().size(), 255);
    QTest::keyClick(f.txtname, Qt::Key_Return);
    QVERIFY(!f.isVisible());
  });
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->value(QStringLiteral("SELECT name AS v FROM save_page")).toString(), QStringLiteral("keys"));
  QCOMPARE(app->value(QStringLiteral("SELECT length(description) AS v FROM save_page")).toInt(), 255);
  // Esc after an earlier Ok: the old answer is not acted on.
  QCOMPARE(pg().dlg_result, QStringLiteral("ok"));
  // The "ok" of the first save is still in dlg_result when this dialog opens, so Escape has to
  // overwrite it or the typed name would be stored.
  app->ui.onModal(QStringLiteral("frmSave"), [](QDialog &d) {
    auto &f = static_cast<frmSave &>(d);
    QTest::keyClicks(f.txtname, QStringLiteral("other"));
    QTest::keyClick(f.txtname, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
  });
  w().mnusaveas_Click();
  QCOMPARE(pg().dlg_result, QStringLiteral("cancel"));
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  // Closed by the window manager: a cancel as well.
  app->ui.onModal(QStringLiteral("frmSave"), [](QDialog &d) {
    QTest::keyClicks(static_cast<frmSave &>(d).txtname, QStringLiteral("closed"));
    d.close();
  });
  // Closing the window runs neither button, yet page name and row count must stay as after a
  // cancel.
  w().mnusaveas_Click();
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  QCOMPARE(pg().page_name, QStringLiteral("keys"));
}

// The limit is 255 characters, counted over the whole box wherever the new text goes in. Since the
// cursor is at the start, new text that fits comes before the old, and the old text is not pushed
// out.
void TestStorage::descriptionLimit_data() {
  QTest::addColumn<QString>("before");  // in the box, the cursor at its start
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("pasted");  // else typed key by key
  QTest::addColumn<QString>("kept");
  // One character here takes two UTF-16 units, so 255 of them make a QString of size 510. A limit
  // counted in units would cut after 127 and leave half a pair.
  const QString smile = QString::fromUtf8("\U0001F600");
  QTest::newRow("300 typed") << "" << QString(300, u'd') << false << QString(255, u'd');
  QTest::newRow("typed before a full box") << QString(255, u'd') << "xyz" << false << QString(255, u'd');
  // 250 characters leave room for 5, so abcde goes in and fgh is dropped.
  QTest::newRow("pasted into a nearly full box")
      << QString(250, u'd') << "abcdefgh" << true << QStringLiteral("abcde") + QString(250, u'd');
  QTest::newRow("characters beyond the first plane") << "" << smile.repeated(300) << true << smile.repeated(255);
}

void TestStorage::descriptionLimit() {
  QFETCH(QString, before);
  QFETCH(QString, typed);
  QFETCH(bool, pasted);
  QFETCH(QString, kept);
  app->addLine();
  app->ui.onModal(QStringLiteral("frmSave"), [&](QDialog &d) {
    auto &f = static_cast<frmSave &>(d);
    QTest::keyClicks(f.txtname, QStringLiteral("limit"));
    f.txtdesc->setPlainText(before);
    f.txtdesc->moveCursor(QTextCursor::Start);
    // A paste arrives as one change of the text and typing as one change per key, so the limit has
    // to cut in both cases.
    if (pasted)
      f.txtdesc->insertPlainText(typed);
    else
      QTest::keyClicks(f.txtdesc, typed);
    QCOMPARE(f.txtdesc->toPlainText(), kept);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
  });
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  QCOMPARE(app->value(QStringLiteral("SELECT description AS v FROM save_page")).toString(), kept);
}

// Works the lookup by keyboard: type, Find by its mnemonic, Return on the list. Then Escape is
// pressed after a search that did find the page, and the current page must stay.
void TestStorage::lookupKeyboard() {
  app->addBarcode(QStringLiteral("KEY"), 0);
  app->saveAs(QStringLiteral("keyboard page"));
  const QString id = pg().cur_page_id;
  app->ui.answers << platform::mb::No;
  w().mnunew_Click();
  app->ui.onModal(QStringLiteral("frmbarlookup"), [](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    // Focus and Alt shortcuts belong to the active window, so the dialog is activated and waited
    // for first.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(QApplication::focusWidget(), f.txtdescrip);
    QTest::keyClicks(f.txtdescrip, QStringLiteral("board"));
    QTest::keyClick(&d, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(f.List1->count(), 1);  // the mnemonic presses the button for a moment
    QCOMPARE(QApplication::focusWidget(), f.List1);
    QVERIFY(f.List1->item(0)->isSelected());
    QTest::keyClick(f.List1, Qt::Key_Return);
    QVERIFY(!f.isVisible());
  });
  w().mnuopen_Click();
  QCOMPARE(pg().cur_page_id, id);
  QCOMPARE(app->prog->design.next_barcode, int16_t(3));
  // Esc after an earlier Ok: nothing is opened and the page stays.
  app->addLine();
  app->ui.onModal(QStringLiteral("frmbarlookup"), [](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::keyClicks(f.txtdescrip, QStringLiteral("board"));
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    QTest::keyClick(f.List1, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
  });
  w().mnuopen_Click();
  // An empty lookup_name means no page was picked, even though Find had selected an entry.
  QCOMPARE(app->prog->design.lookup_name, QString());
  QVERIFY(w().Line1[app->prog->design.last_line].Visible);
}

// The triggers strike at different steps: while old rows are deleted, while objects are written,
// and in the first save of a page. A failed delete has a message of its own; a failed insert names
// the save routine.
void TestStorage::failedSaveKeepsTheOldPage_data() {
  QTest::addColumn<bool>("resave");
  QTest::addColumn<QString>("trigger");  // the statement the database refuses
  QTest::addColumn<QString>("message");  // what the user is told
  QTest::newRow("re-save, a text refused") << true << "BEFORE INSERT ON save_text"
                                           << "cmdsave_click";
  QTest::newRow("re-save, the last shape refused") << true << "BEFORE INSERT ON save_shapes"
                                                   << "cmdsave_click";
  QTest::newRow("re-save, old lines cannot be deleted") << true << "BEFORE DELETE ON save_lines"
                                                        << "Error Deleting Old Form, try 'Save As'";
  QTest::newRow("new page, a picture refused") << false << "BEFORE INSERT ON PICTURE_DATA"
                                               << "cmdsave_click";
}

// A trigger makes one statement of the save fail. The stored rows, the page's identity and the
// pointer must then be as before the attempt, and the same command must work once the trigger is
// dropped.
void TestStorage::failedSaveKeepsTheOldPage() {
  QFETCH(bool, resave);
  QFETCH(QString, trigger);
  QFETCH(QString, message);
  app->addBarcode(QStringLiteral("OLD"), 0);
  app->addText(QStringLiteral("old text"));
  app->addPicture(app->writePicture(QStringLiteral("f.bmp"), QSize(8, 8), Qt::green));
  app->addLine();
  app->addShape();
  if (resave) app->saveAs(QStringLiteral("kept"), QStringLiteral("the old one"));
  const QStringList before = app->dump();
  // A copy, not a reference, as pg() refers to the globals the save works on.
  const print_globals identity = pg();
  // RAISE(ABORT) undoes only the statement that hit the trigger and leaves the transaction open.
  // The rows written or deleted earlier in the same save come back only if the program rolls back.
  app->db()->execute(
      QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END").arg(trigger));
  app->addShape();
  app->ui.boxes.clear();
  if (resave)
    QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  else
    app->saveAs(QStringLiteral("never"));
  QVERIFY2(app->ui.texts().join(u'\n').contains(message), qPrintable(app->ui.texts().join(u'\n')));
  QVERIFY(!app->ui.texts().contains(QStringLiteral("Page Saved")));
  // For a page never saved the earlier dump has no rows, so nothing of it may be stored.
  QCOMPARE(app->dump(), before);
  QCOMPARE(pg().cur_page_id, identity.cur_page_id);
  QCOMPARE(pg().page_name, identity.page_name);
  QCOMPARE(pg().page_desc, identity.page_desc);
  QCOMPARE(pg().page_new, identity.page_new);
  QCOMPARE(pg().save_as, int16_t(0));
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
  // Once the trouble is gone the same command saves.
  app->db()->execute(QStringLiteral("DROP TRIGGER refuse"));
  if (resave)
    QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  else
    app->saveAs(QStringLiteral("never"));
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_shapes")), 2);
}

// The page vanishes between Find and Ok, so the list still offers an entry whose row is gone. The
// dialog must stay open with a message, and the work on screen must survive.
void TestStorage::openOfAGonePageKeepsThePage() {
  app->addBarcode(QStringLiteral("GONE"), 0);
  app->saveAs(QStringLiteral("soon gone"));
  app->ui.answers << platform::mb::No;
  w().mnunew_Click();
  app->addText(QStringLiteral("current work"));
  app->ui.onModal(QStringLiteral("frmbarlookup"), [this](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    app->db()->execute(QStringLiteral("DELETE FROM save_page"));  // another program, meanwhile
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    QVERIFY(f.isVisible());
    QTest::mouseClick(f.Command2, Qt::LeftButton);
  });
  w().mnuopen_Click();
  QVERIFY(app->ui.texts().contains(QStringLiteral("This page is no longer in the database")));
  QCOMPARE(w().text1[2].caption(), QStringLiteral("current work"));
  QVERIFY(!w().text1[2].isHidden());
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  QCOMPARE(pg().page_new, int16_t(-1));
}

// Here the page row is still there but one of its object tables cannot be read. The barcode could
// be loaded, so the test shows that a failing query stops the open before anything on screen is
// replaced.
void TestStorage::openWithAFailingQueryKeepsThePage() {
  app->addBarcode(QStringLiteral("PAGE"), 0);
  app->addLine();
  app->saveAs(QStringLiteral("broken"));
  const QString id = pg().cur_page_id;
  app->ui.answers << platform::mb::No;
  w().mnunew_Click();
  app->addText(QStringLiteral("current work"));
  app->ui.boxes.clear();
  app->ui.onModal(QStringLiteral("frmbarlookup"), [this](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    app->db()->execute(QStringLiteral("ALTER TABLE save_lines RENAME TO lines_elsewhere"));
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    QVERIFY(f.isVisible());
    QTest::keyClick(f.List1, Qt::Key_Escape);
  });
  w().mnuopen_Click();
  QCOMPARE(app->ui.boxes.size(), 1);
  QVERIFY(app->ui.texts().last().startsWith(QStringLiteral(" 3078 ")));
  QCOMPARE(w().text1[2].caption(), QStringLiteral("current work"));
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  // New left the id of the stored page in place but marked the page as new; the failed open may
  // change neither.
  QVERIFY(pg().cur_page_id == id && pg().page_new == -1);
}

// When an object cannot be loaded in full, the page opens with the rest and open_damaged is set.
// Saving would then overwrite stored data with less, so the first save asks, and after a Yes the
// page counts as whole again.
void TestStorage::damagedOpenAsksBeforeReplacing() {
  app->addBarcode(QStringLiteral("1234"), 2);
  app->addText(QStringLiteral("kept"));
  app->saveAs(QStringLiteral("damaged"));
  app->db()->execute(QStringLiteral("UPDATE save_barcode SET \"DATA\" = '12AB'"));  // Interleaved 2 of 5: digits
  app->open(QStringLiteral("damaged"));
  const QStringList texts = app->ui.texts();
  QCOMPARE(texts.size(), 2);
  QVERIFY(texts.last().contains(QStringLiteral("show_all_barcodes")));
  QVERIFY(w().open_damaged);
  // The barcode keeps its place in the array but has no text, as the type takes digits only.
  QCOMPARE(w().BarCode1[2].text(), QString());
  QCOMPARE(w().text1[2].caption(), QStringLiteral("kept"));
  const QStringList stored = app->dump();
  const QString question =
      QStringLiteral("Some objects of this page could not be loaded. Replace the stored page with the page as shown?");
  app->ui.answers << platform::mb::No;
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts().last(), question);
  QCOMPARE(app->dump(), stored);
  app->ui.answers << platform::mb::Yes;
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  // Skips the two texts from before and the question that was answered No, which leaves the second
  // question and the report.
  QCOMPARE(app->ui.texts().mid(texts.size() + 1), (QStringList{question, "Page Saved"}));
  // After the Yes the stored 12AB is gone, replaced by the empty text on screen.
  QCOMPARE(app->value(QStringLiteral("SELECT \"DATA\" AS v FROM save_barcode")).toString(), QString());
  QVERIFY(!w().open_damaged);
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  // Two questions for three saves: the last one was no longer asked.
  QCOMPARE(app->ui.texts().count(question), 2);
}

// A picture whose file is gone opens as an empty box that still knows its path, place and size.
// Saving that box has to write the same row again, so nothing is lost if the file comes back.
void TestStorage::missingPictureKeepsItsPlace() {
  const QString path = app->writePicture(QStringLiteral("gone.bmp"), QSize(20, 10), Qt::red);
  platform::ImageBox &pic = app->addPicture(path);
  w().setObjLeft(pic, 1.5);
  w().setObjTop(pic, 2.5);
  w().setObjWidth(pic, 3);
  w().setObjHeight(pic, 0.75);
  app->saveAs(QStringLiteral("pictures"));
  const QStringList stored = app->dump();
  // Removed after the save, so the stored row is complete and only the open meets the missing
  // file.
  QVERIFY(QFile::remove(path));
  app->ui.boxes.clear();
  app->open(QStringLiteral("pic"));
  QCOMPARE(app->ui.boxes.size(), 1);
  QVERIFY(app->ui.texts().first().contains(QStringLiteral("show_all_pics")));
  platform::ImageBox &loaded = w().mhpicture1[2];
  QVERIFY(!loaded.isHidden());
  QVERIFY(loaded.picture().isNull());
  // The tag holds the path that goes back into FILE_NAME, so it must be there even without a
  // picture.
  QCOMPARE(loaded.tag(), path);
  QCOMPARE(geometry(w(), loaded), QRectF(1.5, 2.5, 3, 0.75));
  QCOMPARE(loaded.findChildren<QWidget *>().size(), 1);  // the frame where the picture would be
  app->ui.answers << platform::mb::Yes;
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  QCOMPARE(app->dump(), stored);
}

// A page carries its own label size and label text, so it can be opened after its stock has left
// the catalogue. The program is started anew with a second stock, and the page is saved on that
// one.
void TestStorage::tenInchLabelAndStockGone() {
  app->db()->execute(QStringLiteral("INSERT INTO LABEL_TYPES VALUES ('9999', 'Tall poster', 10, 4)"));
  app.reset();
  app = std::make_unique<StorageApp>();
  app->setLabelStock({{"5160", "Address", 1.0, 2.63}, {"9999", "Tall poster", 10.0, 4.0}});
  QVERIFY(app->startUp());
  const QString tall = w().labeltype->itemText(1);
  QVERIFY(tall.startsWith(QStringLiteral("9999")));
  w().labeltype->setEditText(tall);
  w().setup_screen();
  app->addBarcode(QStringLiteral("TALL"), 0);
  app->saveAs(QStringLiteral("tall"));
  QCOMPARE(app->value(QStringLiteral("SELECT hlsize AS v FROM save_page")).toDouble(), 10.0);
  QCOMPARE(app->value(QStringLiteral("SELECT wlsize AS v FROM save_page")).toDouble(), 4.0);
  QCOMPARE(app->value(QStringLiteral("SELECT label_type AS v FROM save_page")).toString(), tall);
  // The stock leaves the catalogue; the page still opens on its own label size.
  app->db()->execute(QStringLiteral("DELETE FROM LABEL_TYPES WHERE Model_Number = '9999'"));
  // Deleting the table row does not touch the list in the box, so the entry is taken out by hand.
  w().labeltype->removeItem(1);
  w().labeltype->setEditText(w().labeltype->itemText(0));
  w().setup_screen();
  // Taken on the small stock: a sheet holds more labels of 1 x 2.63 inches than of 10 x 4.
  const int16_t small = app->prog->design.label_count;
  app->open(QStringLiteral("tall"));
  QCOMPARE(w().labeltype->currentText(), tall);
  QCOMPARE(w().VSElastic9->caption(), QStringLiteral("Label Type = 9999"));
  QVERIFY(app->prog->design.label_count < small);
  QCOMPARE(w().BarCode1[2].text(), QStringLiteral("TALL"));
}

// The label type box accepts free text, so an entry longer than its column could be typed. It is
// cut to 38 characters, the length of a full entry, and the page then takes its size from the
// numbers in it.
void TestStorage::typedLabelTypeFitsItsColumn() {
  // An entry typed in full, and more after it: the box keeps what the saved page can hold.
  const QString entry = QStringLiteral("9999 Typed poster stock  10.00 X  4.00");
  QCOMPARE(entry.size(), 38);
  QLineEdit *edit = w().labeltype->lineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, entry + QStringLiteral(" and then some"));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(w().labeltype->currentText(), entry);
  app->addBarcode(QStringLiteral("TYPED"), 0);
  app->saveAs(QStringLiteral("typed"));
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  QCOMPARE(app->value(QStringLiteral("SELECT label_type AS v FROM save_page")).toString(), entry);
  // Read from the typed entry, 10.00 X 4.00: height first, then width.
  QCOMPARE(app->value(QStringLiteral("SELECT hlsize AS v FROM save_page")).toDouble(), 10.0);
  QCOMPARE(app->value(QStringLiteral("SELECT wlsize AS v FROM save_page")).toDouble(), 4.0);
}

// Columns left out of an INSERT are null. The first text lacks colour, angle, underline and tag,
// the second lacks caption and font name; both must open with defaults and without a message.
void TestStorage::nullTextFields() {
  auto db = app->db();
  const QString id = storedPage(QStringLiteral("nulls"));
  db->execute(QStringLiteral("INSERT INTO save_text (pageid, height, width, fontatt, text_data, fontname, \"top\", "
                             "\"left\", fontsize, alignh, alignv) VALUES (?, .3, 1, 0, '  padded  ', ' arial ', 1, 1, "
                             "9, 0, 1)"),
              {id.toLongLong()});
  db->execute(QStringLiteral("INSERT INTO save_text (pageid, height, width, fontatt, \"top\", \"left\", fontsize, "
                             "alignh, alignv, forecolor, angle, fontunderline, tag) "
                             "VALUES (?, .3, 1, -1, 2, 2, 9, 2, 2, 255, 45, -1, ' 1NAME ')"),
              {id.toLongLong()});
  app->open(QStringLiteral("nulls"));
  QCOMPARE(app->ui.boxes.size(), 0);
  const platform::XLabel &plain = w().text1[2];
  // Caption and font name lose the blanks around them, while the tag below keeps its own.
  QCOMPARE(plain.caption(), QStringLiteral("padded"));
  QCOMPARE(plain.fontName(), QStringLiteral("arial"));
  QCOMPARE(plain.foreColor(), 0);
  QCOMPARE(plain.angle(), 0.0f);
  QVERIFY(!plain.fontUnderline());
  const platform::XLabel &set = w().text1[3];
  QCOMPARE(set.caption(), QString());  // a null caption
  QCOMPARE(set.foreColor(), 255);
  QCOMPARE(set.angle(), 45.0f);
  QVERIFY(set.fontUnderline() && set.fontBold());
  QCOMPARE(set.tag(), QStringLiteral(" 1NAME "));  // as stored
}

// A table without the fontitalic column must still open, and the first save has to add the column
// before it writes the text.
void TestStorage::databaseWithoutItalic() {
  // A database made before italic was stored, with a page in it.
  auto db = app->db();
  db->execute(QStringLiteral("ALTER TABLE save_text DROP COLUMN fontitalic"));
  const QString id = storedPage(QStringLiteral("older"));
  db->execute(QStringLiteral("INSERT INTO save_text (pageid, height, width, fontatt, text_data, fontname, \"top\", "
                             "\"left\", fontsize, alignh, alignv) VALUES (?, .3, 1, -1, 'old', 'arial', 1, 1, 9, 0, "
                             "1)"),
              {id.toLongLong()});
  // It opens as it always did: bold, upright, nothing reported.
  app->open(QStringLiteral("older"));
  QCOMPARE(app->ui.boxes.size(), 0);
  QVERIFY(!w().open_damaged);
  platform::XLabel &text = w().text1[2];
  QVERIFY(text.fontBold() && !text.fontItalic());
  // Made italic and saved again: the column is added and holds it, and it comes back.
  text.setFontItalic(true);
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts().last(), QStringLiteral("Page Saved"));
  // This query itself would fail if the save had not added the column.
  QCOMPARE(app->value(QStringLiteral("SELECT fontitalic AS v FROM save_text")).toInt(), -1);
  // New and a second open, so that the flag is read from the database and not left over on screen.
  app->ui.answers << platform::mb::No;
  w().mnunew_Click();
  app->open(QStringLiteral("older"));
  QVERIFY(w().text1[2].fontItalic() && w().text1[2].fontBold());
}

// A save handles pending events on its way, so clicks, keys and commands waiting in the queue
// reach the window while the page is half written. All of them must be refused: no second save, no
// open, no exit, no new page, no deletion.
void TestStorage::inputRefusedDuringSave() {
  for (int i = 0; i < 5; ++i) app->addLine();
  app->saveAs(QStringLiteral("busy"));
  app->ui.boxes.clear();
  // Queued before the re-save starts: they arrive in its pending-event calls.
  const QPoint c = w().cmdsave->rect().center();
  QCoreApplication::postEvent(w().cmdsave, new QMouseEvent(QEvent::MouseButtonPress, c, w().cmdsave->mapToGlobal(c),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w().cmdsave, new QMouseEvent(QEvent::MouseButtonRelease, c, w().cmdsave->mapToGlobal(c),
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  QCoreApplication::postEvent(w().Picture1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
  // Queued, so each command waits for the event loop and does not run here at once.
  QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnusave")), "trigger", Qt::QueuedConnection);
  QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnuopen")), "trigger", Qt::QueuedConnection);
  QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnuexit")), "trigger", Qt::QueuedConnection);
  QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnunew")), "trigger", Qt::QueuedConnection);
  QCoreApplication::postEvent(&w(), new QCloseEvent);
  app->prog->design.cur_kind = QStringLiteral("LINE");
  app->prog->design.cur_line = 1;
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  // Delivers what is still waiting, so a command that was only postponed would act now and be
  // caught below.
  QCoreApplication::processEvents();
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Page Saved")});
  QVERIFY(app->ui.modalsShown.count() == 1);  // the first save's dialog only
  QVERIFY(!app->ui.ended);
  QVERIFY(w().isVisible());
  QVERIFY(w().Line1[1].Visible);  // the Delete key was thrown away
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_lines")), 5);
  // The counter has to be back at 0, so that the refusal of input ends with the save.
  QCOMPARE(w().busy_depth, 0);
}

// The same for an open. The events are posted from the dialog's handler after Ok, so they wait
// until the loaders let events through.
void TestStorage::inputRefusedDuringOpen() {
  for (int i = 0; i < 3; ++i) app->addLine();
  app->saveAs(QStringLiteral("opening"));
  app->ui.boxes.clear();
  app->ui.onModal(QStringLiteral("frmbarlookup"), [this](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    // Arrive while the loaders run: a Save now would store a half-loaded page.
    QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnusave")), "trigger", Qt::QueuedConnection);
    QMetaObject::invokeMethod(w().menuItem(QStringLiteral("mnuexit")), "trigger", Qt::QueuedConnection);
    QCoreApplication::postEvent(&w(), new QCloseEvent);
  });
  w().mnuopen_Click();
  QCoreApplication::processEvents();
  QCOMPARE(app->ui.boxes.size(), 0);
  QVERIFY(!app->ui.ended && w().isVisible());
  // A save in the middle of the load would have replaced the three stored lines by fewer.
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_lines")), 3);
  QCOMPARE(app->prog->design.last_line, int16_t(6));
}

// Goes through a whole working session: draw, save, quit, start again and open. Only the files of
// the environment carry over, so whatever comes back was read from the database and the picture
// file.
void TestStorage::keptAcrossAQuit() {
  // Objects placed with the tools on stock 5160, saved under a name.
  QVERIFY(w().labeltype->currentText().startsWith(QStringLiteral("5160")));
  app->addBarcode(QStringLiteral("SHIP0042"), 0);
  w().setObjLeft(w().BarCode1[2], 0.25);
  w().setObjTop(w().BarCode1[2], 0.375);
  app->addText(QStringLiteral("Ship to"));
  const QString pic = app->writePicture(QStringLiteral("logo.bmp"), QSize(30, 20), Qt::darkBlue);
  app->addPicture(pic);
  LineObject &line = app->addLine();
  line.BorderWidth = 3;
  ShapeObject &shape = app->addShape();
  shape.style.Shape = 4;
  const QRectF bar = geometry(w(), w().BarCode1[2]), text = geometry(w(), w().text1[2]),
               picture = geometry(w(), w().mhpicture1[2]);
  // Copies, because line and shape are references into the window that is deleted below.
  const LineObject savedLine = line;
  const ShapeObject savedShape = shape;
  app->saveAs(QStringLiteral("Shipping labels"), QStringLiteral("the weekly run"));

  // Quit, and start the program again on the same files.
  delete app->prog->main;
  // The window was deleted first, since its Program is destroyed by this assignment. The new
  // Program gets the same ini path and folder and so finds the same database.
  app->prog = std::make_unique<Program>(app->ui, app->env.iniPath(), app->env.appDir());
  QVERIFY(app->start());
  w().show();
  QCOMPARE(app->prog->design.next_barcode, int16_t(2));
  app->ui.boxes.clear();
  // A piece from the middle of the name, blank included, is enough to find it.
  app->open(QStringLiteral("ping lab"));
  QCOMPARE(app->ui.boxes.size(), 0);
  QCOMPARE(w().BarCode1[2].text(), QStringLiteral("SHIP0042"));
  QCOMPARE(geometry(w(), w().BarCode1[2]), bar);
  QCOMPARE(w().text1[2].caption(), QStringLiteral("Ship to"));
  QCOMPARE(geometry(w(), w().text1[2]), text);
  QCOMPARE(w().mhpicture1[2].tag(), pic);
  QCOMPARE(geometry(w(), w().mhpicture1[2]), picture);
  const LineObject &l = w().Line1[1];  // the new program has used no line yet
  QVERIFY(l.Visible && l.X1 == savedLine.X1 && l.Y2 == savedLine.Y2 && l.BorderWidth == 3);
  const ShapeObject &s = w().Shape1[2];
  QVERIFY(s.Visible && s.style.Shape == 4 && s.Left == savedShape.Left && s.Top == savedShape.Top);
  // A second Save replaces it without asking.
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
  QCOMPARE(app->ui.texts(), QStringList{QStringLiteral("Page Saved")});
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), 1);
  // Writes a picture of the window only when the variable names a target; a normal run skips it.
  if (qEnvironmentVariableIsSet("ZORBEL_SCREENSHOT")) w().grab().save(qEnvironmentVariable("ZORBEL_SCREENSHOT"));
}

QTEST_MAIN(TestStorage)
#include "test_storage.moc"
