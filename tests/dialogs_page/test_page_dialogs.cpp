// The Page Size, Grid Settings and Setup Defaults dialogs, opened from the Options menu of a
// started program and answered as a user answers them; checked against the shared state, the
// laid-out page and the settings file.
#include "app/app_fixture.h"

#include "app/page_surface.h"
#include "dialogs/frmdefaults.h"
#include "dialogs/frmgridsettings.h"
#include "dialogs/frmpagesize.h"
#include "platform/database.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/spin/mhspin.h"
#include "shared/settings_limits.h"
#include "support/captions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// The colour in which grid dots are drawn; finding it at a pixel is how these tests tell that the
// grid is there.
const QColor kDot(128, 0, 128);

// A started program with the settings file at its built-in values (and `edit` applied).
struct Started : AppFixture {
  explicit Started(const std::function<QString(QString)> &edit = {}, bool noStock = false) {
    // Both the settings file and the label stock are prepared before start(), which reads them. An
    // edit gets the whole built-in text and returns the whole text to write.
    env.writeIni(edit ? edit(fullIni()) : fullIni());
    if (noStock) setLabelStock({});
    ok = start();
  }
  bool ok = false;
};

// Goes through the mouse handling of the widget, so check boxes toggle and radio buttons release
// their neighbours as they do for a user.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// The dialog's name and the template type have to belong together: the name chooses which dialog
// the handler meets, and the cast to Dialog is not checked at run time.
template <typename Dialog>
void openFromMenu(Started &app, const char *menuItem, const char *dialog, std::function<void(Dialog &)> fill) {
  // Registered before the menu item is triggered, since the trigger returns only when the dialog
  // is over. The handler holds its own copy of fill.
  app.ui.onModal(QString::fromLatin1(dialog), [fill](QDialog &d) { fill(static_cast<Dialog &>(d)); });
  app.main().menuItem(QString::fromLatin1(menuItem))->trigger();
}

void pageSize(Started &app, std::function<void(frmpagesize &)> fill) {
  openFromMenu<frmpagesize>(app, "mnupageprop", "frmpagesize", std::move(fill));
}
void gridSettings(Started &app, std::function<void(frmgridsettings &)> fill) {
  openFromMenu<frmgridsettings>(app, "mnugidsettings", "frmgridsettings", std::move(fill));
}
void setupDefaults(Started &app, std::function<void(frmdefaults &)> fill) {
  openFromMenu<frmdefaults>(app, "mnuprogdefaults", "frmdefaults", std::move(fill));
}

// The first grid dot sits at column 1 of row 0, so this one pixel answers for the whole grid.
// Tests that care about spacing look at further pixels.
bool hasDot(const Started &app) { return app.main().Picture1->image().pixelColor(1, 0) == kDot; }

// A label-stock entry of the main window's list whose label type is `type`.
QString stockEntry(const Started &app, const QString &type) {
  const QComboBox &list = *app.main().labeltype;
  for (int i = 0; i < list.count(); ++i)
    if (list.itemText(i).startsWith(type)) return list.itemText(i);
  // Without a match the result is an empty string, which the caller has to check before using it
  // to choose an entry.
  return {};
}

// A file that is a database holding only these tables.
void makeDatabase(const QString &path, const QStringList &tables) {
  {
    // The inner block ends the life of the connection object before removeDatabase is called. Qt
    // warns of a connection still in use when a copy of it is alive at that point.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    // One dummy column is enough, as these files serve to test which tables are present and not
    // what they contain.
    for (const QString &t : tables) QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE %1 (x)").arg(t)));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

QByteArray fileBytes(const QString &path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, so a comparison of two readings says
  // something only if the file exists.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Tests of the dialogs start a program each and reach the dialog through its menu item, so the
// menu handler's own work before and after is tested too. settingsLimits calls the shared check
// directly and needs no program.
class TestPageDialogs : public QObject {
  Q_OBJECT
 private slots:
  void pageSize_codes_data();
  void pageSize_codes();
  void pageSize_cancelOrClose_data();
  void pageSize_cancelOrClose();
  void pageSize_gridDrawnAgainOnlyWhenShown_data();
  void pageSize_gridDrawnAgainOnlyWhenShown();

  void grid_loadRangeAndStep();
  void grid_okLaysThePageOut_data();
  void grid_okLaysThePageOut();
  void grid_cancel();

  void defaults_loadLabelType_data();
  void defaults_loadLabelType();
  void defaults_loadBooleans_data();
  void defaults_loadBooleans();
  void defaults_loadShowsTheSettings();
  void defaults_saveStoredForms_data();
  void defaults_saveStoredForms();
  void defaults_saveRewritesFileAndLaysOut();
  void defaults_cancelChangesNothing();
  void defaults_fontTakesEffectOnSave();
  void defaults_refusals_data();
  void defaults_refusals();
  void defaults_databaseBrowseAndSwitch();
  void defaults_labelTypeFromTheSavedStock_data();
  void defaults_labelTypeFromTheSavedStock();

  void settingsLimits_data();
  void settingsLimits();

  void captionsAreNotClipped();
};

// ---- Page Size ----

void TestPageDialogs::pageSize_codes_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("panel");
  QTest::addColumn<double>("surfaceHeight");  // inches
  QTest::addColumn<int>("labels");
  // The surface is not always as high as the paper: for Letter it is 12.5 inches for an 11 inch
  // page, while Legal and Executive have the height of the paper.
  QTest::newRow("Letter") << "optletter" << 1 << "Page = 8.5 x 11.0" << 12.5 << 30;
  QTest::newRow("Legal") << "optlegal" << 2 << "Page = 8.5 x 14.0" << 14.0 << 39;
  QTest::newRow("Executive") << "optexecutive" << 3 << "Page = 7.25 x 10.5" << 10.5 << 20;
}

void TestPageDialogs::pageSize_codes() {
  QFETCH(QString, option);
  QFETCH(int, code);
  QFETCH(QString, panel);
  QFETCH(double, surfaceHeight);
  QFETCH(int, labels);
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  // Marker values for the caption and the page code: neither is one the dialog could leave behind,
  // so both must have been written anew even for Letter, the page already in use.
  w.VSElastic7->setCaption(QStringLiteral("before"));
  app.prog->design.page_size = 0;
  pageSize(app, [&](frmpagesize &d) {
    QCOMPARE(d.windowTitle(), QStringLiteral("Page Size"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Please Select Page Size"));
    QCOMPARE(d.optexecutive->text(), QStringLiteral("7.25 X  10.5 Executive"));
    QVERIFY(d.optletter->isChecked());  // whatever the page is
    click(d.findChild<QRadioButton *>(option));
    click(d.Command1);
  });
  QCOMPARE(app.prog->design.page_size, int16_t(code));
  QCOMPARE(w.VSElastic7->caption(), panel);
  // Heights are held in twips, 1440 to the inch: 12.5 inches are 18000 and 14 inches are 20160.
  QCOMPARE(w.Picture1->heightTwips(), surfaceHeight * 1440);
  // The number of labels follows the paper, and both the list and the shared count have to be
  // brought up to date with it.
  QCOMPARE(w.List3->count(), labels);
  QCOMPARE(app.prog->design.label_count, int16_t(labels));
  QVERIFY(!app.prog->design.pagesize_dlg_cancel);
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
  // The next layout from the settings goes back to their page.
  w.setup_screen();
  // The choice made in the dialog is not written to the settings, so laying the page out from them
  // returns to Letter whichever row ran.
  QCOMPARE(app.prog->design.page_size, int16_t(1));
}

void TestPageDialogs::pageSize_cancelOrClose_data() {
  QTest::addColumn<bool>("escape");
  QTest::newRow("Cancel") << false;
  QTest::newRow("Escape") << true;
}

void TestPageDialogs::pageSize_cancelOrClose() {
  QFETCH(bool, escape);
  // The grid is turned on at start so that the picture has dots that a needless new layout or a
  // lost grid would change.
  Started app([](QString ini) { return ini.replace("displaygrid=False", "displaygrid=True"); });
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  QVERIFY(hasDot(app));
  // QImage shares its data until one side is changed, so this copy keeps the picture as it is now
  // even when the page is drawn on later.
  const QImage before = w.Picture1->image();
  pageSize(app, [&](frmpagesize &d) {
    // Another paper is chosen first; without it, a cancel that wrongly applied the choice would
    // look the same as one that did not.
    click(d.optlegal);
    if (escape)
      QTest::keyClick(&d, Qt::Key_Escape);
    else
      click(d.Command2);
    QVERIFY(!d.isVisible());
  });
  QCOMPARE(app.prog->design.page_size, int16_t(1));
  QCOMPARE(w.VSElastic7->caption(), QStringLiteral("Page = 8.5 x 11.0"));
  QCOMPARE(w.Picture1->heightTwips(), 12.5 * 1440);
  QCOMPARE(w.Picture1->image(), before);
  QVERIFY(!app.prog->design.pagesize_dlg_cancel);  // set back by the menu handler
}

void TestPageDialogs::pageSize_gridDrawnAgainOnlyWhenShown_data() {
  QTest::addColumn<bool>("shown");
  QTest::newRow("grid shown") << true;
  QTest::newRow("grid hidden") << false;
}

void TestPageDialogs::pageSize_gridDrawnAgainOnlyWhenShown() {
  QFETCH(bool, shown);
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  w.show_grid();  // dots on the page, whatever the flag says
  // The flag is set apart from what is drawn. The dots are on the page in both rows, and the new
  // layout must follow the flag: draw them again or leave the page without them.
  app.prog->design.grid_visible = shown;
  pageSize(app, [](frmpagesize &d) {
    click(d.optlegal);
    click(d.Command1);
  });
  QCOMPARE(w.Picture1->heightTwips(), 14.0 * 1440);
  // The second probe below is at row 8 * 165 = 1320. The step of 120 twips is 8 pixels, so a dot
  // belongs there; the old surface ended at 12.5 * 96 = 1200 and the new one ends at 1344, so the
  // row exists on the new page alone.
  QCOMPARE(hasDot(app), shown);
  // Dots down the whole new page, not only the old one.
  QCOMPARE(w.Picture1->image().pixelColor(1, 8 * 165) == kDot, shown);
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
}

// ---- Grid Settings ----

void TestPageDialogs::grid_loadRangeAndStep() {
  Started app;
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  // Two different values, neither of them the 120 from the settings, show that each spin control
  // is filled from its own variable and not from the file.
  dg.grid_x = 240;
  dg.grid_y = 90;
  dg.grid_visible = true;
  gridSettings(app, [](frmgridsettings &d) {
    QCOMPARE(d.windowTitle(), QStringLiteral("Grid Settings"));
    QCOMPARE(d.MhSpin1->value(), 240);
    QCOMPARE(d.MhSpin2->value(), 90);
    QVERIFY(d.Check3D2->isChecked());
    QCOMPARE(d.Check3D2->text(), QStringLiteral("Show Grid"));
    QCOMPARE(d.MhSpin1->tag(), QStringLiteral("Xcord"));
    QCOMPARE(d.MhSpin2->tag(), QStringLiteral("Ycord"));
    for (platform::MhSpin *s : {d.MhSpin1, d.MhSpin2}) {
      QCOMPARE(s->min(), 1);
      QCOMPARE(s->max(), 32767);
      QCOMPARE(s->increment(), 30);
    }
    // One step adds the increment: 240 + 30 = 270. The settings of the other control below lie
    // outside the range on either side and are held at 1 and 32767.
    d.MhSpin1->stepUp();
    QCOMPARE(d.MhSpin1->value(), 270);
    d.MhSpin2->setValue(0);
    QCOMPARE(d.MhSpin2->value(), 1);
    d.MhSpin2->setValue(99999);
    QCOMPARE(d.MhSpin2->value(), 32767);
    // Leaves by Command2, the cancel of this dialog, so the values tried here are not applied.
    click(d.Command2);
  });
}

void TestPageDialogs::grid_okLaysThePageOut_data() {
  QTest::addColumn<bool>("tick");
  QTest::newRow("Show Grid ticked") << true;
  QTest::newRow("Show Grid unticked") << false;
}

void TestPageDialogs::grid_okLaysThePageOut() {
  QFETCH(bool, tick);
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  design_globals &dg = app.prog->design;
  // A page size from the page dialog lasts until the page is laid out from the settings.
  pageSize(app, [](frmpagesize &d) {
    click(d.optlegal);
    click(d.Command1);
  });
  QCOMPARE(dg.page_size, int16_t(2));
  // Draws the old grid first, so the unticked row proves that the dots are taken away and not
  // merely never drawn.
  w.show_grid();
  gridSettings(app, [&](frmgridsettings &d) {
    // One key press is enough for the step of 30, and it tests the keyboard road into the control;
    // the other control is set directly.
    QTest::keyClick(d.MhSpin1, Qt::Key_Up);  // 120 -> 150
    d.MhSpin2->setValue(240);
    d.Check3D2->setChecked(tick);
    click(d.Command1);
  });
  QCOMPARE(dg.grid_x, int16_t(150));
  QCOMPARE(dg.grid_y, int16_t(240));
  QCOMPARE(dg.grid_visible, tick);
  // Confirming the grid lays the page out from the settings, which ends the Legal page chosen
  // above and brings Letter and its 12.5 inch surface back.
  QCOMPARE(dg.page_size, int16_t(1));
  QCOMPARE(w.Picture1->heightTwips(), 12.5 * 1440);
  const QImage &img = w.Picture1->image();
  QCOMPARE(img.pixelColor(1, 0) == kDot, tick);
  QCOMPARE(img.pixelColor(1 + 10, 16) == kDot, tick);  // 150 and 240 twips: 10 and 16 pixels
  // With the old step of 120 twips a dot would stand here, 8 pixels across and 8 down. Its absence
  // shows that the old grid is gone and has not been drawn over.
  QVERIFY(img.pixelColor(1 + 8, 8) != kDot);
  QVERIFY(!dg.grid_dlg_cancel);
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
}

void TestPageDialogs::grid_cancel() {
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  design_globals &dg = app.prog->design;
  dg.page_size = 2;  // would go back to 1 if the page were laid out again
  const QImage before = w.Picture1->image();
  gridSettings(app, [](frmgridsettings &d) {
    // Both a step and the tick are changed, so that the values, the flag and the picture can each
    // be seen to stay as they were.
    d.MhSpin1->setValue(600);
    d.Check3D2->setChecked(true);
    click(d.Command2);
  });
  QCOMPARE(dg.grid_x, int16_t(120));
  QVERIFY(!dg.grid_visible);
  QCOMPARE(dg.page_size, int16_t(2));
  QCOMPARE(w.Picture1->image(), before);
  QVERIFY(!dg.grid_dlg_cancel);
}

// ---- Setup Defaults: load ----

void TestPageDialogs::defaults_loadLabelType_data() {
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QString>("shown");  // the start of Combo2's text; empty: nothing shown
  // The setting holds the type alone while the list shows the type with its description, so they
  // are matched by the first characters.
  QTest::newRow("matching") << "5163"
                            << "5163 Shipping Labels";
  // Four characters are compared, so the fifth in "5163x" does not matter and the entry for 5163
  // is still found.
  QTest::newRow("matching on 4 characters") << "5163x"
                                            << "5163 Shipping Labels";
  QTest::newRow("matching none") << "9999"
                                 << "";
}

void TestPageDialogs::defaults_loadLabelType() {
  QFETCH(QString, setting);
  QFETCH(QString, shown);
  // The replacement works only while the built-in file contains exactly this text. If that line
  // changes, replace() finds nothing and the program starts on the default without any complaint.
  Started app([&](QString ini) { return ini.replace("labeltype=5160", "labeltype=" + setting); });
  QVERIFY(app.ok);
  setupDefaults(app, [&](frmdefaults &d) {
    // The dialog's list is filled from the same label stock as the one in the main window; count
    // and one entry are compared to show it.
    QCOMPARE(d.Combo2->count(), app.main().labeltype->count());
    QCOMPARE(d.Combo2->itemText(3), app.main().labeltype->itemText(3));
    if (shown.isEmpty())
      QCOMPARE(d.Combo2->currentText(), QString());
    else
      QVERIFY2(d.Combo2->currentText().startsWith(shown), qPrintable(d.Combo2->currentText()));
    click(d.Command2);
  });
}

void TestPageDialogs::defaults_loadBooleans_data() {
  QTest::addColumn<QString>("bold");
  QTest::addColumn<QString>("italic");
  QTest::addColumn<QString>("underline");
  QTest::addColumn<bool>("isBold");
  QTest::addColumn<bool>("isItalic");
  QTest::addColumn<bool>("isUnderlined");
  QTest::newRow("words") << "True"
                         << "False"
                         << "True" << true << false << true;
  // Numbers are read as truth values: any of -1 and 1 turns the style on, 0 turns it off.
  QTest::newRow("numbers") << "-1"
                           << "1"
                           << "0" << true << true << false;
  QTest::newRow("words the other way") << "False"
                                       << "True"
                                       << "False" << false << true << false;
  // A text that is neither a known word nor a number is passed over, and the style stays off
  // instead of the load failing. Even "yes" does not count as true.
  QTest::newRow("other text is skipped") << "yes"
                                         << "maybe"
                                         << "no" << false << false << false;
}

void TestPageDialogs::defaults_loadBooleans() {
  QFETCH(QString, bold);
  QFETCH(QString, italic);
  QFETCH(QString, underline);
  QFETCH(bool, isBold);
  QFETCH(bool, isItalic);
  QFETCH(bool, isUnderlined);
  Started app([&](QString ini) {
    // The replacements run one after the other on the same string, since replace() changes it in
    // place and returns a reference to it.
    return ini.replace("textbold=-1", "textbold=" + bold)
        .replace("textitalic=0", "textitalic=" + italic)
        .replace("textunderline=0", "textunderline=" + underline);
  });
  QVERIFY(app.ok);
  setupDefaults(app, [&](frmdefaults &d) {
    QCOMPARE(d.Text5->font().bold(), isBold);
    QCOMPARE(d.Text5->font().italic(), isItalic);
    QCOMPARE(d.Text5->font().underline(), isUnderlined);
    click(d.Command2);
  });
}

void TestPageDialogs::defaults_loadShowsTheSettings() {
  Started app([](QString ini) {
    // Nearly every value is moved away from its built-in one, so a control that shows its own
    // default and not the setting fails. The vertical grid step is left at 120 and must differ
    // from the horizontal one, 60.
    return ini.replace("barcodetype=1", "barcodetype=5")
        .replace("bardensity=3", "bardensity=2")
        .replace("barrotation=0", "barrotation=1")
        .replace("barchecksum=0", "barchecksum=1")
        .replace("barwidth=15", "barwidth=22")
        .replace("barheight=.5", "barheight=.75")
        .replace("pagesize=1", "pagesize=3")
        .replace("gridx= 120", "gridx=60")
        .replace("displaygrid=False", "displaygrid=True")
        .replace("textsize=8", "textsize=14")
        .replace("textforecolor=0", "textforecolor=255");
  });
  QVERIFY(app.ok);
  app.ui.setMousePointer(platform::PointerNormal);
  setupDefaults(app, [&](frmdefaults &d) {
    QCOMPARE(d.windowTitle(), QStringLiteral("Setup Defaults"));
    QCOMPARE(d.VSIndexTab1->count(), 4);
    QCOMPARE(d.VSIndexTab1->tabText(0), QStringLiteral("Page Defaults"));
    QCOMPARE(d.VSIndexTab1->tabText(3), QStringLiteral("Database Defaults"));
    QCOMPARE(d.VSIndexTab1->currentIndex(), 0);
    QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
    QCOMPARE(d.Combo1->count(), 19);
    QCOMPARE(d.Combo1->currentIndex(), 5);
    // Density 2 selects the second density button, and rotation 1 the second rotation button.
    QVERIFY(d.Option3D2->isChecked());
    QVERIFY(d.Option3D5->isChecked());
    QVERIFY(d.Check3D1->isChecked());
    QCOMPARE(d.MhSpin1->value(), 22);
    // The bar width moves by 1 while the grid steps move by 30, although both use the same kind of
    // control.
    QCOMPARE(d.MhSpin1->increment(), 1);
    QCOMPARE(d.MhSpin2->increment(), 30);
    // Sizes are shown as the text in the file, ".75" and not "0.75", so saving untouched values
    // does not rewrite them in another form.
    QCOMPARE(d.Text3->text(), QStringLiteral(".75"));
    QCOMPARE(d.Text1->text(), QStringLiteral(".03125"));
    QCOMPARE(d.Text2->text(), QStringLiteral(".0625"));
    QVERIFY(d.optexecutive->isChecked());
    QCOMPARE(d.MhSpin2->value(), 60);
    QCOMPARE(d.MhSpin3->value(), 120);
    QVERIFY(d.Check3D2->isChecked());
    QCOMPARE(d.Text5->text(), QStringLiteral("arial"));
    QCOMPARE(d.Text5->font().pointSizeF(), 14.0);
    // The setting 255 is pure red, as red is held in the low byte of a colour.
    QCOMPARE(d.Text5->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(d.Text4->text(), app.env.databasePath());
    click(d.Command2);
  });
}

// ---- Setup Defaults: save and cancel ----

void TestPageDialogs::defaults_saveStoredForms_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("storedType");
  QTest::addColumn<QString>("storedWidth");
  QTest::addColumn<int>("density");  // 1 Low, 2 Medium, 3 High
  QTest::addColumn<bool>("checksums");
  // The stored forms are fixed texts: the type is padded to two places, so 5 becomes " 5" and 12
  // stays "12", while the width has a blank before the number, " 15" or " 3".
  QTest::newRow("UPC A, width 15, low, checksums") << 5 << 15 << " 5"
                                                   << " 15" << 1 << true;
  QTest::newRow("Code 128 A, width 3, medium") << 12 << 3 << "12"
                                               << " 3" << 2 << false;
}

void TestPageDialogs::defaults_saveStoredForms() {
  QFETCH(int, type);
  QFETCH(int, width);
  QFETCH(QString, storedType);
  QFETCH(QString, storedWidth);
  QFETCH(int, density);
  QFETCH(bool, checksums);
  Started app;
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  // Turns the number stored in the file, 1 to 3, into its button, for making the choice and for
  // checking it when the dialog is opened again.
  const auto densityButton = [](frmdefaults &d, int n) {
    return n == 1 ? d.Option3D1 : n == 2 ? d.Option3D2 : d.Option3D3;
  };
  setupDefaults(app, [&](frmdefaults &d) {
    d.Combo1->setCurrentIndex(type);
    d.MhSpin1->setValue(width);
    // Option3D4 is the button for rotation 0; the stored value is checked below.
    d.Option3D4->setChecked(true);
    click(densityButton(d, density));
    // A click toggles, so it is made only when the box does not yet show the wanted state.
    if (d.Check3D1->isChecked() != checksums) click(d.Check3D1);
    click(d.Command1);
  });
  QCOMPARE(dg.def_barcodetype, storedType);
  QCOMPARE(dg.def_barwidth, storedWidth);
  QCOMPARE(dg.def_barrotation, QStringLiteral("0"));
  // The two styles show the rule: saving takes italic from the sample and writes it as a word,
  // where the file had 0, while bold keeps its "-1".
  QCOMPARE(dg.def_textitalic, QStringLiteral("False"));  // the sample's italic, as a word
  QCOMPARE(dg.def_textbold, QStringLiteral("-1"));       // no font chosen: as it was
  const QString ini = app.env.readIni();
  // The line end is part of the search, so that a width of " 3" cannot be found inside a line that
  // says " 30".
  QVERIFY2(ini.contains("barcodetype=" + storedType + "\n"), qPrintable(ini));
  QVERIFY2(ini.contains("barwidth=" + storedWidth + "\n"), qPrintable(ini));
  // Density and checksums on the scales the load reads: the next showing shows the choice.
  QVERIFY2(ini.contains(QStringLiteral("bardensity=%1\n").arg(density)), qPrintable(ini));
  QVERIFY2(ini.contains(QStringLiteral("barchecksum=%1\n").arg(checksums ? 1 : 0)), qPrintable(ini));
  // The second showing closes the circle: what was saved must be read back as the same button and
  // the same tick, which fails if saving and loading use different scales.
  setupDefaults(app, [&](frmdefaults &d) {
    QVERIFY(densityButton(d, density)->isChecked());
    QCOMPARE(d.Check3D1->isChecked(), checksums);
    click(d.Command2);
  });
}

void TestPageDialogs::defaults_saveRewritesFileAndLaysOut() {
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  design_globals &dg = app.prog->design;
  // The full entry with its description is needed, because findText below looks for the whole text
  // of an entry.
  const QString stock = stockEntry(app, QStringLiteral("5163"));
  QVERIFY(!stock.isEmpty());
  dg.grid_visible = false;
  setupDefaults(app, [&](frmdefaults &d) {
    d.Combo2->setCurrentIndex(d.Combo2->findText(stock));
    d.Text1->setText(QStringLiteral(".25"));
    // The blank in front is deliberate: a margin is stored as typed, " .5", and still has to be
    // read as the number one half.
    d.Text2->setText(QStringLiteral(" .5"));
    d.Text3->setText(QStringLiteral("1.25"));
    click(d.optlegal);
    d.MhSpin2->setValue(30);
    d.MhSpin3->setValue(60);
    d.Check3D2->setChecked(true);
    click(d.Command1);
    QVERIFY(!d.isVisible());
  });
  QVERIFY(app.ui.boxes.isEmpty());
  // Only the model number is stored, not the whole entry that was chosen in the list.
  QCOMPARE(dg.def_labeltype, QStringLiteral("5163"));
  QCOMPARE(dg.def_leftmargin, QStringLiteral(".25"));
  QCOMPARE(dg.def_topmargin, QStringLiteral(" .5"));
  QCOMPARE(dg.def_barheight, QStringLiteral("1.25"));
  QCOMPARE(dg.def_pagesize, QStringLiteral("2"));
  QCOMPARE(dg.grid_x, int16_t(30));
  QCOMPARE(dg.grid_y, int16_t(60));
  QVERIFY(dg.grid_visible);
  QVERIFY(!dg.defaults_saved);  // set back by the menu handler

  // The page laid out again with the new stock, margins and paper, and the grid drawn.
  QCOMPARE(w.labeltype->currentText(), stock);
  QCOMPARE(w.VSElastic9->caption(), QStringLiteral("Label Type = 5163"));
  QCOMPARE(dg.page_size, int16_t(2));
  QCOMPARE(w.Picture1->heightTwips(), 14.0 * 1440);
  // The seven characters from position 14 of a list line hold the distance from the top, set to
  // the right. The first label therefore starts at the new top margin of half an inch.
  QCOMPARE(w.List3->item(0)->text().mid(14, 7), QStringLiteral("     .5"));
  QCOMPARE(w.Picture1->image().pixelColor(1 + 2, 4), kDot);  // 30 and 60 twips: 2 and 4 pixels
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);

  // The whole file, in the writer's forms.
  const QString ini = app.env.readIni();
  // Several of these lines carry a blank after the equals sign, which belongs to the writer's form
  // of a number. The failing line is handed to QVERIFY2 so that the report names it.
  for (const char *line : {"gridx= 30", "gridy= 60", "displaygrid=False", "labeltype=5163", "leftmargin=.25",
                           "topmargin= .5", "barheight=1.25", "pagesize=2", "textfont=arial"})
    QVERIFY2(ini.contains(QString::fromLatin1(line)), line);
}

void TestPageDialogs::defaults_cancelChangesNothing() {
  // Bold is turned off at the start, because the font chosen below is bold and the difference must
  // be visible.
  Started app([](QString ini) { return ini.replace("textbold=-1", "textbold=0"); });
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  // The whole text is kept, so the later comparison also catches a file that was rewritten with
  // the same values in another form.
  const QString iniBefore = app.env.readIni();
  dg.page_size = 3;  // would go back to 1 if the page were laid out again
  // Answers the font dialog with a choice that differs from the settings in name, weight, size and
  // colour.
  app.ui.commonDialogAnswers << [](platform::CommonDialog &c, int) {
    c.FontName = QStringLiteral("DejaVu Serif");
    c.FontBold = true;
    c.FontSize = 20;
    c.Color = 0xFF;
    return true;
  };
  setupDefaults(app, [&](frmdefaults &d) {
    // Goes to the tab with index 2 for the font button before clicking it.
    d.VSIndexTab1->setCurrentIndex(2);
    click(d.Command3D1);
    // The sample must follow the choice even though the dialog is cancelled later; the settings
    // compared after the cancel must not.
    QVERIFY(d.Text5->font().bold());  // the sample shows the choice
    d.Text1->setText(QStringLiteral(".5"));
    click(d.optlegal);
    d.Combo1->setCurrentIndex(7);
    click(d.Command2);
  });
  QCOMPARE(app.env.readIni(), iniBefore);
  QCOMPARE(dg.def_textbold, QStringLiteral("0"));
  QCOMPARE(dg.def_textsize, QStringLiteral("8"));
  QCOMPARE(dg.def_textforecolor, QStringLiteral("0"));
  QCOMPARE(dg.def_textfont, QStringLiteral("arial"));
  QCOMPARE(dg.def_leftmargin, QStringLiteral(".03125"));
  QCOMPARE(dg.def_barcodetype, QStringLiteral("1"));
  QCOMPARE(dg.page_size, int16_t(3));
  QVERIFY(!dg.defaults_saved);
}

void TestPageDialogs::defaults_fontTakesEffectOnSave() {
  Started app([](QString ini) { return ini.replace("textbold=-1", "textbold=0"); });
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  app.ui.commonDialogAnswers << [](platform::CommonDialog &c, int action) {
    // The handler cannot use QCOMPARE, as it returns a bool. It answers false instead, which
    // counts as a cancel, and the comparison of the sample's font name then fails.
    if (action != platform::CommonDialog::ShowFont) return false;
    // The dialog opens on the settings.
    if (c.FontName != QLatin1String("arial") || c.FontBold || c.FontSize != 8 || c.Flags != 257) return false;
    c.FontName = QStringLiteral("DejaVu Serif");
    c.FontBold = true;
    c.FontItalic = true;
    c.FontSize = 12;
    // In decimal this is 255 * 65536 = 16711680, the form in which the colour is stored and looked
    // for in the file.
    c.Color = 0xFF0000;
    return true;
  };
  setupDefaults(app, [&](frmdefaults &d) {
    click(d.Command3D1);
    QCOMPARE(d.Text5->text(), QStringLiteral("DejaVu Serif"));
    // Choosing a font changes the sample only; the shared settings wait for Command1.
    QCOMPARE(dg.def_textbold, QStringLiteral("0"));  // nothing yet
    click(d.Command1);
  });
  QCOMPARE(dg.def_textfont, QStringLiteral("DejaVu Serif"));
  QCOMPARE(dg.def_textsize, QStringLiteral("12"));
  // Styles taken from the dialog are stored as words, so the former "0" becomes "True". The load
  // accepts both forms.
  QCOMPARE(dg.def_textbold, QStringLiteral("True"));
  QCOMPARE(dg.def_textitalic, QStringLiteral("True"));
  QCOMPARE(dg.def_textforecolor, QStringLiteral("16711680"));
  const QString ini = app.env.readIni();
  for (const char *line : {"textfont=DejaVu Serif", "textsize=12", "textbold=True", "textitalic=True",
                           "textforecolor=16711680", "textunderline=0"})
    QVERIFY2(ini.contains(QString::fromLatin1(line)), line);
}

void TestPageDialogs::defaults_refusals_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("typed");  // %missing, %text, %tables: a file the test makes
  QTest::addColumn<QString>("paper");
  QTest::addColumn<QString>("message");  // empty: saved
  const QString left =
      QStringLiteral("The left margin must be a number of inches from 0 to less than the page width of 8.52");
  const QString top =
      QStringLiteral("The top margin must be a number of inches from 0 to less than the page height of 11");
  const QString height = QStringLiteral("The barcode height must be a number of inches greater than 0");
  const QString stock = QStringLiteral("The label type must be one of the label stock entries of the list");
  const QString db = QStringLiteral("The default database must be an existing label database: ");
  QTest::newRow("left margin not a number") << "Text1"
                                            << "abc"
                                            << "optletter" << left;
  // The whole text has to be a number: a valid beginning such as ".5" does not save a margin that
  // goes on with letters.
  QTest::newRow("left margin with text after") << "Text1"
                                               << ".5in"
                                               << "optletter" << left;
  QTest::newRow("left margin empty") << "Text1"
                                     << ""
                                     << "optletter" << left;
  QTest::newRow("left margin negative") << "Text1"
                                        << "-.1"
                                        << "optletter" << left;
  // The upper bound itself is out. A margin of exactly 8.52 leaves no page and is refused.
  QTest::newRow("left margin beyond the page") << "Text1"
                                               << "8.52"
                                               << "optletter" << left;
  // The bound follows the paper ticked in the same dialog, not the one in the settings: 7.5 would
  // fit on Letter but lies beyond the 7.25 of Executive.
  QTest::newRow("left margin beyond Executive")
      << "Text1"
      << "7.5"
      << "optexecutive"
      << "The left margin must be a number of inches from 0 to less than the page width of 7.25";
  // Zero is a valid margin, unlike the bar height further down, which has to be greater than 0.
  QTest::newRow("left margin of 0 is kept") << "Text1"
                                            << "0"
                                            << "optletter"
                                            << "";
  QTest::newRow("top margin beyond Letter") << "Text2"
                                            << "11"
                                            << "optletter" << top;
  // The counterpart to the row before: 12 inches are too much for the 11 of Letter but fit on
  // Legal.
  QTest::newRow("top margin within Legal") << "Text2"
                                           << "12"
                                           << "optlegal"
                                           << "";
  QTest::newRow("bar height 0") << "Text3"
                                << "0"
                                << "optletter" << height;
  QTest::newRow("bar height not a number") << "Text3"
                                           << "tall"
                                           << "optletter" << height;
  QTest::newRow("bar height number text") << "Text3"
                                          << " .75"
                                          << "optletter"
                                          << "";
  QTest::newRow("label type empty") << "Combo2"
                                    << ""
                                    << "optletter" << stock;
  QTest::newRow("label type blanks") << "Combo2"
                                     << "    "
                                     << "optletter" << stock;
  QTest::newRow("label type unknown") << "Combo2"
                                      << "9999"
                                      << "optletter" << stock;
  // An entry may be typed as the bare model number; it need not be picked from the list with its
  // description.
  QTest::newRow("label type typed") << "Combo2"
                                    << "5163"
                                    << "optletter"
                                    << "";
  QTest::newRow("database missing") << "Text4"
                                    << "%missing"
                                    << "optletter" << db + "%missing was not found";
  // A folder does exist, but it is not a file, and so it gets the same message as a missing one.
  QTest::newRow("database a folder") << "Text4"
                                     << "%folder"
                                     << "optletter" << db + "%folder was not found";
  QTest::newRow("database a text file") << "Text4"
                                        << "%text"
                                        << "optletter" << db + "%text is not a database";
  // Only the missing tables are named. The test makes the file with five of the needed ones, and
  // the three left out are those in the message.
  QTest::newRow("database without its tables")
      << "Text4"
      << "%tables"
      << "optletter" << db + "%tables has no table save_lines, save_shapes, serial_tags";
}

void TestPageDialogs::defaults_refusals() {
  QFETCH(QString, control);
  QFETCH(QString, typed);
  QFETCH(QString, paper);
  QFETCH(QString, message);
  Started app;
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  // The files the database cases name.
  const auto file = [&](QString text) {
    // The parameter is a copy, so the row's text is changed only where the result is assigned
    // back. The same replacement serves the typed path and the expected message, which repeats
    // that path.
    return text.replace("%missing", app.env.path("none.mdb"))
        .replace("%folder", app.env.path(""))
        .replace("%text", app.env.path("notes.mdb"))
        .replace("%tables", app.env.path("other.mdb"));
  };
  {
    // The block closes the file when it ends, so its contents are on disk before the dialog looks
    // at it.
    QFile f(app.env.path("notes.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a database\n");
  }
  makeDatabase(app.env.path("other.mdb"), {"LABEL_TYPES", "save_page", "save_barcode", "save_text", "PICTURE_DATA"});
  // Read after the tables are made and compared at the end, because checking a database must not
  // change it.
  const QByteArray otherBefore = fileBytes(app.env.path("other.mdb"));
  typed = file(typed);
  message = file(message);
  const QString iniBefore = app.env.readIni();
  // A copy of the whole shared state, not a reference, so that later changes can be seen against
  // it.
  const design_globals before = dg;

  bool stillOpen = false;
  QString focused;
  setupDefaults(app, [&](frmdefaults &d) {
    click(d.findChild<QRadioButton *>(paper));
    // The margins, height and path are line edits, while Combo2 is not. For it the search by type
    // and name gives null, and the text goes into the combo's edit field.
    if (auto *box = d.findChild<QLineEdit *>(control))
      box->setText(typed);
    else
      d.Combo2->setEditText(typed);
    // Saving starts from the tab with index 2. When the refused control lies on another tab, the
    // dialog has to bring that tab forward before it can give the control the focus.
    d.VSIndexTab1->setCurrentIndex(2);
    click(d.Command1);
    stillOpen = d.isVisible();
    // Noted while the dialog is still open, as the focus is gone once it has closed.
    if (QWidget *f = QApplication::focusWidget()) focused = f->objectName();
    if (stillOpen) QCOMPARE(d.VSIndexTab1->currentWidget()->isAncestorOf(d.findChild<QWidget *>(control)), true);
  });
  // An empty message marks a row that must be saved: no box, dialog closed and a changed file.
  if (message.isEmpty()) {
    QVERIFY2(app.ui.boxes.isEmpty(), qPrintable(app.ui.texts().join('|')));
    QVERIFY(!stillOpen);
    QVERIFY(app.env.readIni() != iniBefore);
    return;
  }
  QCOMPARE(app.ui.texts(), QStringList{message});
  QCOMPARE(app.ui.boxes[0].flags, platform::mb::OKOnly);
  QVERIFY(stillOpen);
  QCOMPARE(focused, control);
  // Nothing stored, nothing written, the page not laid out again.
  QCOMPARE(app.env.readIni(), iniBefore);
  QCOMPARE(dg.def_leftmargin, before.def_leftmargin);
  QCOMPARE(dg.def_topmargin, before.def_topmargin);
  QCOMPARE(dg.def_labeltype, before.def_labeltype);
  QCOMPARE(dg.def_database, before.def_database);
  QCOMPARE(dg.def_pagesize, before.def_pagesize);
  QCOMPARE(fileBytes(app.env.path("other.mdb")), otherBefore);
}

void TestPageDialogs::defaults_databaseBrowseAndSwitch() {
  Started app;
  QVERIFY(app.ok);
  wysiwyg &w = app.main();
  design_globals &dg = app.prog->design;
  print_globals &pg = app.prog->print;
  const QString other = app.env.path("copy.mdb");
  // The copy has all the tables of the current database, so it passes the check for a label
  // database.
  QVERIFY(QFile::copy(app.env.databasePath(), other));
  const QByteArray otherBefore = fileBytes(other);
  // The merge source is a database of its own and must not follow the switch, so it gets a path
  // that can be recognised afterwards.
  w.Datamerge->DatabaseName = app.env.path("merge.mdb");

  // Saving with the same database keeps the page's identity.
  pg.page_new = 0;
  setupDefaults(app, [](frmdefaults &d) { click(d.Command1); });
  QCOMPARE(pg.page_new, int16_t(0));

  // The answers are used in turn: the first browse is cancelled and must leave the path alone, the
  // second picks the copy.
  app.ui.commonDialogAnswers << [](platform::CommonDialog &, int) { return false; };  // cancelled
  app.pickFile(other);
  setupDefaults(app, [&](frmdefaults &d) {
    d.VSIndexTab1->setCurrentIndex(3);
    click(d.Command3D2);
    QCOMPARE(d.Text4->text(), app.env.databasePath());
    click(d.Command3D2);
    QCOMPARE(d.Text4->text(), other);
    QCOMPARE(d.CMDialog1->Filter, QStringLiteral("DataBase (*.mdb)|*.mdb"));
    click(d.Command1);
  });
  // An existing database is picked: nothing asks to replace it, nothing is written to it.
  QCOMPARE(app.ui.commonDialogsShown, (QList<int>{platform::CommonDialog::ShowOpen, platform::CommonDialog::ShowOpen}));
  QVERIFY(app.ui.boxes.isEmpty());
  QCOMPARE(fileBytes(other), otherBefore);
  QCOMPARE(dg.def_database, other);
  QVERIFY(app.env.readIni().contains("database=" + other));
  // The six data controls of the main window must all point to the new file; one left behind would
  // go on reading the old database.
  for (platform::DataControl *d : {w.Data1, w.Data2, w.Data3, w.Data4, w.Data5, w.Data6})
    QCOMPARE(d->DatabaseName, other);
  QCOMPARE(w.Datamerge->DatabaseName, app.env.path("merge.mdb"));
  QCOMPARE(pg.page_new, int16_t(-1));
  // The label stock comes from the new database from now on.
  w.Data1->Refresh();
  // The new name alone does not open anything, so the control is refreshed first and then asked
  // for the file it really uses.
  QCOMPARE(w.Data1->database()->path(), other);
}

void TestPageDialogs::defaults_labelTypeFromTheSavedStock_data() {
  QTest::addColumn<bool>("started");   // the program started on no label stock
  QTest::addColumn<bool>("switched");  // saved with another database, whose stock is `stock`
  QTest::addColumn<QString>("stock");  // model numbers, comma-separated; "null": a row with a Null
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // empty: saved
  const QString stock = QStringLiteral("The label type must be one of the label stock entries of the list");
  const QString empty = QStringLiteral("The label type must not be empty");
  // Without any stock there is nothing to match against, so a typed type is accepted as it is. An
  // empty one is still refused, with a message that does not speak of a list.
  QTest::newRow("started on no stock, typed") << true << false << ""
                                              << "AB12"
                                              << "";
  QTest::newRow("started on no stock, empty") << true << false << ""
                                              << "" << empty;
  QTest::newRow("to a database with no stock, typed") << false << true << ""
                                                      << "AB12"
                                                      << "";
  // A row whose model number is Null offers no type, so this database counts as one without stock.
  QTest::newRow("to a database with only a Null row") << false << true << "null"
                                                      << "AB12"
                                                      << "";
  QTest::newRow("to a database with no stock, blanks") << false << true << ""
                                                       << "   " << empty;
  // The list in the dialog still shows the current stock, yet 8888 is accepted, because the check
  // looks into the database that is about to be saved.
  QTest::newRow("to a database with its own stock") << false << true << "7777,8888"
                                                    << "8888"
                                                    << "";
  // The reverse case: 5160 is in the current list but not in the new stock, and so it is refused.
  QTest::newRow("to another stock, a type of the current only") << false << true << "7777"
                                                                << "5160" << stock;
  QTest::newRow("from no stock to a stock, a type it lacks") << true << true << "7777"
                                                             << "AB12" << stock;
}

void TestPageDialogs::defaults_labelTypeFromTheSavedStock() {
  QFETCH(bool, started);
  QFETCH(bool, switched);
  QFETCH(QString, stock);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  Started app({}, started);
  QVERIFY(app.ok);
  const QString other = app.env.path("other.mdb");
  if (switched) {
    // Starting from a full copy keeps all tables in place. Only the rows of the stock are
    // replaced, so a refusal can come from the label type alone.
    QVERIFY(QFile::copy(app.env.databasePath(), other));
    auto db = platform::Database::open(other);
    db->execute(QStringLiteral("DELETE FROM LABEL_TYPES"));
    // Empty parts are skipped, so an empty column inserts no row at all and does not add one with
    // an empty model number.
    for (const QString &model : stock.split(u',', Qt::SkipEmptyParts))
      db->execute(
          QStringLiteral("INSERT INTO LABEL_TYPES VALUES (?, ?, ?, ?)"),
          {model == QLatin1String("null") ? QVariant() : QVariant(model), QStringLiteral("Own stock"), 1.0, 2.63});
  }
  const QString database = switched ? other : app.env.databasePath();
  const QString iniBefore = app.env.readIni();
  bool stillOpen = false;
  setupDefaults(app, [&](frmdefaults &d) {
    // The preset entry is cleared first, as the keys would otherwise be added to its text. Real
    // key presses are used so that the combo's own editing and completion take part.
    d.Combo2->clearEditText();
    QTest::keyClicks(d.Combo2, typed);
    // The path is changed after the label type was typed, so the stock to check against is known
    // only when Command1 is clicked.
    d.Text4->setText(database);
    click(d.Command1);
    stillOpen = d.isVisible();
  });
  if (!message.isEmpty()) {
    QCOMPARE(app.ui.texts(), QStringList{message});
    QVERIFY(stillOpen);
    QCOMPARE(app.env.readIni(), iniBefore);
    return;
  }
  QVERIFY2(app.ui.boxes.isEmpty(), qPrintable(app.ui.texts().join('|')));
  QVERIFY(!stillOpen);
  QCOMPARE(app.prog->design.def_labeltype, typed);
  QCOMPARE(app.prog->design.def_database, database);
  const QString ini = app.env.readIni();
  // Either line ending is accepted. The end of the line is part of the search, so a longer type
  // that merely begins like the typed one does not pass.
  QVERIFY(ini.contains("labeltype=" + typed + "\n") || ini.contains("labeltype=" + typed + "\r\n"));
  QVERIFY(ini.contains("database=" + database));
}

// ---- the limits start-up shares ----

void TestPageDialogs::settingsLimits_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("pagesize");
  QTest::addColumn<bool>("refused");
  // A blank before the number is allowed, since the settings writer itself puts one there.
  QTest::newRow("gridx 120") << "gridx"
                             << " 120"
                             << "1" << false;
  QTest::newRow("gridy 0") << "gridy"
                           << "0"
                           << "1" << true;
  // The key is written with a capital here and in the BarHeight row, and both are refused, so the
  // limits are found whatever the case of the key.
  QTest::newRow("gridx fraction") << "Gridx"
                                  << "12.5"
                                  << "1" << true;
  // One more than 32767, the largest value of the 16-bit variable that holds the step.
  QTest::newRow("gridx beyond an Integer") << "gridx"
                                           << "32768"
                                           << "1" << true;
  QTest::newRow("gridx empty") << "gridx"
                               << ""
                               << "1" << true;
  QTest::newRow("pagesize 3") << "pagesize"
                              << "3"
                              << "1" << false;
  QTest::newRow("pagesize 4") << "pagesize"
                              << "4"
                              << "1" << true;
  QTest::newRow("pagesize text") << "pagesize"
                                 << "A4"
                                 << "1" << true;
  // A page code outside 1 to 3 is measured as Letter: 10.9 is below 11 and passes. The bad code is
  // refused under its own key, not here.
  QTest::newRow("top margin on a bad page code: Letter") << "topmargin"
                                                         << "10.9"
                                                         << "7" << false;
  // Exactly the height of Executive; as in the dialog, the bound itself is out.
  QTest::newRow("top margin beyond Executive") << "topmargin"
                                               << "10.5"
                                               << "3" << true;
  QTest::newRow("barheight negative") << "BarHeight"
                                      << "-1"
                                      << "1" << true;
  // Number parsing can take "inf" for a valid number, and it is greater than 0, so it has to be
  // ruled out separately.
  QTest::newRow("barheight infinite") << "barheight"
                                      << "inf"
                                      << "1" << true;
  QTest::newRow("a key without limits") << "textfont"
                                        << ""
                                        << "1" << false;
}

void TestPageDialogs::settingsLimits() {
  QFETCH(QString, key);
  QFETCH(QString, value);
  QFETCH(QString, pagesize);
  QFETCH(bool, refused);
  // The function returns the reason as text, and an empty text means that the value may be used.
  QCOMPARE(!settings_value_refusal(key, value, pagesize).isEmpty(), refused);
}

// The page dialogs, and each tab of Setup Defaults, show their captions whole.
void TestPageDialogs::captionsAreNotClipped() {
  Started app;
  QVERIFY(app.ok);
  const auto whole = [](QDialog &d, const QString &state) {
    const QString problems = captionProblems(d, state);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
  };
  // Counts the states that were really examined. A dialog that never opened would otherwise pass,
  // since its handler would not have run.
  int shown = 0;
  pageSize(app, [&](frmpagesize &d) {
    ++shown;
    whole(d, {});
  });
  gridSettings(app, [&](frmgridsettings &d) {
    ++shown;
    whole(d, {});
  });
  setupDefaults(app, [&](frmdefaults &d) {
    // Only the current tab is on view, so each one is brought forward before its captions are
    // measured. Its title goes into the report to tell which tab has the problem.
    for (int t = 0; t < d.VSIndexTab1->count(); ++t) {
      ++shown;
      d.VSIndexTab1->setCurrentIndex(t);
      whole(d, QStringLiteral(" (") + d.VSIndexTab1->tabText(t) + QLatin1Char(')'));
    }
  });
  // One for Page Size, one for Grid Settings and four for the tabs of Setup Defaults.
  QCOMPARE(shown, 6);
}

// Supplies main() with the application object that widgets need. The generated file included after
// it is required because a class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestPageDialogs)
#include "test_page_dialogs.moc"
