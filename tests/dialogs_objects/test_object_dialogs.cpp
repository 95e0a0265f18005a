// The spin controls and the New Barcode, Text Properties and Shape Selector dialogs, driven
// as a user drives them; answers read from the shared state and the edited objects.
#include "app/app_fixture.h"

#include "app/about.h"
#include "dialogs/frmbarprop.h"
#include "dialogs/frmcode.h"
#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/shapes.h"
#include "platform/spin/mhspin.h"
#include "platform/spin/spin_button.h"
#include "support/captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

// Compared whole with the text of the message box, so a changed word or full stop in the dialog's
// message fails the tests that use these two strings.
const QString kMergeNeedsName = QStringLiteral("This is a merge field and it requires a field name");
const QString kNeedsCode = QStringLiteral("You must enter a code to create a barcode");

// A started program with the settings file at its built-in values.
struct Started : AppFixture {
  // The settings file has to be written before start() runs, since start-up reads it. The outcome
  // is kept in ok rather than asserted here, because a QVERIFY in a constructor would return from
  // the constructor only and let the test run on without a program.
  Started() {
    env.writeIni(fullIni());
    ok = start();
  }
  bool ok = false;
};

// Sends a press and a release to the middle of the widget, so the button's own toggling and click
// handling run as they would for a user. A plain setChecked would leave out the click.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// A text object on the page, as the text tool or an open page leaves one.
platform::XLabel &addText(Started &app, const QString &tag) {
  // Element 2 is loaded here and named again in edit_text below. The two numbers must agree, since
  // edit_text tells the dialog which text object to preset from and to save to.
  platform::XLabel &t = app.main().text1.load(2);
  t.setCaption(QStringLiteral("Hello world"));
  t.setFontName(QStringLiteral("DejaVu Sans"));
  t.setFontSize(8);
  // Colours hold red in the low byte, so this is a dark red and not a dark blue. It differs from
  // black, which lets the tests see whether the dialog really carries the object's colour over.
  t.setForeColor(0x000080);
  // Alignment 0 across and 1 down differs from both pairs the ribbon buttons set later (2 and 2,
  // then 1 and 0), so a change that leaks into the object too early shows up.
  t.setAlignmentH(0);
  t.setAlignmentV(1);
  t.setTag(tag);
  t.show();
  app.prog->print.edit_text = 2;
  return t;
}

// Dark pixels a text draws into a box of this size in inches, at 96 dpi.
int inkPixels(const platform::XLabel &t, double width, double height) {
  // The image is rounded up to whole pixels while the text is laid out in the exact size: 0.5 inch
  // gives 48 pixels. Ink that falls outside the box is also outside the image and is not counted,
  // which is how a cut-off caption shows as a lower number.
  QImage img(qCeil(width * 96), qCeil(height * 96), QImage::Format_RGB32);
  // A new QImage has undefined contents, so without the fill stray values could count as ink.
  img.fill(Qt::white);
  QPainter p(&img);
  t.draw(p, QRectF(0, 0, width * 96, height * 96));
  p.end();
  int ink = 0;
  // The limit of 160 takes in the softened edges of the letters as well as their cores. The dark
  // red of addText has a grey value of 44 and counts; the white ground has 255 and does not.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 160;
  return ink;
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b) {
  // Relative luminance as WCAG defines it: each channel is turned from its sRGB value into linear
  // light, then weighted by how bright the eye finds it. Black gives 0 and white gives 1.
  const auto luminance = [](const QColor &c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // Taking the larger luminance on top makes the order of the arguments irrelevant. Black and
  // white give (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a test once per row
// of the slot with the same name plus _data. Each test but the spin one starts a program of its
// own, so shared state changed by one test does not reach the next.
class TestObjectDialogs : public QObject {
  Q_OBJECT
 private slots:
  void mhSpinKeepsRangeAndStep();

  void newBarcode_labelPageDefaults();
  void newBarcode_fieldType_data();
  void newBarcode_fieldType();
  void newBarcode_typed_data();
  void newBarcode_typed();
  void newBarcode_dataTheBarcodeCannotHold_data();
  void newBarcode_dataTheBarcodeCannotHold();
  void newBarcode_densityAndRotation_data();
  void newBarcode_densityAndRotation();
  void newBarcode_enterMovesToOk();
  void newBarcode_cancelAndEscape();

  void textProps_tags_data();
  void textProps_tags();
  void textProps_saveWithoutFont();
  void textProps_fontWidensNarrowObject_data();
  void textProps_fontWidensNarrowObject();
  void textProps_fontDialogOnInstalledFace();
  void textProps_turnedCaptionFits_data();
  void textProps_turnedCaptionFits();
  void textProps_cancelChangesNothing();
  void textProps_untouchedCaptionKeepsItsLineBreak();

  void shapes_spinSteps();
  void shapes_cancelThenRectangle();
  void shapes_colour_data();
  void shapes_colour();
  void shapes_editPreset();
  void captionsAreNotClipped();
  void aboutTextsAreReadable();
};

void TestObjectDialogs::mhSpinKeepsRangeAndStep() {
  platform::MhSpin spin(QStringLiteral("MhSpin2"));
  QSignalSpy changed(&spin, &platform::MhSpin::ValueChanged);
  // With a step of 30 the walk is 0, held at 1, then 31, then 40000, held at 32767. Two of the
  // three setter results differ from the value before, and those are the two signals counted at
  // the end.
  spin.setIncrement(30);
  spin.setValue(0);
  QCOMPARE(spin.value(), 1);
  spin.stepUp();
  QCOMPARE(spin.value(), 31);
  spin.setValue(40000);
  QCOMPARE(spin.value(), 32767);
  QCOMPARE(changed.size(), 2);  // the first value was already the minimum
  QCOMPARE(changed.last().first().toInt(), 32767);
}

// ---- New Barcode ----

void TestObjectDialogs::newBarcode_labelPageDefaults() {
  Started app;
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  // The default type is held as text, and here it becomes the list index 11. The handler below
  // checks that the list opens on that entry.
  dg.def_barcodetype = QStringLiteral("11");
  // A marker value: without the field panel there is no field type to build a tag from, so the
  // dialog must leave this string alone.
  dg.new_barcode_tag = QStringLiteral("untouched");
  dg.auto_text = true;  // an unticked "Auto Text ?" leaves it as it was
  // The hourglass is set first so that the check for the normal pointer inside the dialog proves a
  // change and not just the starting state.
  app.ui.setMousePointer(platform::PointerHourglass);

  frmcode d(*app.prog);
  // The handler has to be registered before showModal, which does not return until the dialog is
  // done. A failing check in it leaves the handler only, not the test, though Qt Test still
  // records the failure.
  app.ui.onModal(QStringLiteral("frmcode"), [&](QDialog &) {
    QCOMPARE(d.windowTitle(), QStringLiteral("New Barcode"));
    QVERIFY(d.VSElastic1->isHidden());
    QVERIFY(d.txt_bar_field_name->isHidden());
    QCOMPARE(d.lstbarcodetype->count(), 19);
    QCOMPARE(d.lstbarcodetype->currentIndex(), 11);
    QCOMPARE(d.Check1->text(), QStringLiteral("Add carrage return to barcode"));
    QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
    QTest::keyClicks(d.barcodecode, QStringLiteral("12345"));
    click(d.Command1);
  });
  d.load();
  QCOMPARE(app.ui.showModal(d), int(QDialog::Accepted));

  QVERIFY(app.ui.boxes.isEmpty());
  QCOMPARE(dg.new_barcode_tag, QStringLiteral("untouched"));
  QCOMPARE(dg.barcode_data, QStringLiteral("12345"));
  QCOMPARE(dg.barcode_type, int16_t(11));
  // Nothing was touched but the code, so count 1, rotation 0 and ratio 2 are what the dialog
  // presets. Ratio 2 is the one that belongs to the high density button, as the density test
  // shows.
  QCOMPARE(dg.new_barcode_count, int16_t(1));
  QCOMPARE(dg.new_barcode_rotation, int16_t(0));
  QCOMPARE(dg.new_barcode_ratio, int16_t(2));
  QVERIFY(dg.auto_text);
  QVERIFY(!dg.barcode_dlg_cancel);
}

void TestObjectDialogs::newBarcode_fieldType_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("tag");  // empty: refused
  // The tag is the digit of the field type followed by the name. A merge field with a name of
  // blanks alone is refused, so blanks do not count as a name there.
  QTest::newRow("merge, blank name") << "opt_type_merge"
                                     << "   "
                                     << "";
  QTest::newRow("merge, named") << "opt_type_merge"
                                << "Part No"
                                << "1Part No";
  QTest::newRow("serial, no name") << "opt_type_serial"
                                   << ""
                                   << "2";
  QTest::newRow("regular, no name") << "opt_type_reg"
                                    << ""
                                    << "3";
  // The name is joined on without trimming: "3" and " x " make "3 x ".
  QTest::newRow("regular, name as typed") << "opt_type_reg"
                                          << " x "
                                          << "3 x ";
}

void TestObjectDialogs::newBarcode_fieldType() {
  QFETCH(QString, type);
  QFETCH(QString, name);
  QFETCH(QString, tag);
  Started app;
  QVERIFY(app.ok);
  // Page type 2 is what brings up the field panel; on the page type the program starts with, the
  // panel and the name box stay hidden.
  app.prog->print.cur_page_type = 2;
  frmcode d(*app.prog);
  d.load();
  // Shown without a modal loop, so the clicks and checks run in the test itself and a failed check
  // ends the test.
  d.show();
  QVERIFY(d.VSElastic1->isVisible());
  QVERIFY(d.txt_bar_field_name->isVisible());
  QVERIFY(d.opt_type_merge->isChecked());
  QTest::keyClicks(d.barcodecode, QStringLiteral("ABC"));
  // The data row holds the object name of the radio button. findChild returns null when no child
  // of that type bears the name, so renaming a button in the dialog has to be followed in the
  // rows.
  click(d.findChild<QRadioButton *>(type));
  QTest::keyClicks(d.txt_bar_field_name, name);
  click(d.Command1);
  if (tag.isEmpty()) {
    QCOMPARE(app.ui.texts(), QStringList{kMergeNeedsName});
    // Indexing the first box is in order here because the line above has just proved that there is
    // exactly one; QCOMPARE returns from the test when it fails.
    QCOMPARE(app.ui.boxes[0].flags, platform::mb::OKOnly);
    QVERIFY(d.isVisible());
  } else {
    QVERIFY(app.ui.boxes.isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(app.prog->design.new_barcode_tag, tag);
  }
}

// Not newBarcode_data: Qt Test would take that for the data table of a test "newBarcode".
void TestObjectDialogs::newBarcode_typed_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("carriageReturn");
  QTest::addColumn<QString>("data");  // null: refused
  // A refused row is marked by a null string, not an empty one, since isNull() tells the two
  // apart. The typed text itself can then be empty without being mistaken for the mark.
  QTest::newRow("spaces refused") << "   " << false << QString();
  QTest::newRow("empty refused") << "" << false << QString();
  QTest::newRow("leading spaces kept") << "  12" << false << "  12";
  QTest::newRow("carriage return appended") << "12" << true << "12\r";
  // Ticking the carriage return turns an empty code into "\r", which is accepted. The check for a
  // missing code therefore looks at the data with the return already added.
  QTest::newRow("carriage return alone passes") << "" << true << "\r";
}

void TestObjectDialogs::newBarcode_typed() {
  QFETCH(QString, typed);
  QFETCH(bool, carriageReturn);
  QFETCH(QString, data);
  Started app;
  QVERIFY(app.ok);
  frmcode d(*app.prog);
  d.load();
  d.show();
  QTest::keyClicks(d.barcodecode, typed);
  if (carriageReturn) click(d.Check1);
  click(d.Command1);
  if (data.isNull()) {
    QCOMPARE(app.ui.texts(), QStringList{kNeedsCode});
    QCOMPARE(app.ui.boxes[0].flags, platform::mb::OKOnly);
    QVERIFY(d.isVisible());
    // A refusal must not cost the user what was typed, so the box is compared with the input after
    // the message has been answered.
    QCOMPARE(d.barcodecode->text(), typed);
  } else {
    QVERIFY(app.ui.boxes.isEmpty());
    QVERIFY(!d.isVisible());
    QCOMPARE(app.prog->design.barcode_data, data);
  }
}

void TestObjectDialogs::newBarcode_dataTheBarcodeCannotHold_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("refusal");    // in the dialog; empty: the dialog closes
  QTest::addColumn<QStringList>("after");  // the boxes the barcode tool then shows
  const QString tooLong = QStringLiteral("Text can hold at most 60 characters");
  // The limit itself is allowed: 60 characters close the dialog, and the 61 of the next row are
  // refused.
  QTest::newRow("60 characters") << 11 << QString(60, QLatin1Char('x')) << QString() << QStringList();
  QTest::newRow("61 characters") << 11 << QString(61, QLatin1Char('x')) << tooLong << QStringList();
  // Upper-cased first, as the barcode will be given it.
  QTest::newRow("61 Code 3 of 9") << 0 << QString(61, QLatin1Char('a')) << tooLong << QStringList();
  // Code 128 C packs two digits into each symbol, so the three digits of "123" leave one without a
  // partner.
  QTest::newRow("Code 128 C odd") << 14 << QStringLiteral("123")
                                  << QStringLiteral("Code 128 C needs an even number of digits") << QStringList();
  // What the data check refuses stays with the barcode tool, with the check's own message.
  QTest::newRow("61 digits EAN 13") << 9 << QString(61, QLatin1Char('1')) << QString()
                                    << QStringList{QStringLiteral("EAN 13 requires 12 digits")};
}

// Through the barcode tool: refused data keeps the dialog open with what was typed, and no
// error report follows.
void TestObjectDialogs::newBarcode_dataTheBarcodeCannotHold() {
  QFETCH(int, type);
  QFETCH(QString, typed);
  QFETCH(QString, refusal);
  QFETCH(QStringList, after);
  Started app;
  QVERIFY(app.ok);
  // Presets the list to the type under test, so the handler has only the data to enter.
  app.prog->design.def_barcodetype = QString::number(type);
  // Taken before the tool runs, as a barcode that is made gets this number and moves next_barcode
  // on by one. The last check uses it to find the new barcode.
  const int before = app.prog->design.next_barcode;
  // Carried out of the handler to be checked after the tool returns, where a failure ends the
  // test.
  bool stayedOpen = false;
  app.ui.onModal(QStringLiteral("frmcode"), [&](QDialog &dlg) {
    // The tool creates this dialog itself, so the test has no object of its own to use. The cast
    // holds because the handler is registered under the name of that very form.
    auto &d = static_cast<frmcode &>(dlg);
    d.barcodecode->setText(typed);
    click(d.Command1);
    stayedOpen = d.isVisible();
    // Once the dialog has accepted the data there is nothing left to cancel; the rest of the
    // handler is for a refusal alone.
    if (!stayedOpen) return;
    QCOMPARE(d.barcodecode->text(), typed);
    click(d.cmdcancel);
  });
  // A refusal by the data check shows the dialog again: cancelled here.
  app.ui.onModal(QStringLiteral("frmcode"), [](QDialog &d) { d.reject(); });
  app.main().cmdbarcode_Click();
  QCOMPARE(stayedOpen, !refusal.isEmpty());
  QStringList expected = after;
  // The dialog's own message comes before anything the tool shows, hence the prepend. In the rows
  // at hand one of the two lists is empty in each case.
  if (!refusal.isEmpty()) expected.prepend(refusal);
  QCOMPARE(app.ui.texts(), expected);
  for (const TestUi::Box &b : app.ui.boxes) QCOMPARE(b.flags, platform::mb::OKOnly);
  const bool made = refusal.isEmpty() && after.isEmpty();
  // A barcode is made only when neither the dialog nor the data check objects; in the other rows
  // the counter has to stand still.
  QCOMPARE(app.prog->design.next_barcode, before + (made ? 1 : 0));
  if (made) QCOMPARE(app.main().BarCode1[before].text(), typed);
}

void TestObjectDialogs::newBarcode_densityAndRotation_data() {
  QTest::addColumn<int>("density");  // element of optbardensity
  QTest::addColumn<bool>("vertical");
  QTest::addColumn<bool>("autoText");
  QTest::addColumn<int>("ratio");
  // The stored ratio is not the button's index: element 0 gives 2, element 1 gives 0 and element 2
  // gives 1.
  QTest::newRow("medium") << 1 << false << false << 0;
  QTest::newRow("low, vertical") << 2 << true << false << 1;
  QTest::newRow("high, auto text") << 0 << false << true << 2;
}

void TestObjectDialogs::newBarcode_densityAndRotation() {
  QFETCH(int, density);
  QFETCH(bool, vertical);
  QFETCH(bool, autoText);
  QFETCH(int, ratio);
  Started app;
  QVERIFY(app.ok);
  frmcode d(*app.prog);
  d.load();
  d.show();
  // The rows pick a button by its place in the array, so the array order has to match the numbers
  // in the object names.
  QCOMPARE(d.optbardensity[density]->objectName(), QStringLiteral("optbardensity_%1").arg(density));
  QTest::keyClicks(d.barcodecode, QStringLiteral("1"));
  click(d.optbardensity[density]);
  if (vertical) click(d.optvertical);
  d.Check3D2->setChecked(autoText);  // below the window's edge: no click reaches it
  click(d.Command1);
  QVERIFY(!d.isVisible());
  QCOMPARE(app.prog->design.new_barcode_ratio, int16_t(ratio));
  QCOMPARE(app.prog->design.new_barcode_rotation, int16_t(vertical ? 1 : 0));
  QCOMPARE(app.prog->design.auto_text, autoText);
}

void TestObjectDialogs::newBarcode_enterMovesToOk() {
  Started app;
  QVERIFY(app.ok);
  frmcode d(*app.prog);
  d.load();
  d.show();
  // Keyboard focus moves only within an active window. Without this wait focusWidget() could still
  // be null when it is compared below.
  QVERIFY(QTest::qWaitForWindowActive(&d));
  d.barcodecode->setFocus();
  QTest::keyClicks(d.barcodecode, QStringLiteral("77"));
  // Return moves the focus on to the button but does not press it: the dialog stays open, no
  // message appears and no line break ends up in the code.
  QTest::keyClick(d.barcodecode, Qt::Key_Return);
  QCOMPARE(d.barcodecode->text(), QStringLiteral("77"));
  QCOMPARE(QApplication::focusWidget(), d.Command1);
  QVERIFY(d.isVisible());
  QVERIFY(app.ui.boxes.isEmpty());
}

void TestObjectDialogs::newBarcode_cancelAndEscape() {
  for (const bool escape : {false, true}) {
    Started app;
    QVERIFY(app.ok);
    // A marker that must survive both ways out, since "12" is typed before leaving.
    app.prog->design.barcode_data = QStringLiteral("before");
    frmcode d(*app.prog);
    d.load();
    d.show();
    QTest::keyClicks(d.barcodecode, QStringLiteral("12"));
    if (escape) {
      // Sent to the dialog itself and not to the code box, so this tests the dialog's own handling
      // of Escape.
      QTest::keyClick(&d, Qt::Key_Escape);
    } else {
      click(d.cmdcancel);
    }
    QVERIFY(!d.isVisible());
    QVERIFY(app.prog->design.barcode_dlg_cancel);
    QCOMPARE(app.prog->design.barcode_data, QStringLiteral("before"));
  }
}

// ---- Text Properties ----

void TestObjectDialogs::textProps_tags_data() {
  QTest::addColumn<int>("pageType");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("selected");  // empty: the panel is hidden
  QTest::addColumn<bool>("nameShown");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("dirty");
  QTest::addColumn<QString>("saved");
  // An empty tag is taken as a merge field without a name. Saving writes "1", which differs from
  // the empty tag and so marks the tables dirty, although loading did not.
  QTest::newRow("empty tag") << 2 << ""
                             << "opt_type_merge" << true << "" << false << "1";
  // A merge tag is split into its type and its name, "1" and "Part". Presetting the name box
  // already marks the tables dirty, before anything is saved.
  QTest::newRow("merge") << 2 << "1Part"
                         << "opt_type_merge" << true << "Part" << true << "1Part";
  // For serial and regular tags the name is not taken into the box, so saving drops it: "2Counter"
  // becomes "2" and "3Fixed" becomes "3".
  QTest::newRow("serial") << 2 << "2Counter"
                          << "opt_type_serial" << false << "" << false << "2";
  QTest::newRow("regular") << 2 << "3Fixed"
                           << "opt_type_reg" << false << "" << false << "3";
  // On a label page there is no panel and the tag passes through unchanged, so the tables stay
  // clean in this row alone.
  QTest::newRow("label page") << 1 << "1Part"
                              << "" << false << "" << false << "1Part";
}

void TestObjectDialogs::textProps_tags() {
  QFETCH(int, pageType);
  QFETCH(QString, tag);
  QFETCH(QString, selected);
  QFETCH(bool, nameShown);
  QFETCH(QString, name);
  QFETCH(bool, dirty);
  QFETCH(QString, saved);
  Started app;
  QVERIFY(app.ok);
  app.prog->print.cur_page_type = static_cast<int16_t>(pageType);
  platform::XLabel &t = addText(app, tag);
  app.prog->print.fields_dirty = false;  // placing the text marked the tables dirty
  frmtxtprop d(*app.prog);
  d.load();
  d.show();
  QCOMPARE(app.prog->print.fields_dirty, dirty);
  QCOMPARE(d.VSElastic2->isVisible(), !selected.isEmpty());
  if (!selected.isEmpty()) QVERIFY(d.findChild<QRadioButton *>(selected)->isChecked());
  QCOMPARE(d.txt_text_field_name->isVisible(), nameShown);
  QCOMPARE(d.txt_text_field_name->text(), name);
  click(d.Command1);
  QVERIFY(!d.isVisible());
  QCOMPARE(t.tag(), saved);
  // A changed binding must be collected again before the next print.
  QCOMPARE(app.prog->print.fields_dirty, dirty || saved != tag);
  QCOMPARE(app.prog->print.dlg_result, QStringLiteral("save"));
}

void TestObjectDialogs::textProps_saveWithoutFont() {
  Started app;
  QVERIFY(app.ok);
  app.prog->print.cur_page_type = 2;
  platform::XLabel &t = addText(app, QStringLiteral("1Part"));
  // Half an inch is narrower than the text needs. The width must still be 0.5 at the end, because
  // only a chosen font makes the dialog fit the object to its caption.
  app.main().setObjWidth(t, 0.5);
  const QFont font = t.captionFont();
  app.prog->print.fields_dirty = false;

  app.ui.setMousePointer(platform::PointerHourglass);
  frmtxtprop d(*app.prog);
  d.load();
  d.show();
  QVERIFY(QTest::qWaitForWindowActive(&d));
  QCOMPARE(QApplication::focusWidget(), d.txt_text);
  QCOMPARE(app.ui.mousePointer(), platform::PointerNormal);
  QCOMPARE(d.txt_text->toPlainText(), QStringLiteral("Hello world"));
  QCOMPARE(d.Label2->text(), QStringLiteral("0"));
  QCOMPARE(d.XLabel1->caption(), QStringLiteral("ABCDEF"));
  QCOMPARE(d.XLabel1->fontName(), QStringLiteral("DejaVu Sans"));
  QCOMPARE(d.XLabel1->foreColor(), 0x000080);

  // With the whole text selected, the first typed key replaces it; otherwise the new words would
  // join "Hello world".
  d.txt_text->selectAll();
  QTest::keyClicks(d.txt_text, QStringLiteral("Two"));
  QTest::keyClick(d.txt_text, Qt::Key_Return);
  QTest::keyClicks(d.txt_text, QStringLiteral("lines"));
  // The box was preset with "Part", so the typed digit makes "Part2". The name is kept when the
  // type changes to regular and the box is hidden, which is why the saved tag is "3Part2".
  QTest::keyClicks(d.txt_text_field_name, QStringLiteral("2"));
  QVERIFY(app.prog->print.fields_dirty);
  click(d.opt_type_reg);
  QVERIFY(d.txt_text_field_name->isHidden());
  d.HScroll1->setValue(90);
  QCOMPARE(d.Label2->text(), QStringLiteral(" 90"));
  QCOMPARE(d.XLabel1->angle(), 90.0f);
  // Each ribbon button sets both alignments at once: this one gives 2 and 2, the next one 1 and 0.
  click(d.SSRibbon7);
  QCOMPARE(d.XLabel1->alignmentH(), 2);
  QCOMPARE(d.XLabel1->alignmentV(), 2);
  click(d.SSRibbon8);
  QCOMPARE(d.XLabel1->alignmentH(), 1);
  QCOMPARE(d.XLabel1->alignmentV(), 0);
  // Up to here only the preview XLabel1 has changed. The object still has the alignment and angle
  // it was made with, and gets the new ones on saving.
  QCOMPARE(t.alignmentH(), 0);
  QCOMPARE(t.alignmentV(), 1);
  QCOMPARE(t.angle(), 0.0f);

  click(d.Command1);
  QCOMPARE(t.tag(), QStringLiteral("3Part2"));
  // The edit box hands out a bare line feed between lines, while the caption is stored with
  // carriage return and line feed.
  QCOMPARE(t.caption(), QStringLiteral("Two\r\nlines"));
  QCOMPARE(t.angle(), 90.0f);
  QCOMPARE(t.alignmentH(), 1);
  QCOMPARE(t.alignmentV(), 0);
  QCOMPARE(t.captionFont(), font);
  QCOMPARE(t.foreColor(), 0x000080);
  QCOMPARE(app.main().objWidth(t), 0.5);
  QVERIFY(app.ui.commonDialogsShown.isEmpty());
}

void TestObjectDialogs::textProps_fontWidensNarrowObject_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<bool>("widens");
  QTest::newRow("narrow") << 0.5 << true;
  QTest::newRow("wide") << 7.0 << false;
}

void TestObjectDialogs::textProps_fontWidensNarrowObject() {
  QFETCH(double, width);
  QFETCH(bool, widens);
  Started app;
  QVERIFY(app.ok);
  platform::XLabel &t = addText(app, QString());
  app.main().setObjWidth(t, width);
  frmtxtprop d(*app.prog);
  // The checks stand in an inner lambda that is called at once. QCOMPARE returns without a value
  // on failure, which would not compile in this handler, since it has to return a bool.
  app.ui.commonDialogAnswers << [&](platform::CommonDialog &cd, int action) {
    // Preset from the object, not from the preview.
    [&] {
      QCOMPARE(action, int(platform::CommonDialog::ShowFont));
      QCOMPARE(cd.objectName(), QStringLiteral("CMDialog1"));
      QCOMPARE(cd.Flags, 257);
      QVERIFY(!cd.CancelError);
      QCOMPARE(cd.FontName, QStringLiteral("DejaVu Sans"));
      QCOMPARE(cd.FontSize, 8.0f);
      QCOMPARE(cd.Color, 0x000080);
    }();
    // The presets are compared before this point, as the same members carry the answer back.
    // Returning true then stands for OK.
    cd.FontName = QStringLiteral("DejaVu Serif");
    cd.FontSize = 28;
    cd.FontBold = true;
    cd.Color = 0xFF0000;
    return true;
  };
  d.load();
  d.show();
  click(d.cmdfont);
  QCOMPARE(d.XLabel1->fontName(), QStringLiteral("DejaVu Serif"));
  QCOMPARE(d.XLabel1->fontSize(), 28.0f);
  QVERIFY(d.XLabel1->fontBold());
  QCOMPARE(d.XLabel1->foreColor(), 0xFF0000);
  // The choice shows in the preview at once, while the object keeps its 8 points until Command1 is
  // clicked.
  QCOMPARE(t.fontSize(), 8.0f);

  click(d.Command1);
  QCOMPARE(t.fontName(), QStringLiteral("DejaVu Serif"));
  QCOMPARE(t.fontSize(), 28.0f);
  QVERIFY(t.fontBold());
  QCOMPARE(t.foreColor(), 0xFF0000);
  const double measured = platform::XLabel::textWidthTwips(t.captionFont(), t.caption()) / 1440;
  // Makes sure the rows test what they claim: the new caption must need more than 0.5 inch, so the
  // narrow object has to grow, and less than 7, so the wide one need not.
  QVERIFY(measured > 0.5 && measured < 7);
  // The width is held in whole pixels, so it may be off by one. At 15 twips a pixel that is 15 /
  // 1440, about 0.01 inch.
  const double onePixel = app.ui.tppX / 1440;
  QVERIFY2(qAbs(app.main().objWidth(t) - (widens ? measured + 0.25 : width)) <= onePixel,
           qPrintable(QString::number(app.main().objWidth(t))));
}

// A stored name that is not installed ("arial") opens the font dialog on the face the system
// draws it with, so its bold is there to keep; the colour is chosen in the same step.
void TestObjectDialogs::textProps_fontDialogOnInstalledFace() {
  for (const bool otherFamily : {false, true}) {
    Started app;
    QVERIFY(app.ok);
    platform::XLabel &t = addText(app, QString());
    t.setFontName(QStringLiteral("arial"));
    t.setFontBold(true);
    // A size with a fraction, because the font dialog works in whole points and shows 14. If
    // nothing is changed there, the object must keep 14.25 and not be rounded.
    t.setFontSize(14.25f);
    int32_t colourPreset = -1;
    // The answers are used in order. The first lets the real font dialog open, and the second
    // answers the colour dialog opened from inside it. The -1 in colourPreset is no colour, so it
    // shows if that second step never ran.
    app.ui.commonDialogAnswers << TestUi::realDialog() << [&colourPreset](platform::CommonDialog &cd, int action) {
      if (action != platform::CommonDialog::ShowColor) return false;
      colourPreset = cd.Color;
      cd.Color = 0x00C000;
      return true;
    };
    bool shown = false;
    app.ui.onModal(QStringLiteral("FontDialog"), [&](QDialog &dlg) {
      auto &fd = static_cast<platform::FontDialog &>(dlg);
      shown = true;
      const QFont preset = fd.currentFont();
      QVERIFY2(QFontDatabase::families().contains(preset.family()), qPrintable(preset.family()));
      QCOMPARE(preset.family(), QFontInfo(QFont(QStringLiteral("arial"))).family());
      QVERIFY(preset.bold());
      QCOMPARE(preset.pointSize(), 14);
      QVERIFY(fd.colorButton && fd.colorButton->isVisible());
      click(fd.colorButton);
      QCOMPARE(colourPreset, 0x000080);
      QCOMPARE(fd.color(), 0x00C000);
      if (otherFamily) {
        // The second round picks another family and size, so that both the kept and the replaced
        // name are covered.
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setBold(true);
        serif.setPointSize(16);
        fd.setCurrentFont(serif);
      }
      click(fd.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    });
    frmtxtprop d(*app.prog);
    d.load();
    d.show();
    click(d.cmdfont);
    // Without this, a font dialog that never opened would pass unnoticed, since the checks in the
    // handler would simply not run.
    QVERIFY(shown);
    QVERIFY(d.XLabel1->fontBold());
    QCOMPARE(d.XLabel1->foreColor(), 0x00C000);
    click(d.Command1);
    QVERIFY(t.fontBold());
    QCOMPARE(t.foreColor(), 0x00C000);
    // Untouched, the stored name and size stay as they were.
    QCOMPARE(t.fontName(), otherFamily ? QStringLiteral("DejaVu Serif") : QStringLiteral("arial"));
    QCOMPARE(t.fontSize(), otherFamily ? 16.0f : 14.25f);
  }
}

void TestObjectDialogs::textProps_turnedCaptionFits_data() {
  QTest::addColumn<int>("angle");
  QTest::addColumn<bool>("font");  // Font... pressed, for a size of 20 points
  // The rows cover upright, quarter, half and slanted turns, some with a larger font and some with
  // the turn alone, since either must make the box fit.
  QTest::newRow("0, font") << 0 << true;
  QTest::newRow("90, font") << 90 << true;
  QTest::newRow("45, font") << 45 << true;
  QTest::newRow("90") << 90 << false;
  QTest::newRow("180") << 180 << false;
  QTest::newRow("300") << 300 << false;
}

// After Save the whole turned caption shows inside the object's box.
void TestObjectDialogs::textProps_turnedCaptionFits() {
  QFETCH(int, angle);
  QFETCH(bool, font);
  Started app;
  QVERIFY(app.ok);
  platform::XLabel &t = addText(app, QString());
  t.setCaption(QStringLiteral("Hello world, turned"));
  t.setBorderStyle(0);  // only the caption's ink is counted
  // Both sides start at half an inch, too little for the caption, so a box that is not fitted
  // would cut off ink.
  app.main().setObjWidth(t, 0.5);
  app.main().setObjHeight(t, 0.5);
  app.ui.commonDialogAnswers << [](platform::CommonDialog &cd, int) {
    cd.FontSize = 20;
    return true;
  };
  frmtxtprop d(*app.prog);
  d.load();
  d.show();
  d.HScroll1->setValue(angle);
  if (font) click(d.cmdfont);
  click(d.Command1);
  QCOMPARE(t.angle(), float(angle));
  const double w = app.main().objWidth(t), h = app.main().objHeight(t);
  // Eight inches each way leave room for the whole caption at any of the angles, which makes this
  // count the full amount to measure against.
  const int whole = inkPixels(t, 8, 8);
  // A caption that draws nothing would satisfy the comparison below with 0 against 0.
  QVERIFY(whole > 100);
  // Two percent of slack allows for edge pixels that fall differently when the caption is placed
  // in a box of another size.
  QVERIFY2(inkPixels(t, w, h) >= whole * 0.98,
           qPrintable(QStringLiteral("%1 of %2 in %3 x %4").arg(inkPixels(t, w, h)).arg(whole).arg(w).arg(h)));
  // The box does not grow across the caption's run: upright, the height stays.
  if (angle % 180 == 0) QCOMPARE(h, 0.5);
  // Turned by 90 degrees, the caption runs along the height, so that side may grow and the width
  // stays. At 45 and 300 neither side is held, as the caption needs room both ways.
  if (angle % 180 == 90) QCOMPARE(w, 0.5);
}

void TestObjectDialogs::textProps_cancelChangesNothing() {
  Started app;
  QVERIFY(app.ok);
  app.prog->print.cur_page_type = 2;
  platform::XLabel &t = addText(app, QStringLiteral("1Part"));
  frmtxtprop d(*app.prog);
  app.ui.commonDialogAnswers << [](platform::CommonDialog &cd, int) {
    cd.FontSize = 30;
    return true;
  };
  d.load();
  d.show();
  // Text, field name, angle, alignment and font are all changed before cancelling, so each of them
  // would show if the dialog wrote to the object before it was saved.
  QTest::keyClicks(d.txt_text, QStringLiteral("more"));
  QTest::keyClicks(d.txt_text_field_name, QStringLiteral("X"));
  d.HScroll1->setValue(45);
  click(d.SSRibbon5);
  click(d.cmdfont);
  click(d.Command2);
  QVERIFY(!d.isVisible());
  QCOMPARE(app.prog->print.dlg_result, QStringLiteral("cancel"));
  QCOMPARE(t.caption(), QStringLiteral("Hello world"));
  QCOMPARE(t.tag(), QStringLiteral("1Part"));
  QCOMPARE(t.angle(), 0.0f);
  QCOMPARE(t.alignmentH(), 0);
  QCOMPARE(t.fontSize(), 8.0f);
}

void TestObjectDialogs::textProps_untouchedCaptionKeepsItsLineBreak() {
  Started app;
  QVERIFY(app.ok);
  platform::XLabel &t = addText(app, QString());
  t.setCaption(QStringLiteral("12\r"));  // an automatic text of data ending in a carriage return
  frmtxtprop d(*app.prog);
  d.load();
  d.show();
  QCOMPARE(d.txt_text->toPlainText(), QStringLiteral("12\n"));
  click(d.Command1);
  // The box turned the return into a line feed for display. Saving must not write that back, nor
  // the "\r\n" that an edited text gets: an untouched text leaves the caption as it was.
  QCOMPARE(t.caption(), QStringLiteral("12\r"));
}

// ---- Shape Selector ----

void TestObjectDialogs::shapes_spinSteps() {
  Started app;
  QVERIFY(app.ok);
  frmshapes d(*app.prog);
  d.load();
  d.show();
  QCOMPARE(d.windowTitle(), QStringLiteral("Shape Selector"));
  QCOMPARE(d.Shape2->style.Shape, int16_t(0));
  QCOMPARE(d.Shape2->style.FillStyle, int16_t(1));
  // One click moves the preview and the shared dialog state together, and both are compared after
  // each step.
  const auto step = [&](QToolButton *arrow, int16_t expected) {
    click(arrow);
    QCOMPARE(d.Shape2->style.Shape, expected);
    QCOMPARE(app.prog->design.shape_dlg_type, expected);
  };
  // The arrows walk the kinds 0, 2 and 4 and stop at the ends: a third step up stays at 4, and one
  // down returns to 2.
  step(d.Spin1->upArrow(), 2);
  step(d.Spin1->upArrow(), 4);
  step(d.Spin1->upArrow(), 4);
  step(d.Spin1->downArrow(), 2);
  // In this dialog Command2 accepts and Command1 cancels, the other way round from Text
  // Properties.
  click(d.Command2);
  QCOMPARE(app.prog->design.shape_type, int16_t(2));

  // The next showing starts with the kind chosen last; down from there ends at rectangle.
  frmshapes next(*app.prog);
  next.load();
  next.show();
  QCOMPARE(next.Shape2->style.Shape, int16_t(2));
  click(next.Spin1->downArrow());
  click(next.Spin1->downArrow());
  QCOMPARE(next.Shape2->style.Shape, int16_t(0));
}

void TestObjectDialogs::shapes_cancelThenRectangle() {
  Started app;
  QVERIFY(app.ok);
  design_globals &dg = app.prog->design;
  dg.shape_type = 4;
  dg.shape_filled = true;
  dg.shape_fill_color = 0x123456;
  frmshapes d(*app.prog);
  app.ui.onModal(QStringLiteral("frmshapes"), [&](QDialog &) {
    QCOMPARE(d.Shape2->style.Shape, int16_t(4));
    // Loading keeps the last kind, 4, but sets the fill back to none and black, so an earlier
    // filled shape does not carry over.
    QVERIFY(!dg.shape_filled);
    QCOMPARE(dg.shape_fill_color, platform::QBColorBlack);
    click(d.Check3D1);
    click(d.Command1);
  });
  d.load();
  app.ui.showModal(d);
  // Kind 10 is the mark of a cancelled dialog, not a shape to draw. The next load turns it back
  // into rectangle, 0, in both the preview and the shared state.
  QCOMPARE(dg.shape_type, int16_t(10));
  QVERIFY(!dg.shape_filled);

  frmshapes next(*app.prog);
  next.load();
  QCOMPARE(next.Shape2->style.Shape, int16_t(0));
  QCOMPARE(dg.shape_type, int16_t(0));
}

void TestObjectDialogs::shapes_colour_data() {
  QTest::addColumn<int>("chosen");  // -1: the colour dialog is cancelled
  QTest::addColumn<bool>("cancelError");
  QTest::addColumn<int>("fill");
  QTest::addColumn<int>("border");
  // The chosen colour goes to fill and border alike, except that white gets a black border.
  QTest::newRow("white: black border") << platform::ColorWhite << false << platform::ColorWhite << 0;
  QTest::newRow("red: both red") << 0x0000FF << false << 0x0000FF << 0x0000FF;
  // The first click always picks green, 0x00FF00. Cancelling the second must leave that choice and
  // not fall back to the colour the dialog opened with.
  QTest::newRow("cancelled keeps preview") << -1 << false << 0x00FF00 << 0x00FF00;
  QTest::newRow("cancel error keeps preview") << -1 << true << 0x00FF00 << 0x00FF00;
}

void TestObjectDialogs::shapes_colour() {
  QFETCH(int, chosen);
  QFETCH(bool, cancelError);
  QFETCH(int, fill);
  QFETCH(int, border);
  Started app;
  QVERIFY(app.ok);
  // The setting is made on the main window's common dialog. With CancelError on, a cancel is
  // reported as an error, which the shape dialog must take just as calmly as a plain cancel.
  app.main().CMDialog1->CancelError = cancelError;
  const auto pick = [](int32_t colour) {
    // The colour is captured by value because this closure is stored and called after pick has
    // returned.
    return [colour](platform::CommonDialog &cd, int action) {
      if (action != platform::CommonDialog::ShowColor || colour < 0) return false;
      cd.Color = colour;
      return true;
    };
  };
  app.ui.commonDialogAnswers << pick(0x00FF00) << pick(chosen);
  frmshapes d(*app.prog);
  d.load();
  d.show();
  click(d.Command3);
  click(d.Command3);
  QVERIFY(d.isVisible());
  QCOMPARE(d.Shape2->style.FillColor, fill);
  QCOMPARE(d.Shape2->style.BorderColor, border);
  click(d.Check3D1);
  QCOMPARE(d.Shape2->style.FillStyle, int16_t(0));
  click(d.Command2);
  QCOMPARE(app.prog->design.shape_fill_color, fill);
  QCOMPARE(app.prog->design.shape_border_color, border);
  QVERIFY(app.prog->design.shape_filled);
  QCOMPARE(app.prog->design.shape_type, int16_t(0));
}

void TestObjectDialogs::shapes_editPreset() {
  Started app;
  QVERIFY(app.ok);
  frmshapes d(*app.prog);
  d.load();
  // The edit road presets the preview from a filled rounded rectangle before the show.
  platform::ShapeStyle s;
  s.Shape = 4;
  s.FillStyle = 0;
  s.FillColor = 0x0000FF;
  s.BorderColor = 0x00FF00;
  // Comes after load(), which sets the preview to its own starting style and would overwrite a
  // preset made earlier.
  d.Shape2->setStyle(s);
  // The check box has to agree with the style: ticked goes with FillStyle 0, unticked with 1.
  d.Check3D1->setChecked(true);
  d.show();
  click(d.Command2);
  QCOMPARE(app.prog->design.shape_type, int16_t(4));
  QVERIFY(app.prog->design.shape_filled);
  QCOMPARE(app.prog->design.shape_fill_color, 0x0000FF);
  QCOMPARE(app.prog->design.shape_border_color, 0x00FF00);

  frmshapes again(*app.prog);
  again.load();
  again.Shape2->setStyle(s);
  again.Check3D1->setChecked(true);
  again.show();
  // Unticking turns the preset's FillStyle from 0 to 1, and one step down takes the kind from 4 to
  // 2. Both changes must win over the preset when saved.
  click(again.Check3D1);
  QCOMPARE(again.Shape2->style.FillStyle, int16_t(1));
  click(again.Spin1->downArrow());
  click(again.Command2);
  QCOMPARE(app.prog->design.shape_type, int16_t(2));
  QVERIFY(!app.prog->design.shape_filled);
}

void TestObjectDialogs::captionsAreNotClipped() {
  Started app;
  QVERIFY(app.ok);
  app.prog->print.cur_page_type = 2;  // every control shown
  addText(app, QStringLiteral("1Part"));
  // The barcode dialog needs an object to edit: element 2 is loaded here and edit_barcode names
  // it, as addText does for the text dialog.
  app.main().BarCode1.load(2).setText(QStringLiteral("ABC"));
  app.prog->design.edit_barcode = 2;
  const auto shown = [](QDialog &d) {
    const QString problems = captionProblems(d);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
  };
  frmcode code(*app.prog);
  code.load();
  shown(code);
  frmbarprop props(*app.prog);
  props.load();
  shown(props);
  frmtxtprop text(*app.prog);
  text.load();
  shown(text);
  frmshapes shapes(*app.prog);
  shapes.load();
  shown(shapes);
  frmabout about(*app.prog);
  about.load();
  shown(about);
}

// The about window's texts stand on a ground they can be read on.
void TestObjectDialogs::aboutTextsAreReadable() {
  Started app;
  QVERIFY(app.ok);
  frmabout about(*app.prog);
  about.load();
  about.show();
  const QList<QLabel *> texts = {about.Label1, about.Label2, about.Label3, about.Label4, about.Label5};
  // The labels are hidden so that the picture holds the ground alone; their own letters would
  // otherwise be measured as ground.
  for (QLabel *l : texts) l->hide();
  const QImage ground = about.VSElastic1->grab().toImage();
  for (QLabel *l : texts) {
    const QColor ink = l->palette().color(QPalette::WindowText);
    // A label's geometry is relative to its parent, so it can be used on the picture as it is when
    // the label sits directly in VSElastic1. The part outside the picture is cut off, as it has no
    // pixels to read.
    const QRect r = l->geometry().intersected(ground.rect());
    // An empty rectangle would leave the loop without a pixel and pass with the starting value of
    // 21.
    QVERIFY(!r.isEmpty());
    double worst = 21;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) worst = std::min(worst, contrast(ink, ground.pixelColor(x, y)));
    // The worst pixel decides, not the average, so one badly placed patch of the ground fails the
    // label. 4.5 is the ratio WCAG asks for normal text.
    QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1: contrast %2").arg(l->objectName()).arg(worst)));
  }
}

QTEST_MAIN(TestObjectDialogs)
#include "test_object_dialogs.moc"
