// File > New, Design Mode and Merge Template Mode: the save question, the check marks, the
// template items, the page type and the page identity.
#include "storage_fixture.h"

#include "platform/forms/frames.h"
#include "platform/ui.h"
#include "storage/frmsave.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

// Each test function, and each row of its data, runs on a program of its own, because QtTest calls
// init and cleanup around every row. The tests place lines only, so a line stands for any work on
// the page.
class TestDocuments : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void commands_data();
  void commands();
  void switchKeptOnYesSavesAsNew();
  void exitAsksAboutUnsavedWork_data();
  void exitAsksAboutUnsavedWork();

 private:
  std::unique_ptr<StorageApp> app;
  wysiwyg &w() { return app->w(); }
  const print_globals &pg() { return app->prog->print; }
  bool checked(const char *item) { return w().menuItem(QString::fromLatin1(item))->isChecked(); }
  // Index 0 is left out, and a deleted or cleared line counts as gone once Visible is false.
  int objectsShown() {
    int n = 0;
    w().Line1.forEach([&](int i, const LineObject &l) { n += i >= 1 && l.Visible; });
    return n;
  }
};

void TestDocuments::init() {
  app = std::make_unique<StorageApp>();
  QVERIFY(app->startUp());
}

// The old program goes here, before the next init, since assigning a new one in init would build
// it while the old one still lived.
void TestDocuments::cleanup() { app.reset(); }

// An answer of 0 means that no box is expected and none is queued. The last columns are the
// outcome, and the line is kept only when the user said Yes to a mode switch or cancelled the
// save.
void TestDocuments::commands_data() {
  QTest::addColumn<QString>("command");  // the menu item
  QTest::addColumn<bool>("fromTemplate");
  QTest::addColumn<bool>("started");  // work_started before
  QTest::addColumn<bool>("objects");  // a line on the page
  QTest::addColumn<int>("answer");    // to the save question
  QTest::addColumn<QString>("save");  // the save dialog: "ok", "cancel", "" (not shown)
  QTest::addColumn<bool>("asked");
  QTest::addColumn<int>("type");
  QTest::addColumn<bool>("kept");  // the line stays
  using platform::mb::No;
  using platform::mb::Yes;
  QTest::newRow("first New, empty page: no question")
      << "mnunew" << false << false << false << 0 << "" << false << 1 << false;
  QTest::newRow("first New, objects placed: asked, No")
      << "mnunew" << false << false << true << No << "" << true << 1 << false;
  QTest::newRow("New, No") << "mnunew" << false << true << true << No << "" << true << 1 << false;
  QTest::newRow("New, Yes, saved") << "mnunew" << false << true << true << Yes << "ok" << true << 1 << false;
  QTest::newRow("New, Yes, save cancelled: the page stays")
      << "mnunew" << false << true << true << Yes << "cancel" << true << 1 << true;
  QTest::newRow("New keeps a template") << "mnunew" << true << true << true << No << "" << true << 2 << false;
  QTest::newRow("template mode, No") << "mnutemplate1" << false << true << true << No << "" << true << 2 << false;
  QTest::newRow("template mode, Yes keeps the objects")
      << "mnutemplate1" << false << true << true << Yes << "" << true << 2 << true;
  QTest::newRow("template mode, first after start-up, objects placed")
      << "mnutemplate1" << false << false << true << No << "" << true << 2 << false;
  QTest::newRow("design mode from a template, Yes")
      << "mnudesign" << true << true << true << Yes << "" << true << 1 << true;
  QTest::newRow("design mode again, No: an empty label page")
      << "mnudesign" << false << true << true << No << "" << true << 1 << false;
  QTest::newRow("template mode again, empty, not started")
      << "mnutemplate1" << true << false << false << 0 << "" << false << 2 << false;
}

void TestDocuments::commands() {
  QFETCH(QString, command);
  QFETCH(bool, fromTemplate);
  QFETCH(bool, started);
  QFETCH(bool, objects);
  QFETCH(int, answer);
  QFETCH(QString, save);
  QFETCH(bool, asked);
  QFETCH(int, type);
  QFETCH(bool, kept);
  print_globals &p = app->prog->print;
  // Template mode is entered on the empty page, which must not raise the question.
  if (fromTemplate) w().menuItem(QStringLiteral("mnutemplate1"))->trigger();
  QCOMPARE(app->ui.boxes.size(), 0);
  // Set after the switch to template mode, because clearing the page leaves work_started at -1 and
  // the row asking for 0 would be lost.
  p.work_started = started ? -1 : 0;
  if (objects) app->addLine();
  // These are the opposite of what a field reset leaves, so the checks at the end can tell a reset
  // from no change.
  p.fields_mapped = true;
  p.fields_dirty = false;
  if (answer) app->ui.answers << answer;
  if (save == QLatin1String("ok")) app->answerSave(QStringLiteral("kept work"));
  if (save == QLatin1String("cancel"))
    app->ui.onModal(QStringLiteral("frmSave"),
                    [](QDialog &d) { QTest::mouseClick(static_cast<frmSave &>(d).cmdCancel, Qt::LeftButton); });

  w().menuItem(command)->trigger();

  QCOMPARE(app->ui.texts().contains(QStringLiteral("Do you wish to save your work?")), asked);
  if (asked) QCOMPARE(app->ui.boxes.first().title, QStringLiteral(" "));  // an empty caption
  // The save dialog belongs to New: a Yes to a mode switch keeps the objects on the page and
  // stores nothing.
  QCOMPARE(app->ui.modalsShown.contains(QStringLiteral("frmSave")), !save.isEmpty());
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), save == QLatin1String("ok") ? 1 : 0);
  QCOMPARE(int(pg().cur_page_type), type);
  QCOMPARE(checked("mnudesign"), type == 1);
  QCOMPARE(checked("mnutemplate1"), type == 2);
  for (const char *item : {"mnumdatasource", "mnusdatasource", "mnuTempPrintSetup"})
    QCOMPARE(w().menuItem(QString::fromLatin1(item))->isEnabled(), type == 2);
  QCOMPARE(objectsShown(), kept && objects ? 1 : 0);
  const bool cleared = !kept;
  // New does not change the mode, and choosing the current mode again is no switch either. For
  // design mode from a template, fromTemplate is true and type is 1, so true != false gives a
  // switch.
  const bool modeSwitched = command != QLatin1String("mnunew") && fromTemplate != (type == 2);
  if (cleared) {
    QCOMPARE(pg().work_started, int16_t(-1));
    QCOMPARE(pg().page_new, int16_t(-1));
  }
  if (kept && modeSwitched) QCOMPARE(pg().page_new, int16_t(-1));
  if (kept && !modeSwitched) QCOMPARE(pg().work_started, started ? int16_t(-1) : int16_t(0));  // New stopped
  // New and template mode reset the field mapping when they clear the page; design mode clears the
  // page but leaves both flags alone.
  const bool resetsFields = cleared && command != QLatin1String("mnudesign");
  QCOMPARE(pg().fields_mapped, !resetsFields);
  QCOMPARE(pg().fields_dirty, resetsFields);
  QCOMPARE(app->ui.mousePointer(), platform::PointerNormal);
}

void TestDocuments::switchKeptOnYesSavesAsNew() {
  app->addLine();
  app->saveAs(QStringLiteral("label page"));
  app->ui.answers << platform::mb::Yes;
  w().menuItem(QStringLiteral("mnutemplate1"))->trigger();
  QCOMPARE(objectsShown(), 1);
  QCOMPARE(pg().page_new, int16_t(-1));
  // The kept objects become a new template; the label page stays as it was.
  app->saveAs(QStringLiteral("label page"));  // the same name is free among templates
  // The second dialog shows that the switch made the page new, as a plain re-save would not have
  // asked for a name.
  QCOMPARE(app->ui.modalsShown.count(QStringLiteral("frmSave")), 2);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE page_type = 1")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page WHERE page_type = 2")), 1);
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_lines")), 2);
  // Each command sets the check marks itself: choosing the ticked item leaves it ticked.
  app->ui.answers << platform::mb::No;
  w().menuItem(QStringLiteral("mnutemplate1"))->trigger();
  QVERIFY(checked("mnutemplate1") && !checked("mnudesign"));
}

// The ten page states run once for File > Exit and once for the close box, giving 20 rows, because
// both ways out have to ask alike.
void TestDocuments::exitAsksAboutUnsavedWork_data() {
  QTest::addColumn<bool>("closeBox");  // else File > Exit
  // "empty", "objects", "saved", "changed since saved", "opened", "deleted since saved",
  // "deleted since opened"
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("answer");    // to the save question
  QTest::addColumn<QString>("save");  // the save dialog: "ok", "cancel", "" (not shown)
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("ended");
  using platform::mb::Cancel;
  using platform::mb::No;
  using platform::mb::Yes;
  for (const bool closeBox : {false, true}) {
    const char *how = closeBox ? "close box" : "Exit";
    // Starts a row with closeBox already in its first column, so the calls below supply the other
    // five.
    const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s", how, what) << closeBox; };
    row("empty page") << "empty" << 0 << "" << false << true;
    row("objects, Cancel") << "objects" << Cancel << "" << true << false;
    row("objects, No") << "objects" << No << "" << true << true;
    row("objects, Yes, saved") << "objects" << Yes << "ok" << true << true;
    row("objects, Yes, save cancelled") << "objects" << Yes << "cancel" << true << false;
    row("just saved") << "saved" << 0 << "" << false << true;
    row("changed since saved, Cancel") << "changed since saved" << Cancel << "" << true << false;
    row("just opened") << "opened" << 0 << "" << false << true;
    // The page's only object deleted: the stored page still holds it.
    row("only object deleted since saved, Cancel") << "deleted since saved" << Cancel << "" << true << false;
    row("only object deleted since opened, No") << "deleted since opened" << No << "" << true << true;
  }
}

void TestDocuments::exitAsksAboutUnsavedWork() {
  QFETCH(bool, closeBox);
  QFETCH(QString, page);
  QFETCH(int, answer);
  QFETCH(QString, save);
  QFETCH(bool, asked);
  QFETCH(bool, ended);
  if (page != QLatin1String("empty")) app->addLine();
  if (page != QLatin1String("empty") && page != QLatin1String("objects")) app->saveAs(QStringLiteral("work"));
  // Writing the coordinate runs no command that could note the change, yet leaving must still ask.
  if (page == QLatin1String("changed since saved")) w().Line1[1].X1 += 0.5;
  // Matches both "opened" and "deleted since opened", so the page on screen comes from the
  // database and not from the tools.
  if (page.endsWith(QLatin1String("opened"))) {
    app->ui.answers << platform::mb::No;
    w().mnunew_Click();
    app->open(QStringLiteral("work"));
    QCOMPARE(objectsShown(), 1);
  }
  const bool deleted = page.startsWith(QLatin1String("deleted"));
  if (deleted) {
    app->prog->design.cur_kind = QStringLiteral("LINE");
    w().Line1.forEach([&](int i, const LineObject &l) {
      if (i >= 1 && l.Visible) app->prog->design.cur_line = static_cast<int16_t>(i);
    });
    w().mnudelete_Click();
    QCOMPARE(objectsShown(), 0);
  }
  const int pagesBefore = app->count(QStringLiteral("SELECT * FROM save_page"));
  // Boxes and dialogs from the preparation are dropped, so first() and contains() below see only
  // those of the exit.
  app->ui.boxes.clear();
  app->ui.modalsShown.clear();
  if (answer) app->ui.answers << answer;
  if (save == QLatin1String("ok")) app->answerSave(QStringLiteral("kept work"));
  if (save == QLatin1String("cancel"))
    app->ui.onModal(QStringLiteral("frmSave"),
                    [](QDialog &d) { QTest::mouseClick(static_cast<frmSave &>(d).cmdCancel, Qt::LeftButton); });
  const QString settings = app->env.readIni();

  bool closed = false;
  if (closeBox) {
    // close() returns whether the window accepted the close, whereas File > Exit reports the end
    // by throwing ProgramEnded.
    closed = w().close();
  } else {
    try {
      w().menuItem(QStringLiteral("mnuexit"))->trigger();
    } catch (const platform::ProgramEnded &) {
      closed = true;
    }
  }

  QCOMPARE(closed, ended);
  QCOMPARE(app->ui.texts().contains(QStringLiteral("Do you wish to save your work?")), asked);
  if (asked) {
    // Only the low three bits are compared, so other bits in the flags do not matter.
    QCOMPARE(app->ui.boxes.first().flags & 7, platform::mb::YesNoCancel);
    QCOMPARE(app->ui.boxes.first().title, QStringLiteral(" "));
  }
  QCOMPARE(app->ui.modalsShown.contains(QStringLiteral("frmSave")), !save.isEmpty());
  // The bool adds 1 to the count only when the save dialog was answered with Ok.
  QCOMPARE(app->count(QStringLiteral("SELECT * FROM save_page")), pagesBefore + (save == QLatin1String("ok")));
  if (!ended) QCOMPARE(objectsShown(), deleted ? 0 : 1);  // the work is still on the page
  // Neither leaving nor staying may change the settings file in these cases, whichever way was
  // taken.
  QCOMPARE(app->env.readIni(), settings);
}

QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
