// Start-up: the settings file probe, reader and writer, the main window's first state.
#include "app_fixture.h"

#include "app/about.h"
#include "app/build_text.h"
#include "app/page_surface.h"
#include "app/splash.h"
#include "dialogs/symbology.h"
#include "platform/barcode/barcode.h"
#include "platform/forms/frames.h"
#include "support/captions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// Starts the whole program in a private folder and checks what the user would meet: the message
// boxes, the settings file and the main window. A test usually builds an AppFixture, writes the
// settings or queues answers for the boxes, calls start and then reads the fixture's ui, env and
// prog. The settings must be in place and the answers queued before start, which reads the file
// and asks its questions. One test runs this same program again under strace to see the order of
// its system calls.
class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  void noSettingsFile_yesWritesAllKeys();
  void noSettingsFile_noEndsProgram();
  void secondStartAsksNothing();
  void onlyLabelType_messagesInReaderOrder();
  void displaygridAndGridxParsing_data();
  void displaygridAndGridxParsing();
  void unusableValuesReportedOnce_data();
  void unusableValuesReportedOnce();
  void usableEdgeValuesPass();
  void unwritableConfigFolder_startsWithBuiltIns();
  void sharedStateAfterStartup();
  void menusMatchTheDesign();
  void paletteHintsAndClearing();
  void unreadableCatalogue_data();
  void unreadableCatalogue();
  void backupOnDiskBeforeTheSettingsChange_data();
  void backupOnDiskBeforeTheSettingsChange();
  void emptyCatalogue_leavesUsableWindow();
  void aboutWindowShowsBuildText();
  void exitEndsAtOnce();
  void captionsAreNotClipped();
};

namespace {
// The pointer moving over a widget, with no button down.
void hover(QWidget *w) {
  // The point is given twice, in the widget's own coordinates and in those of the screen, as Qt's
  // mouse event wants both.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // sendEvent delivers the event before it returns, so a caller can check the status text on its
  // next line, and the event may live on the stack.
  QCoreApplication::sendEvent(w, &move);
}

// The leading \r puts the note on a line of its own. It ends each message about a missing key, and
// stands once at the end of the message that gathers unusable values.
const QString kNote = QStringLiteral("\r to correct this problem select setup program default from the main menu");

// The user's next start of the program: a fresh program state in the same folders.
void restart(AppFixture &app) {
  // Both windows go while the Program they were made for still exists. After a finished start
  // splash is null, and deleting null does nothing.
  delete app.prog->main;
  delete app.prog->splash;
  app.ui.boxes.clear();
  app.ui.ended = false;
  // The new Program is built before the assignment destroys the old one.
  app.prog = std::make_unique<Program>(app.ui, app.env.iniPath(), app.env.appDir());
}
}  // namespace

// No settings file is written before the start, so the program asks whether to make one. The
// queued Yes answers that box.
void TestStartup::noSettingsFile_yesWritesAllKeys() {
  AppFixture app;
  app.ui.answers = {platform::mb::Yes};
  QVERIFY(app.start());
  QCOMPARE(app.ui.boxes.size(), 1);
  QCOMPARE(app.ui.boxes[0].text, QStringLiteral("Could not get defaults from ini file recreate ?"));
  QCOMPARE(app.ui.boxes[0].flags, platform::mb::YesNo | platform::mb::Critical);
  QCOMPARE(app.ui.boxes[0].title, QStringLiteral("Zorbel Version 5.0"));

  // All 20 keys with their built-in values, in the writer's order, grid steps with a blank.
  QCOMPARE(app.env.readIni(), QStringLiteral("[Grid]\ngridx= 120\ngridy= 120\ndisplaygrid=False\n"
                                             "[Label]\nlabeltype=5160\n"
                                             "[barcode]\nbarcodetype=1\nbardensity=3\nbarheight=.5\nbarchecksum=0\n"
                                             "barrotation=0\nbarwidth=15\n"
                                             "[text]\ntextfont=arial\ntextsize=8\ntextbold=-1\ntextitalic=0\n"
                                             "textunderline=0\ntextforecolor=0\n"
                                             "[files]\ndatabase=%1/barcodes.mdb\n"
                                             "[page]\nleftmargin=.03125\ntopmargin=.0625\n"
                                             "[paper]\npagesize=1\n")
                                  .arg(app.env.appDir()));
  const design_globals &d = app.prog->design;
  QCOMPARE(
      QStringList({d.def_labeltype, d.def_barcodetype, d.def_bardensity, d.def_barheight, d.def_barchecksum,
                   d.def_barrotation, d.def_barwidth, d.def_textfont, d.def_textsize, d.def_textbold, d.def_textitalic,
                   d.def_textunderline, d.def_textforecolor, d.def_leftmargin, d.def_topmargin, d.def_pagesize}),
      QStringList({"5160", "1", "3", ".5", "0", "0", "15", "arial", "8", "-1", "0", "0", "0", ".03125", ".0625", "1"}));
  // Compared apart from the others because the path depends on the fixture's folder.
  QCOMPARE(d.def_database, app.env.appDir() + QStringLiteral("/barcodes.mdb"));
  QCOMPARE(d.grid_x, int16_t(120));
  QCOMPARE(d.grid_y, int16_t(120));

  wysiwyg &w = app.main();
  // The entry begins with the four-character model number; the rest is its description and is not
  // checked here.
  QCOMPARE(w.labeltype->currentText().left(4), QStringLiteral("5160"));
  QCOMPARE(w.List3->count(), 30);
  QCOMPARE(w.VSElastic7->caption(), QStringLiteral("Page = 8.5 x 11.0"));
  QCOMPARE(w.VSElastic9->caption(), QStringLiteral("Label Type = 5160"));
  QCOMPARE(w.VSElastic6->caption(), QStringLiteral("Number of Labels =  30"));
  QCOMPARE(w.VSElastic5->caption(), QStringLiteral("X=0.25 Y=0.25"));
  QVERIFY(!app.prog->design.grid_visible);
  // The start is over: the pointer is back to normal and the splash window is gone.
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
  QVERIFY(!app.prog->splash);
}

// With No the start reports failure and the program ends without writing a file. The catalogue has
// not been read by then, so the label list is still empty.
void TestStartup::noSettingsFile_noEndsProgram() {
  AppFixture app;
  app.ui.answers = {platform::mb::No};
  QVERIFY(!app.start());
  QVERIFY(app.ui.ended);
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY(!QFile::exists(app.env.iniPath()));
  // The question came while the splash window was still up.
  QVERIFY(app.prog->splash);
  QCOMPARE(app.main().List3->count(), 0);
}

// The file one start has written must satisfy the next one without a question or a message.
void TestStartup::secondStartAsksNothing() {
  {
    AppFixture first;
    first.ui.answers = {platform::mb::Yes};
    QVERIFY(first.start());
    AppFixture second;
    // The written file names the first fixture's folder in its database path. Without the exchange
    // the second program would read the first one's database.
    second.env.writeIni(first.env.readIni().replace(first.env.appDir(), second.env.appDir()));
    QVERIFY(second.start());
    QCOMPARE(second.ui.boxes.size(), 0);
    QCOMPARE(second.main().VSElastic6->caption(), QStringLiteral("Number of Labels =  30"));
  }
}

// The one key is written with its section in lower case and its name in capitals, and is still
// found: no message names it. The others are reported one box each, in the order in which the
// reader asks for them, which is not the order of the file.
void TestStartup::onlyLabelType_messagesInReaderOrder() {
  AppFixture app;
  app.env.writeIni(QStringLiteral("[label]\nLABELTYPE=5160\n"));
  QVERIFY(app.start());
  const QStringList firstLines = {
      "The default font is not setup in your ini file",
      "The default font size is not setup in your ini file",
      "The default fontbold setting is not setup in your ini file",
      "The default fontforecolor setting is not setup in your ini file",
      "The default fontunderline setting is not setup in your ini file",
      "The default fontitalic setting is not setup in your ini file",
      "The default barcodetype is not setup in your ini file",
      "The default barchecksum is not setup in your ini file",
      "The default bardensity is not setup in your ini file",
      "The default barheight is not setup in your ini file",
      "The default barwidth is not setup in your ini file",
      "The default barrotation is not setup in your ini file",
      "The default pagesize is not setup in your ini file",
      "The default leftmargin is not setup in your ini file",
      "The default topmargin is not setup in your ini file",
      "The default database is not setup in your ini file",
      "The default grid settings are not setup in your ini file",
  };
  QStringList expected;
  // The literals hold just the first line of each message; the note follows in every one.
  for (const QString &l : firstLines) expected << l + kNote;
  // With no database path the catalogue cannot load: the built-in defaults come back and
  // the stock loads from the program directory, with one word of it.
  expected << QStringLiteral(
                  "The settings name no database for the label stock. Zorbel starts with its built-in "
                  "settings; your settings were kept in %1.bak.")
                  .arg(app.env.iniPath());
  QCOMPARE(app.ui.texts(), expected);
  // Only the boxes for missing keys are checked for their flags; the last box, about the database,
  // lies beyond this loop.
  for (qsizetype i = 0; i < firstLines.size(); ++i) QCOMPARE(app.ui.boxes[i].flags, platform::mb::OKOnly);
  // With no displaygrid line the grid is shown, as it is for an empty value in
  // displaygridAndGridxParsing.
  QVERIFY(app.prog->design.grid_visible);
  QCOMPARE(app.prog->design.grid_x, int16_t(120));
}

// The grid is hidden just when the value begins with "False" in that exact case; "false", "0" and
// an empty value show it. The step is read like the numbers in val, so blanks and trailing letters
// do no harm.
void TestStartup::displaygridAndGridxParsing_data() {
  QTest::addColumn<QString>("displaygrid");
  QTest::addColumn<QString>("gridx");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<int>("step");
  QTest::newRow("False hides") << "False"
                               << "240" << false << 240;
  QTest::newRow("lower case shows") << "false"
                                    << " 240 " << true << 240;
  QTest::newRow("False and more hides") << "Falsehood"
                                        << "240abc" << false << 240;
  QTest::newRow("empty shows") << ""
                               << "90" << true << 90;
  QTest::newRow("True shows") << "True"
                              << "60" << true << 60;
  // A half goes to the even neighbour: 120.5 becomes 120, not 121.
  QTest::newRow("fraction rounds to even") << "0"
                                           << "120.5" << true << 120;
}

void TestStartup::displaygridAndGridxParsing() {
  QFETCH(QString, displaygrid);
  QFETCH(QString, gridx);
  QFETCH(bool, visible);
  QFETCH(int, step);
  AppFixture app;
  QString ini = app.fullIni();
  // The replaced texts must match fullIni to the letter, including the blank in "gridx= 120". A
  // text that is not found leaves the settings as they were, without an error.
  ini.replace(QStringLiteral("displaygrid=False"), QStringLiteral("displaygrid=") + displaygrid);
  ini.replace(QStringLiteral("gridx= 120"), QStringLiteral("gridx=") + gridx);
  app.env.writeIni(ini);
  // Both fields start with values the row does not expect, so a start that leaves them alone
  // cannot pass.
  app.prog->design.grid_visible = !visible;
  app.prog->design.grid_x = -1;
  QVERIFY(app.start());
  QCOMPARE(app.prog->design.grid_visible, visible);
  QCOMPARE(int(app.prog->design.grid_x), step);
  // Odd spellings such as "240abc" are accepted in silence, since they still give a usable step.
  QCOMPARE(app.ui.boxes.size(), 0);
}

// Each row gives the settings lines to change and the lines the message must hold for them. The
// message repeats the value as the user wrote it, not as it was rounded or read.
void TestStartup::unusableValuesReportedOnce_data() {
  QTest::addColumn<QStringList>("lines");  // settings lines replacing their built-in ones
  QTest::addColumn<QStringList>("named");  // the message's lines for them
  // A lambda with typed parameters lets the rows use brace lists, which the << operator could not
  // turn into a QStringList by itself.
  const auto row = [](const char *name, const QStringList &lines, const QStringList &named) {
    QTest::newRow(name) << lines << named;
  };
  const QString page = QStringLiteral("is not a page size (1 Letter, 2 Legal, 3 Executive); 1 is used");
  const QString grid = QStringLiteral("is not a grid step from 1 to 32767; 120 is used");
  row("page code 4", {"pagesize=4"}, {"pagesize=4 " + page});
  row("page code 0", {"pagesize=0"}, {"pagesize=0 " + page});
  // 40000 does not fit in 16 bits. It must be reported as it stands, not wrapped into some other
  // number first.
  row("page code overflowing", {"pagesize=40000"}, {"pagesize=40000 " + page});
  // The code is judged after rounding: 3.5 goes to 4, which names no page.
  row("page code rounding to 4", {"pagesize=3.5"}, {"pagesize=3.5 " + page});
  // Letter is 11 inches high, so a margin of 11 leaves nothing of the page. The bound itself is
  // already too far.
  row("top margin at the page's end", {"topmargin=11"}, {"topmargin=11 lies beyond the page; .0625 is used"});
  row("negative top margin", {"topmargin=-.5"}, {"topmargin=-.5 lies beyond the page; .0625 is used"});
  row("left margin past the page", {"leftmargin=9"}, {"leftmargin=9 lies beyond the page; .03125 is used"});
  row("bar height 0", {"barheight=0"}, {"barheight=0 is not a bar height; .5 is used"});
  row("bar height negative", {"barheight=-1"}, {"barheight=-1 is not a bar height; .5 is used"});
  // Text without digits reads as 0, which is no height.
  row("bar height no number", {"barheight=tall"}, {"barheight=tall is not a bar height; .5 is used"});
  row("grid step 0", {"gridx=0"}, {"gridx=0 " + grid});
  // Half goes to the even neighbour here too, so .5 becomes 0 and fails the lower bound of 1.
  row("grid step rounding to 0", {"gridy=.5"}, {"gridy=.5 " + grid});
  row("grid step negative", {"gridy=-120"}, {"gridy=-120 " + grid});
  row("grid step no number", {"gridx=abc"}, {"gridx=abc " + grid});
  row("grid step overflowing", {"gridx=99999"}, {"gridx=99999 " + grid});
  // A line without an equals sign tells the test to remove the key. The message then shows an
  // empty value after "gridy=".
  row("gridy missing, with no message of its own", {"gridy"}, {"gridy= " + grid});
  // Four bad values still give one box, with a line for each.
  row("several in one message", {"pagesize=9", "leftmargin=-1", "gridx=0", "gridy=0"},
      {"pagesize=9 " + page, "leftmargin=-1 lies beyond the page; .03125 is used", "gridx=0 " + grid,
       "gridy=0 " + grid});
}

void TestStartup::unusableValuesReportedOnce() {
  QFETCH(QStringList, lines);
  QFETCH(QStringList, named);
  AppFixture app;
  QString ini = app.fullIni();
  for (const QString &l : lines) {
    const QString key = l.section(QLatin1Char('='), 0, 0);
    // The line break in front ties the key to the start of a line, so that a key's name inside
    // another line does not match. Every key has such a break before it, as a section line comes
    // first.
    const QRegularExpression builtIn(QLatin1Char('\n') + key + QStringLiteral("=[^\n]*\n"));
    // Guards the replacement below, which would change nothing, and say nothing, if the key were
    // not in the file.
    QVERIFY(ini.contains(builtIn));
    // The pattern takes the line breaks on both sides, so both are put back around a new line, and
    // one is left where the line is removed.
    ini.replace(builtIn,
                l.contains(QLatin1Char('=')) ? QLatin1Char('\n') + l + QLatin1Char('\n') : QStringLiteral("\n"));
  }
  // The built-in file hides the grid. It is turned on because the dots are looked at further down.
  ini.replace(QStringLiteral("displaygrid=False"), QStringLiteral("displaygrid=True"));
  app.env.writeIni(ini);
  QVERIFY(app.start());
  // One box holds a heading with the file's path, the bad settings on a line each, and the note
  // once at the end.
  QCOMPARE(app.ui.texts(), QStringList{QStringLiteral("These settings in %1 cannot be used:\r").arg(app.env.iniPath()) +
                                       named.join(QLatin1Char('\r')) + kNote});
  QCOMPARE(app.ui.boxes[0].flags, platform::mb::OKOnly | platform::mb::Exclamation);
  QCOMPARE(app.env.readIni(), ini);  // the file keeps what the user wrote

  // The run goes on with the built-in values: 5160 on Letter, drawn, dots every 8 pixels,
  // new barcodes half an inch high.
  wysiwyg &w = app.main();
  QCOMPARE(w.List3->count(), 30);
  // Each column is seven characters wide. The first is the label's number, the second and third
  // are the margins, so .03125 and .0625 show that the built-in ones are in use.
  QCOMPARE(w.List3->item(0)->text(), QStringLiteral("      1 .03125  .0625 2.6612 1.0625"));
  // The picture has 96 pixels to the inch: 8.52 inches are 817.92 pixels, rounded to 818.
  QCOMPARE(w.Picture1->size(), QSize(qRound(8.52 * 96), 1200));
  const QImage &img = w.Picture1->image();
  QCOMPARE(img.pixelColor(qRound(2.78625 * 96), qRound(2.0625 * 96)), QColor(Qt::black));
  // A step of 120 twips at 15 twips per pixel is 8 pixels. A dot lies at x 9, and x 5 is between
  // two dots.
  QCOMPARE(img.pixelColor(9, 8), QColor(128, 0, 128));
  QVERIFY(img.pixelColor(5, 8) != QColor(128, 0, 128));
  app.answerNewBarcode(QStringLiteral("ABC"), 0);
  w.cmdbarcode_Click();
  // New barcodes take their index from next_barcode, which is 2 after a start, so the first one
  // made is BarCode1[2].
  QCOMPARE(w.objHeight(w.BarCode1[2]), 0.5);
  // Making the barcode brought no second report of the same settings.
  QCOMPARE(app.ui.boxes.size(), 1);
}

// The counterpart of unusableValuesReportedOnce: values right at the edge of what is allowed must
// pass without a word.
void TestStartup::usableEdgeValuesPass() {
  // The bounds are those of the page code in use: a top margin of 13 fits on Legal.
  AppFixture app;
  app.env.writeIni(app.fullIni()
                       .replace(QStringLiteral("pagesize=1"), QStringLiteral("pagesize=2"))
                       .replace(QStringLiteral("topmargin=.0625"), QStringLiteral("topmargin=13"))
                       .replace(QStringLiteral("leftmargin=.03125"), QStringLiteral("leftmargin=0"))
                       .replace(QStringLiteral("gridx= 120"), QStringLiteral("gridx=1"))
                       .replace(QStringLiteral("gridy= 120"), QStringLiteral("gridy=32767"))
                       .replace(QStringLiteral("barheight=.5"), QStringLiteral("barheight=.01")));
  QVERIFY(app.start());
  QCOMPARE(app.ui.boxes.size(), 0);
  const design_globals &d = app.prog->design;
  QCOMPARE(d.def_topmargin, QStringLiteral("13"));
  QCOMPARE(d.def_leftmargin, QStringLiteral("0"));
  QCOMPARE(d.def_barheight, QStringLiteral(".01"));
  QCOMPARE(d.grid_x, int16_t(1));
  QCOMPARE(d.grid_y, int16_t(32767));
  QCOMPARE(d.page_size, int16_t(2));
  // Characters 14 to 20 are the third column of seven, the top margin. It shows 13, so the user's
  // margin has reached the layout.
  QCOMPARE(app.main().List3->item(0)->text().mid(14, 7), QStringLiteral("     13"));

  // Missing keys have had their own messages and say nothing more: a missing margin reads
  // as 0, a margin the page can have; a missing page code or bar height is the built-in one.
  AppFixture missing;
  missing.env.writeIni(missing.fullIni()
                           .remove(QStringLiteral("topmargin=.0625\n"))
                           .remove(QStringLiteral("pagesize=1\n"))
                           .remove(QStringLiteral("barheight=.5\n")));
  QVERIFY(missing.start());
  // The messages come in the reader's order, not in the order in which the lines were removed.
  QCOMPARE(missing.ui.texts(), QStringList({"The default barheight is not setup in your ini file" + kNote,
                                            "The default pagesize is not setup in your ini file" + kNote,
                                            "The default topmargin is not setup in your ini file" + kNote}));
  // With a top margin of 0 an eleventh row of three one-inch labels ends at 11, exactly the height
  // of the page. From .0625 it would end at 11.0625 and not fit, which is why the built-in
  // settings give 30.
  QCOMPARE(missing.main().List3->count(), 33);
  QCOMPARE(missing.main().Picture1->size(), QSize(qRound(8.52 * 96), 1200));
  QCOMPARE(missing.prog->design.def_barheight, QStringLiteral(".5"));
}

void TestStartup::unwritableConfigFolder_startsWithBuiltIns() {
  AppFixture app;
  // A configuration "folder" that is a regular file: nothing can be written in it, even as root.
  const QString blocked = app.env.path(QStringLiteral("config-is-a-file"));
  QFile f(blocked);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  const QString iniPath = blocked + QStringLiteral("/zorbel.ini");
  // The fixture's own Program would use a folder that can be written, so it is exchanged before
  // the start for one with the blocked path.
  app.prog = std::make_unique<Program>(app.ui, iniPath, app.env.appDir());
  // Yes, then No should the question come back.
  app.ui.answers = {platform::mb::Yes, platform::mb::No};
  QVERIFY(app.start());
  // The question stands in the list once. Had it come back after the failed write, the queued No
  // would have ended the program and start would have failed.
  QCOMPARE(app.ui.texts(),
           QStringList({QStringLiteral("Could not get defaults from ini file recreate ?"),
                        QStringLiteral("The settings file %1 cannot be written: the program starts with the built-in "
                                       "defaults")
                            .arg(iniPath)}));
  QVERIFY(!QFile::exists(iniPath));
  const design_globals &d = app.prog->design;
  QCOMPARE(d.def_labeltype, QStringLiteral("5160"));
  QCOMPARE(d.def_textfont, QStringLiteral("arial"));
  QCOMPARE(d.def_pagesize, QStringLiteral("1"));
  QCOMPARE(d.grid_x, int16_t(120));
  QVERIFY(!d.grid_visible);
  wysiwyg &w = app.main();
  // The built-in database path is in use although no settings file could be made, so the labels
  // still load.
  QCOMPARE(w.Data1->DatabaseName, app.env.databasePath());
  QCOMPARE(w.List3->count(), 30);
  QCOMPARE(w.VSElastic9->caption(), QStringLiteral("Label Type = 5160"));
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
  QVERIFY(!app.prog->splash);
}

void TestStartup::sharedStateAfterStartup() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  // Left over from anything: the start-up must set each of them.
  design_globals &d = app.prog->design;
  print_globals &p = app.prog->print;
  // None of these values is one the start should leave, so a field it forgets to set shows up
  // below.
  d.next_barcode = d.next_text = d.next_picture = d.next_shape = d.last_line = 9;
  d.bar_keep_left = 3;
  d.page_size = 0;
  p.cur_page_type = 2;
  p.page_new = 0;
  p.start_label = p.print_copies = 7;
  QVERIFY(app.start());
  // The counters stand at 2, the index the first object made by the user will get; see BarCode1[2]
  // in unusableValuesReportedOnce.
  QCOMPARE(d.next_barcode, int16_t(2));
  QCOMPARE(d.next_text, int16_t(2));
  QCOMPARE(d.next_picture, int16_t(2));
  QCOMPARE(d.next_shape, int16_t(2));
  QCOMPARE(d.last_line, int16_t(0));
  QCOMPARE(d.bar_keep_left, 0.0f);
  QCOMPARE(p.cur_page_type, int16_t(1));
  QCOMPARE(p.page_new, int16_t(-1));
  QCOMPARE(p.start_label, int16_t(1));
  QCOMPARE(p.print_copies, int16_t(1));
  QCOMPARE(d.page_size, int16_t(1));
  QCOMPARE(d.label_count, int16_t(30));
  QCOMPARE(app.main().Data1->DatabaseName, app.env.databasePath());
  // The merge data shares the label database, while the serial data has no source until one is
  // chosen.
  QCOMPARE(app.main().Datamerge->DatabaseName, app.env.databasePath());
  QVERIFY(app.main().dataserial->DatabaseName.isEmpty());
  // The selector is the tool in hand when the window opens.
  QVERIFY(app.main().cmdpoint->value());
}

// Checks in two passes: first that each listed item exists in its menu with the right caption,
// shortcut and state, then that each menu holds these items in this order and no more.
void TestStartup::menusMatchTheDesign() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  // menu, then its items: name, caption, shortcut, state (d disabled, c checked, h hidden)
  const QList<QStringList> menus = {{"mnufile", "&File"},          {"mnuedit", "&Edit"},
                                    {"mnuimport", "&Maintenance"}, {"mnuproperties", "&Options"},
                                    {"mnutools", "&Tools"},        {"mnuhelp", "&Help"}};
  QStringList bar;
  // Name and caption are joined into one string, so that a single comparison covers both and the
  // order of the menu bar.
  for (QAction *a : w.menuBar()->actions()) bar << a->objectName() + QLatin1Char('|') + a->text();
  QStringList want;
  for (const QStringList &m : menus) want << m[0] + QLatin1Char('|') + m[1];
  QCOMPARE(bar, want);

  const QList<QStringList> items = {
      {"mnufile", "mnunew", "&New", "", ""},
      {"mnufile", "mnuopen", "&Open", "", ""},
      {"mnufile", "mnusave", "&Save", "", ""},
      {"mnufile", "mnusaveas", "Save &As", "", ""},
      {"mnufile", "sep3", "-", "", ""},
      {"mnufile", "mnudesign", "&Design Mode", "", "c"},
      {"mnufile", "mnutemplate1", "Merge &Template Mode", "", ""},
      {"mnufile", "mnumdatasource", "Merge &Data Source", "", "d"},
      {"mnufile", "mnusdatasource", "S&erial Data Source", "", "d"},
      {"mnufile", "mnuTempPrintSetup", "Template Print Set&up", "", "d"},
      {"mnufile", "sep22", "-", "", ""},
      {"mnufile", "mnuprint", "&Print", "", ""},
      {"mnufile", "mnuclearpage", "&Clear Page", "", ""},
      {"mnufile", "mnusep", "-", "", ""},
      {"mnufile", "mnuexit", "E&xit", "", ""},
      {"mnuedit", "mnucut", "C&ut to Internal Clipboard", "Ctrl+C", ""},
      {"mnuedit", "mnucutwinclip", "Cut to Windows Clipboar&d", "", ""},
      {"mnuedit", "mnusep2", "-", "", ""},
      {"mnuedit", "mnucopy", "&Copy to Internal Clipboard", "Ctrl+Ins", ""},
      {"mnuedit", "mnucopywinclip", "Copy to &Windows Clipboard", "", ""},
      {"mnuedit", "mnusep3", "-", "", ""},
      {"mnuedit", "mnupaste", "&Paste from Internal Clipboard", "Shift+Ins", "d"},
      {"mnuedit", "mnupastwinclip", "Paste from Windows &Clipboard", "", "d"},
      {"mnuedit", "mnusep5", "-", "", ""},
      {"mnuedit", "mnudelete", "&Delete", "Ctrl+D", ""},
      {"mnuedit", "mnusep9", "-", "", ""},
      {"mnuedit", "mnuclearwclip", "Clear Windows Clipboard", "", "d"},
      {"mnuedit", "mnucleariclip", "Clear Internal Clipboard", "", "d"},
      {"mnuedit", "mnusep7", "-", "", ""},
      {"mnuedit", "mnucopyall", "Copy &First Label to all Labels", "", ""},
      {"mnuimport", "mnumodifyldb", "&Label Database", "", ""},
      {"mnuimport", "mnu_mnt_pagedb", "&Page Database", "", ""},
      {"mnuimport", "mnu_mnt_mrgdb", "&Merge Template Database", "", ""},
      {"mnuimport", "mnu_mnt_serial", "&Serial Tags", "", ""},
      {"mnuimport", "mnu_mnt_data", "&Data Tables", "", ""},
      {"mnuproperties", "mnupageprop", "Page Properties", "", ""},
      {"mnuproperties", "mnuprogdefaults", "Setup Program Defaults", "", ""},
      {"mnuproperties", "mnudevide", "-", "", ""},
      {"mnuproperties", "mnugidsettings", "&Grid Settings", "", ""},
      {"mnuproperties", "mnushowgrid", "&Show Grid", "", "ch"},
      {"mnutools", "mnubarcode", "&Barcode", "Ctrl+B", ""},
      {"mnutools", "mnutext", "&Text", "Ctrl+T", ""},
      {"mnutools", "mnupicture", "&Picture", "Ctrl+P", ""},
      {"mnutools", "mnuselect", "Se&lect", "F4", "h"},
      {"mnutools", "mnuline", "&Line ", "Ctrl+L", ""},
      {"mnutools", "mnushapes", "&Shapes", "F5", ""},
      {"mnuhelp", "mnucontents", "&Contents", "", ""},
      {"mnuhelp", "mnusearch", "&Search for help on", "", ""},
      {"mnuhelp", "mnuabout", "&About ", "", ""},
  };
  // Collects the item names by menu, in the order of the table, for the second pass.
  QMap<QString, QStringList> seen;
  for (const QStringList &it : items) {
    QMenu *m = w.menu(it[0]);
    QVERIFY(m);
    QAction *a = w.menuItem(it[1]);
    // The item's name is given as the message, since a null pointer alone would not tell which of
    // them is missing.
    QVERIFY2(a, qPrintable(it[1]));
    QVERIFY(m->actions().contains(a));
    seen[it[0]] << it[1];
    // A separator has no caption worth checking, so "-" stands for it in the table.
    QCOMPARE(a->isSeparator() ? QStringLiteral("-") : a->text(), it[2]);
    // PortableText spells the keys the same way on each platform and in each language, so "Ctrl+C"
    // can be compared as it stands.
    QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), it[3]);
    QCOMPARE(a->isEnabled(), !it[4].contains('d') && !it[4].contains('h'));  // hidden items are disabled too
    QCOMPARE(a->isChecked(), it[4].contains('c'));
    QCOMPARE(a->isVisible(), !it[4].contains('h'));
  }
  // An item added to a menu but not to the table, or put in another place, passes the first loop
  // and fails here.
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    QStringList names;
    for (QAction *a : w.menu(it.key())->actions()) names << a->objectName();
    QCOMPARE(names, it.value());
  }
}

void TestStartup::paletteHintsAndClearing() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  const QList<QPair<platform::PictureButton *, QString>> hints = {
      {w.cmdpoint, " Selector Tool"},      {w.cmdclearpage, " Clear Page Tool"}, {w.cmdbarcode, " Add Barcode Tool"},
      {w.cmdtext, " Add Text Tool"},       {w.cmdlinetool, " Add Line Tool"},    {w.cmdshape, " Add Shape Tool"},
      {w.cmdpicture, " Add Picture Tool"}, {w.cmderase, " Erase/Delete Tool"},   {w.cmdprint, " Print Page"},
      {w.cmdsave, " Save Page Tool"},      {w.cmdbringfront, " Bring to front"}, {w.cmdsendback, " Send to Back"}};
  for (const auto &[button, hint] : hints) {
    hover(button);
    // The text in the status bar is the button's hint with its leading blank.
    QCOMPARE(w.statusText(), hint);
    // 550 divided by 15 is 36.67, which rounds up to 37.
    QCOMPARE(button->size(), QSize(43, 37));  // 645 x 550 twips at 15 twips per pixel
  }
  // The casts give the list one element type, which a loop over a brace list needs.
  for (QWidget *frame : {static_cast<QWidget *>(w.VSElastic1), static_cast<QWidget *>(w.VSElastic2),
                         static_cast<QWidget *>(w.VSElastic4), static_cast<QWidget *>(w.MhMDI1)}) {
    // A hint is set by hand first. Otherwise the text might already be empty, and the check would
    // pass without the frame doing its part.
    w.setStatusText(QStringLiteral(" Add Text Tool"));
    hover(frame);
    QCOMPARE(w.statusText(), QString());
  }
  // Twelve picture buttons, two latching; with the six sample lines that is the palette.
  QVERIFY(w.cmdpoint->isCheckable() && w.cmderase->isCheckable() && !w.cmdbarcode->isCheckable());
}

// Four kinds of damage, each with and without a good database to fall back on, make eight rows.
// The reason is the text that must appear in brackets in the message.
void TestStartup::unreadableCatalogue_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<bool>("fallback");  // a good database in the program directory
  const QList<QPair<const char *, const char *>> damages = {{"truncated", "database disk image is malformed"},
                                                            {"zeroed header", "file is not a database"},
                                                            {"text file", "file is not a database"},
                                                            {"missing", "file not found"}};
  // The row names are built from the damage and the fallback. backupOnDiskBeforeTheSettingsChange
  // asks for "missing, good fallback" by name, so a change of the pattern must be made there too.
  for (const auto &[damage, reason] : damages)
    for (const bool fallback : {true, false})
      QTest::addRow("%s, %s fallback", damage, fallback ? "good" : "missing")
          << QString::fromLatin1(damage) << QString::fromLatin1(reason) << fallback;
}

// With a fallback the program starts on built-in settings, and the user's file is kept as a
// backup. Without one the start fails, and the settings file must stay as it was. Both cases run
// twice, to show that the second recovery does not touch the first one's backup.
void TestStartup::unreadableCatalogue() {
  QFETCH(QString, damage);
  QFETCH(QString, reason);
  QFETCH(bool, fallback);
  AppFixture app;
  // The user's settings point at a damaged database of their own.
  const QString own = app.env.path(QStringLiteral("labels.mdb"));
  QFile good(app.env.databasePath());
  QVERIFY(good.open(QIODevice::ReadOnly));
  // The good database is the raw material for the damaged one, so it must be read before it may be
  // removed further down.
  QByteArray bytes = good.readAll();
  good.close();
  // Half the file keeps a valid header, so it is still recognised as a database and fails as
  // malformed instead.
  if (damage == QLatin1String("truncated")) bytes.truncate(bytes.size() / 2);
  if (damage == QLatin1String("zeroed header")) bytes.replace(0, 100, QByteArray(100, '\0'));
  if (damage == QLatin1String("text file")) bytes = "Model,Description\r\n5160,Address\r\n";
  // For "missing" the file is never created, and the settings point at nothing.
  if (damage != QLatin1String("missing")) {
    QFile f(own);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  if (!fallback) QFile::remove(app.env.databasePath());
  // Two starts, each with settings of the user's own: every recovery keeps its file in a
  // backup of its own, and no backup is ever written over.
  const QString users =
      app.fullIni().replace(app.env.databasePath(), own).replace("gridx= 120", "gridx= 240").replace(".03125", ".25");
  // The second run has another gridy, which tells the two backups apart.
  const QStringList settings{users, QString(users).replace("gridy= 120", "gridy= 360")};
  const QStringList kept{app.env.iniPath() + QStringLiteral(".bak"), app.env.iniPath() + QStringLiteral(".bak2")};
  // Run under strace with every fsync failing (backupOnDiskBeforeTheSettingsChange): no copy
  // counts as kept, so the user's file stays, and each copy is left with all its bytes.
  const bool syncFails = qEnvironmentVariableIsSet("ZORBEL_TEST_FSYNC_FAILS");
  for (int run = 0; run < 2; ++run) {
    if (run > 0) restart(app);
    // Written again for each run, because a recovery may have replaced the file with the built-in
    // values.
    app.env.writeIni(settings[run]);
    // Only a good database in the program directory lets the start succeed.
    QCOMPARE(app.start(), fallback);
    QCOMPARE(app.ui.boxes.size(), 1);
    // The second run looks at both backups, so a first one that was written over would be found
    // here.
    for (int k = 0; k <= run; ++k) {
      QFile bak(kept[k]);
      QVERIFY2(bak.open(QIODevice::ReadOnly), qPrintable(kept[k]));
      QCOMPARE(bak.readAll(), settings[k].toUtf8());
    }
    // One recovery makes one backup: after the first run there is no .bak2, after the second no
    // .bak3.
    QVERIFY(!QFile::exists(run == 0 ? kept[1] : app.env.iniPath() + QStringLiteral(".bak3")));
    const QString first = QStringLiteral("The label stock could not be read from %1 (%2)").arg(own, reason);
    // The copies are there with all their bytes, but since the sync failed the message does not
    // promise them. The settings file itself is left in place.
    if (fallback && syncFails) {
      QCOMPARE(app.ui.boxes[0].text,
               first + QStringLiteral(". Zorbel starts with its built-in settings; your settings file was left as it "
                                      "was."));
      QCOMPARE(app.env.readIni(), settings[run]);
      QCOMPARE(app.main().List3->count(), 30);
      // The program runs with the built-in step of 120 although the file still says 240.
      QCOMPARE(app.prog->design.grid_x, int16_t(120));
    } else if (fallback) {
      QCOMPARE(app.ui.boxes[0].text,
               first + QStringLiteral(". Zorbel starts with its built-in settings; your settings were kept in %1.")
                           .arg(kept[run]));
      // The file holds the built-in values; the stock came from the program directory.
      AppFixture fresh;
      fresh.ui.answers = {platform::mb::Yes};
      QVERIFY(fresh.start());
      QCOMPARE(app.env.readIni(), fresh.env.readIni().replace(fresh.env.appDir(), app.env.appDir()));
      QCOMPARE(app.main().List3->count(), 30);
      QCOMPARE(app.prog->design.grid_x, int16_t(120));
    } else {
      // The failure of both databases goes into one fatal report: the user's own file with its
      // reason, then the one in the program directory.
      QCOMPARE(app.ui.boxes[0].text,
               QStringLiteral("Error Number=3024\r\nError Description=%1 nor from %2 (file not found). Your settings "
                              "file was left as it was. error in get_labeltypes\r\nFatal error program cannot continue")
                   .arg(first, app.env.databasePath()));
      // Nothing of the user's is lost: the next start finds their own file again.
      QCOMPARE(app.env.readIni(), settings[run]);
    }
  }
}

void TestStartup::backupOnDiskBeforeTheSettingsChange_data() {
  QTest::addColumn<bool>("syncFails");
  QTest::newRow("synced") << false;
  // As some file systems answer for a folder: the user's file must still survive whole.
  QTest::newRow("every fsync fails with EINVAL") << true;
}

// strace's lines, one per call: the PID (padded to a width) taken off, and a call another
// thread broke into joined with its "resumed" half.
static QStringList straceCalls(const QString &text) {
  static const QRegularExpression line(QStringLiteral("^(\\d+)\\s+(.*)$"));
  static const QRegularExpression resumed(QStringLiteral("^<\\.\\.\\. \\w+ resumed>(.*)$"));
  static const QLatin1String unfinished(" <unfinished ...>");
  // Holds the first half of a broken call by PID. A thread waits in one call at a time, so one
  // entry for each is enough.
  QHash<QString, QString> pending;
  QStringList calls;
  for (const QString &raw : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch m = line.match(raw);
    // Lines that do not begin with a PID, such as the empty one after the last line break, are
    // left out.
    if (!m.hasMatch()) continue;
    QString call = m.captured(2);
    const QRegularExpressionMatch r = resumed.match(call);
    // For example "12 fsync(5 <unfinished ...>" and later "12 <... fsync resumed>) = 0" become
    // "fsync(5) = 0". The joined call takes its place where it finished, which matters to a caller
    // that asks what was done before what.
    if (r.hasMatch()) call = pending.take(m.captured(1)) + r.captured(1);
    if (call.endsWith(unfinished)) {
      pending.insert(m.captured(1), call.chopped(unfinished.size()));
      continue;
    }
    calls << call;
  }
  return calls;
}

// A recovery watched from outside: this test program runs recoveries under strace, and the
// backup must be synced, with its folder, before the settings file is replaced. Where the
// syncs fail, the recoveries themselves check that nothing of the user's was lost.
void TestStartup::backupOnDiskBeforeTheSettingsChange() {
  QFETCH(bool, syncFails);
  // The process number in the name keeps two test runs at the same time from writing to one log.
  const QString log =
      QDir::temp().filePath(QStringLiteral("zorbel-backup-%1.strace").arg(QCoreApplication::applicationPid()));
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);  // the recoveries' own failures
  // -f follows the program's threads and children, and -o keeps the trace out of the program's own
  // output. Only the calls that open, close, sync, rename or link files are recorded.
  QStringList args{
      QStringLiteral("-f"), QStringLiteral("-qq"),
      QStringLiteral("-o"), log,
      QStringLiteral("-e"), QStringLiteral("trace=openat,open,close,fsync,fdatasync,rename,renameat,renameat2,linkat")};
  if (syncFails) {
    // strace answers each fsync with EINVAL itself, so the failure needs no special file system.
    args << QStringLiteral("-e") << QStringLiteral("inject=fsync:error=EINVAL");
    // Starts from the present environment, since the child needs its other settings too, then adds
    // the one variable that unreadableCatalogue looks for.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORBEL_TEST_FSYNC_FAILS"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
  }
  // Slot and row name joined by a colon run that single row of the test.
  args << QCoreApplication::applicationFilePath() << QStringLiteral("unreadableCatalogue:missing, good fallback");
  child.start(QStringLiteral("strace"), args);
  QVERIFY2(child.waitForFinished(120000), "strace did not finish");
  // strace passes on the exit code of the program it ran, and a QtTest program returns 0 when none
  // of its tests failed. This line therefore covers the checks made in the child.
  QCOMPARE(child.exitCode(), 0);
  QFile f(log);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QStringList calls = straceCalls(QString::fromLocal8Bit(f.readAll()));
  f.close();
  // Removed before the checks below, which may leave the test early.
  QFile::remove(log);
  if (syncFails) {
    // The child recovers twice, and each time at least one sync must have been refused. Without
    // this the run would prove nothing about failing syncs.
    QVERIFY2(calls.filter(QRegularExpression(QStringLiteral("^fsync.*EINVAL.*INJECTED"))).size() >= 2,
             "no sync failed");
    // The order checked below needs syncs that succeed, so it does not apply here.
    return;
  }

  // Captures the path and the descriptor. A failed open ends in an error name instead of a number
  // and does not match.
  const QRegularExpression opened(QStringLiteral("open(at)?\\(.*\"([^\"]*)\".*\\) = (\\d+)$"));
  // Only a sync that returned 0 counts.
  const QRegularExpression synced(QStringLiteral("f(data)?sync\\((\\d+)\\)\\s+= 0"));
  const QRegularExpression closed(QStringLiteral("close\\((\\d+)\\)"));
  // The descriptors are kept as text, as the trace gives them. An empty one means that the file is
  // not open, and equals no captured number.
  QString backupFd, folder, folderFd;
  bool backupSynced = false, folderSynced = false, settingsReplaced = false;
  for (const QString &call : calls) {
    const QRegularExpressionMatch o = opened.match(call);
    // The path must end in .bak, so the second recovery's .bak2 is not taken for it, and O_CREAT
    // tells the writing of the backup from a mere look at it.
    if (o.hasMatch() && o.captured(2).endsWith(QLatin1String("/zorbel.ini.bak")) && call.contains("O_CREAT")) {
      backupFd = o.captured(3);
      folder = QFileInfo(o.captured(2)).absolutePath();
      continue;
    }
    if (folder.isEmpty()) continue;  // before the backup
    // Syncing a new file does not by itself secure its name in the folder. The folder has to be
    // opened and synced as well.
    if (o.hasMatch() && o.captured(2) == folder && call.contains(QLatin1String("O_DIRECTORY")))
      folderFd = o.captured(3);
    // A number counts only while it is the file's: a closed one is soon another file's.
    const QRegularExpressionMatch sy = synced.match(call);
    if (sy.hasMatch() && sy.captured(2) == backupFd) backupSynced = true;
    if (sy.hasMatch() && sy.captured(2) == folderFd) folderSynced = true;
    const QRegularExpressionMatch cl = closed.match(call);
    // Without this, a later sync of another file that was given the same number would count as the
    // backup's.
    if (cl.hasMatch() && cl.captured(1) == backupFd) backupFd.clear();
    if (cl.hasMatch() && cl.captured(1) == folderFd) folderFd.clear();
    // The new settings file can take its place by a rename or by a link, so either call marks the
    // moment of the change.
    if ((call.contains(QLatin1String("rename")) || call.contains(QLatin1String("linkat"))) &&
        call.contains(QLatin1String("/zorbel.ini"))) {
      settingsReplaced = true;
      // Stopping here is what proves the order: a sync that comes later in the trace can no longer
      // set the flags.
      break;
    }
  }
  // Checked first, because with no backup found the loop skips the other calls and the messages
  // below would mislead.
  QVERIFY2(!folder.isEmpty(), "no backup was written");
  QVERIFY(settingsReplaced);
  QVERIFY2(backupSynced, "the backup was not synced before the settings file was replaced");
  QVERIFY2(folderSynced, "the backup's folder was not synced before the settings file was replaced");
}

// An empty catalogue is not a damaged one: the start succeeds without labels, and the user can
// still type a label type by hand.
void TestStartup::emptyCatalogue_leavesUsableWindow() {
  AppFixture app;
  app.setLabelStock({});
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  wysiwyg &w = app.main();
  QCOMPARE(w.labeltype->count(), 0);
  QCOMPARE(w.List3->count(), 0);
  QCOMPARE(w.VSElastic6->caption(), QStringLiteral("Number of Labels =  0"));
  // Typing an entry and pressing Enter lays it out.
  w.labeltype->setEditText(QStringLiteral("9999 Typed by hand        1.00 X  4.00"));
  // The key goes to the line edit inside the combo box, which is the widget that has the text
  // being typed.
  QTest::keyClick(w.labeltype->lineEdit(), Qt::Key_Return);
  // One inch by four on a Letter page gives two across and ten down, so 20 labels. The size comes
  // from the typed text, as no stock entry exists.
  QCOMPARE(w.List3->count(), 20);
  QCOMPARE(w.VSElastic9->caption(), QStringLiteral("Label Type = 9999"));
}

void TestStartup::aboutWindowShowsBuildText() {
  // The three numbers are put side by side with no padding: 5, 1 and 32 give 5132, and 5, 10 and 3
  // give 5103.
  QCOMPARE(build_text(5, 1, 32), QStringLiteral("Build - 5132"));
  QCOMPARE(build_text(5, 10, 3), QStringLiteral("Build - 5103"));
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  QStringList builds;
  // Shown twice, so that a text that grew or changed with each showing would be noticed.
  for (int i = 0; i < 2; ++i) {
    // The handler has to be registered before the menu item is triggered, because a modal window
    // holds up the caller until it is closed.
    app.ui.onModal(QStringLiteral("frmabout"), [&builds](QDialog &d) {
      auto &about = static_cast<frmabout &>(d);
      builds << about.Label5->text();
      QTest::mouseClick(about.Command1, Qt::LeftButton);
      QTest::mouseClick(about.Command2, Qt::LeftButton);
    });
    app.main().menuItem(QStringLiteral("mnuabout"))->trigger();
  }
  // Shows that the handler ran both times, and guards the two index accesses that follow.
  QCOMPARE(builds.size(), 2);
  QCOMPARE(builds[0], program_build_text());
  QCOMPARE(builds[1], builds[0]);
  QCOMPARE(app.ui.boxes.size(), 2);  // Support Info, once per showing
}

// Exit asks nothing and saves nothing: no box appears and the settings file is the same before and
// after.
void TestStartup::exitEndsAtOnce() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  const QString before = app.env.readIni();
  // The end of the program reaches the test as an exception, so the process lives on and the state
  // can be checked.
  QVERIFY_THROWS_EXCEPTION(platform::ProgramEnded, app.main().menuItem(QStringLiteral("mnuexit"))->trigger());
  QVERIFY(app.ui.ended);
  QCOMPARE(app.ui.boxes.size(), 0);
  QCOMPARE(app.env.readIni(), before);
}

// The splash window and the main window, in both modes, show their captions whole.
void TestStartup::captionsAreNotClipped() {
  AppFixture app;
  app.env.writeIni(app.fullIni());
  QVERIFY(app.start());
  // Returns nothing, so a QVERIFY2 that fails leaves just this lambda. The test goes on and the
  // remaining windows are still checked. The state is passed along to name the window's mode in
  // the problem text.
  const auto whole = [](QWidget &w, const QString &state) {
    const QString problems = captionProblems(w, state);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
  };
  // The start has already closed its own splash window, so the test makes another one.
  frmsplash splash(*app.prog);
  splash.Label1->setText(program_build_text());  // as its start-up shows it
  whole(splash, {});
  splash.close();
  wysiwyg &w = app.main();
  whole(w, QStringLiteral(" (design)"));
  // The pointer over a barcode names its symbology in the top panel.
  for (int n = 0; !barcode_type_name(n).isEmpty(); ++n) {
    w.lblbarcodetype->setText(barcode_type_name(n));
    whole(w, QStringLiteral(" (") + barcode_type_name(n) + QLatin1Char(')'));
  }
  w.menuItem(QStringLiteral("mnutemplate1"))->trigger();
  // Makes sure that the window really changed its mode; otherwise the design mode would be checked
  // a second time.
  QCOMPARE(app.prog->print.cur_page_type, int16_t(2));
  whole(w, QStringLiteral(" (template)"));
}

// Supplies main(), which also reads the command line. That is how the strace test can ask for a
// single row.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
