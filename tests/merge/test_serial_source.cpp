// "Select Serial Source" and the serial counter a template print reads and writes back.
#include "merge/frm_serial_source.h"
#include "merge/merge_run.h"
#include "merge_fixture.h"
#include "platform/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the serial source dialog through the main form and checks what it leaves in the print
// globals, then checks how a counter's start value is read from serial_tags and written back. Each
// test builds its own SerialApp and seeds the counters it needs. Dialog tests hand showSerial a
// lambda that plays the user, then read app.pg() and the recorded message boxes once the call
// returns. The counter tests call OpenSerialDataSource before update_serial_start, as a print run
// reads the start first and stores it as sheets finish.
const QString kCountNumber = QStringLiteral("Count must be a number");
const QString kCountOne = QStringLiteral("count must be at least one");
const QString kCountRange = QStringLiteral("Count must be from 1 to 32767");
const QString kStartNumber = QStringLiteral("The Start Value must be a number");
const QString kStartRange = QStringLiteral("The Start Value must be from -32768 to 32767");

// Adds a database handle of the test's own on the fixture's path, so rows can be seeded, changed
// and inspected without going through the forms being tested.
struct SerialApp : MergeApp {
  SerialApp() { db = platform::Database::open(env.databasePath()); }
  // The name is bound as a parameter, so one with an apostrophe, such as O'Brien's labels, needs
  // no escaping.
  void counter(const QString &name, const QVariant &start) {
    db->execute(QStringLiteral("INSERT INTO serial_tags (name, description, start) VALUES (?, '', ?)"), {name, start});
  }
  // Queries the table on every call, so it sees what update_serial_start stored rather than a
  // remembered value.
  QVariant start(const QString &name) {
    return db->openRecordset(QStringLiteral("SELECT start FROM serial_tags WHERE name = ?"), {name})
        .field(QStringLiteral("start"));
  }
  // The handler has to be registered before the click, since the click is what brings up the
  // dialog. Callers compare the globals straight afterwards, so they rely on the dialog being
  // finished when this returns.
  void showSerial(std::function<void(frm_serial_source &)> fill) {
    onDialog<frm_serial_source>("frm_serial_source", std::move(fill));
    main().mnusdatasource_Click();
  }
  std::shared_ptr<platform::Database> db;
};

}  // namespace

class TestSerialSource : public QObject {
  Q_OBJECT
 private slots:
  void manualValues_data();
  void manualValues();
  void tableOptionNeedsCounter();
  void cancelChangesNothing();
  void reopenShowsPreviousChoice();
  void counterReadAndWrittenBack();
  void counterFailures();
};

void TestSerialSource::manualValues_data() {
  QTest::addColumn<QString>("count");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<int>("serialCount");
  QTest::addColumn<int>("serialStart");
  // Halves go to the even neighbour: 2.5 gives 2 here, while 3.5 gives 4 and -3.5 gives -4 in the
  // next row.
  QTest::newRow("2.5 rounds to 2") << "2.5"
                                   << "7" << QStringList{} << true << 2 << 7;
  QTest::newRow("3.5 rounds to 4") << "3.5"
                                   << "-3.5" << QStringList{} << true << 4 << -4;
  // Both ends of the int16_t range are accepted, matching the fields that hold the count and
  // start.
  QTest::newRow("limits") << "32767"
                          << "-32768" << QStringList{} << true << 32767 << -32768;
  QTest::newRow("count of 0") << "0"
                              << "1" << QStringList{kCountOne} << false << 0 << 0;
  // Rounding comes before the check: 0.5 becomes 0, so the message is the one for a count below
  // one.
  QTest::newRow("count 0.5 rounds to 0") << "0.5"
                                         << "1" << QStringList{kCountOne} << false << 0 << 0;
  QTest::newRow("count not a number") << "ten"
                                      << "1" << QStringList{kCountNumber} << false << 0 << 0;
  QTest::newRow("count too large") << "32768"
                                   << "1" << QStringList{kCountRange} << false << 0 << 0;
  QTest::newRow("start not a number") << "3"
                                      << "x1" << QStringList{kStartNumber} << false << 0 << 0;
  // 32767.5 lies halfway and rounds to the even 32768, one past the limit, so the range check must
  // look at the rounded value.
  QTest::newRow("start too large") << "3"
                                   << "32767.5" << QStringList{kStartRange} << false << 0 << 0;
  QTest::newRow("start too small") << "3"
                                   << "-40000" << QStringList{kStartRange} << false << 0 << 0;
}

void TestSerialSource::manualValues() {
  QFETCH(QString, count);
  QFETCH(QString, start);
  QFETCH(QStringList, messages);
  QFETCH(bool, accepted);
  QFETCH(int, serialCount);
  QFETCH(int, serialStart);
  SerialApp app;
  app.showSerial([&](frm_serial_source &s) {
    QCOMPARE(s.windowTitle(), QStringLiteral("Select Serial Source"));
    click(s.opt_file);
    // isHidden reports a widget's own hidden flag, so the result doesn't depend on whether its
    // parent is on screen.
    QVERIFY(s.cmbSerial->isHidden() && !s.txtStartValue->isHidden());
    s.txtPrefix->setText(QStringLiteral("SN-"));
    s.txtSuffix->setText(QStringLiteral("/A"));
    s.txtCount->setText(count);
    s.txtStartValue->setText(start);
    // In refused rows OK must already be disabled before the click, and the dialog must still be
    // open after it.
    QCOMPARE(s.cmd_ok->isEnabled(), accepted);
    click(s.cmd_ok);
    QCOMPARE(s.isVisible(), !accepted);
  });
  const print_globals &pg = app.pg();
  // The whole list is compared, so a message shown twice fails as surely as a missing one.
  QCOMPARE(app.ui.texts(), messages);
  QCOMPARE(pg.dlg_result, accepted ? QStringLiteral("ok") : QStringLiteral("cancel"));
  QCOMPARE(pg.serial_chosen != 0, accepted);
  // Refused rows carry 0 in the expected count and start only as fillers, so the comparisons below
  // apply to accepted rows alone.
  if (!accepted) return;
  // Kind 2 is a typed start value; kind 1 takes the start from a counter in the table.
  QCOMPARE(pg.serial_kind, int16_t(2));
  QCOMPARE(pg.serial_count, int16_t(serialCount));
  QCOMPARE(pg.serial_start, int16_t(serialStart));
  QCOMPARE(pg.serial_prefix, QStringLiteral("SN-"));
  QCOMPARE(pg.serial_suffix, QStringLiteral("/A"));
}

void TestSerialSource::tableOptionNeedsCounter() {
  SerialApp app;
  app.showSerial([&](frm_serial_source &s) {
    QCOMPARE(s.cmbSerial->count(), 0);  // no counters in serial_tags
    s.txtCount->setText(QStringLiteral("5"));
    QVERIFY(!s.cmd_ok->isEnabled());
  });
  app.counter(QStringLiteral("Boxes"), 1);
  app.counter(QStringLiteral("Crates"), 1);
  app.showSerial([&](frm_serial_source &s) {
    QCOMPARE(s.cmbSerial->count(), 2);
    s.txtCount->setText(QStringLiteral("5"));
    // A count alone isn't enough: with two counters listed, none is chosen until the user picks
    // one.
    QVERIFY(!s.cmd_ok->isEnabled());
    s.cmbSerial->setCurrentIndex(1);
    QVERIFY(s.cmd_ok->isEnabled());
    // Clearing the count must disable OK again, so the state follows later edits and not just the
    // first valid entry.
    s.txtCount->clear();
    QVERIFY(!s.cmd_ok->isEnabled());
    s.txtCount->setText(QStringLiteral("5"));
    click(s.cmd_ok);
  });
  QCOMPARE(app.pg().serial_kind, int16_t(1));
  QCOMPARE(app.pg().serial_tag, QStringLiteral("Crates"));
  QCOMPARE(app.pg().serial_count, int16_t(5));
}

void TestSerialSource::cancelChangesNothing() {
  SerialApp app;
  print_globals &pg = app.pg();
  // These differ from what is entered below (kind 2, count 7), so any value copied before Cancel
  // would show up.
  pg.serial_kind = 1;
  pg.serial_count = 3;
  app.showSerial([&](frm_serial_source &s) {
    click(s.opt_file);
    s.txtStartValue->setText(QStringLiteral("9"));
    s.txtCount->setText(QStringLiteral("7"));
    click(s.cmd_cancel);
  });
  QCOMPARE(pg.dlg_result, QStringLiteral("cancel"));
  QCOMPARE(pg.serial_kind, int16_t(1));
  QCOMPARE(pg.serial_count, int16_t(3));
  QVERIFY(!pg.serial_chosen);
}

void TestSerialSource::reopenShowsPreviousChoice() {
  SerialApp app;
  app.counter(QStringLiteral("Boxes"), 1);
  app.counter(QStringLiteral("Crates"), 1);
  app.showSerial([&](frm_serial_source &s) {
    // The second entry is chosen, so the reopened form can't pass merely by showing the first one.
    s.cmbSerial->setCurrentIndex(1);
    s.txtPrefix->setText(QStringLiteral("P"));
    s.txtSuffix->setText(QStringLiteral("S"));
    s.txtCount->setText(QStringLiteral("12"));
    click(s.cmd_ok);
  });
  app.showSerial([&](frm_serial_source &s) {
    QVERIFY(s.opt_table->isChecked());
    QCOMPARE(s.cmbSerial->currentText(), QStringLiteral("Crates"));
    QCOMPARE(s.txtPrefix->text(), QStringLiteral("P"));
    QCOMPARE(s.txtSuffix->text(), QStringLiteral("S"));
    QCOMPARE(s.txtCount->text(), QStringLiteral("12"));
    QVERIFY(s.cmd_ok->isEnabled());
  });
}

void TestSerialSource::counterReadAndWrittenBack() {
  SerialApp app;
  app.barcode(QStringLiteral("2"));
  app.counter(QStringLiteral("Other"), 7);
  app.counter(QStringLiteral("O'Brien's labels"), 100);
  app.showSerial([&](frm_serial_source &s) {
    // Found by its text, so the test doesn't depend on the order of the list.
    s.cmbSerial->setCurrentIndex(s.cmbSerial->findText(QStringLiteral("O'Brien's labels")));
    s.txtCount->setText(QStringLiteral("3"));
    click(s.cmd_ok);
  });
  double start = 0;
  QVERIFY(app.main().OpenSerialDataSource(start));
  QCOMPARE(start, 100.0);
  // Written as each sheet's job ends: the same row, again and again.
  QVERIFY(app.main().update_serial_start(102));
  // The second write replaces the first: the row ends at 103, not at a sum, and Other keeps its 7.
  QVERIFY(app.main().update_serial_start(103));
  QCOMPARE(app.start(QStringLiteral("O'Brien's labels")).toDouble(), 103.0);
  QCOMPARE(app.start(QStringLiteral("Other")).toDouble(), 7.0);
  QVERIFY(app.ui.boxes.isEmpty());

  // A manual run, or a template without serial fields, writes nothing.
  app.pg().serial_kind = 2;
  QVERIFY(!app.main().update_serial_start(500));
  // Restoring kind 1 leaves has_serial as the only reason for the next call to write nothing.
  app.pg().serial_kind = 1;
  app.pg().has_serial = 0;
  QVERIFY(!app.main().update_serial_start(500));
  QCOMPARE(app.start(QStringLiteral("O'Brien's labels")).toDouble(), 103.0);

  // An empty start reads as 0.
  app.db->execute(QStringLiteral("UPDATE serial_tags SET start = NULL WHERE name = 'Other'"));
  app.pg().serial_tag = QStringLiteral("Other");
  // start still holds 100 from the earlier read, so getting 0 shows that the call really set it.
  QVERIFY(app.main().OpenSerialDataSource(start));
  QCOMPARE(start, 0.0);
}

void TestSerialSource::counterFailures() {
  SerialApp app;
  app.barcode(QStringLiteral("2"));
  app.main().tmplt_cntrl_comp();
  print_globals &pg = app.pg();
  pg.serial_kind = 1;
  pg.serial_tag = QStringLiteral("Missing");
  double start = 42;
  QVERIFY(!app.main().OpenSerialDataSource(start));
  QCOMPARE(app.ui.boxes.size(), 1);
  QVERIFY(app.ui.boxes[0].text.contains(QStringLiteral("error in OpenSerialDataSource")));

  // The row went away during the run: the failure is reported, not silent.
  app.counter(QStringLiteral("Gone"), 10);
  pg.serial_tag = QStringLiteral("Gone");
  // The row exists at this point, so the read succeeds and adds no message box; only the write
  // after the delete brings the total to two.
  QVERIFY(app.main().OpenSerialDataSource(start));
  app.db->execute(QStringLiteral("DELETE FROM serial_tags WHERE name = 'Gone'"));
  QVERIFY(!app.main().update_serial_start(11));
  QCOMPARE(app.ui.boxes.size(), 2);
  QVERIFY(app.ui.boxes[1].text.contains(QStringLiteral("error in update_serial_start")));
}

QTEST_MAIN(TestSerialSource)
#include "test_serial_source.moc"
