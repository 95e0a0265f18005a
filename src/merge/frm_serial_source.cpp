/*
 * Asks where serial numbers come from, a counter row in the main database or a typed start value,
 * and how many are wanted. Each change to an input ends in a fresh decision on whether OK is
 * enabled, and the two text handlers also explain a bad entry in a message. Text is turned into
 * numbers in one place, integer_value(), so the messages, the OK button and the final commit agree
 * on what fits. The shared serial values are written only in cmd_ok_Click(), after the inputs have
 * been checked once more.
 */
#include "merge/frm_serial_source.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/dialog_layout.h"
#include "platform/database.h"
#include "shared/numtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// The whole box is a number (blanks around it allowed).
std::optional<double> number(const QString &text) {
  // The C locale makes the point the decimal sign whatever the user's system is set to. Text such
  // as "inf" or "nan" can parse as a double, so the finite test turns it away.
  bool ok = false;
  const double v = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

const QString kCountRange = QStringLiteral("Count must be from 1 to 32767");
const QString kStartRange = QStringLiteral("The Start Value must be from -32768 to 32767");

}  // namespace

std::optional<int16_t> frm_serial_source::integer_value(const QString &text) {
  const std::optional<double> v = number(text);
  if (!v) return std::nullopt;
  // 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(*v);  // the default rounding: halves to even
  // Tested after rounding and before the cast: 32767.4 becomes 32767 and fits, 32767.5 becomes
  // 32768 and does not. Casting a value out of range would be undefined.
  if (r < -32768 || r > 32767) return std::nullopt;
  return static_cast<int16_t>(r);
}

frm_serial_source::frm_serial_source(Program &program) : QDialog(program.main, kFixedDialogFlags), prog_(program) {
  const DialogLayout form(prog_, *this);
  form.setUp("frm_serial_source", QStringLiteral("Select Serial Source"), 8, 5400, 2880);

  Label1 = form.label(QStringLiteral("Data Source:"), this, form.box(120, 150, 1200, 255));
  opt_table = form.option(QStringLiteral("&Table"), this, "opt_table", form.box(1440, 120, 1080, 300));
  opt_file = form.option(QStringLiteral("&Manual"), this, "opt_file", form.box(2640, 120, 1080, 300));

  form.label(QStringLiteral("Prefix"), this, form.box(120, 600, 1200, 255));
  txtPrefix = new QLineEdit(this);
  form.named(txtPrefix, "txtPrefix", form.box(1440, 540, 3720, 330));
  form.label(QStringLiteral("Suffix"), this, form.box(120, 1020, 1200, 255));
  txtSuffix = new QLineEdit(this);
  form.named(txtSuffix, "txtSuffix", form.box(1440, 960, 3720, 330));

  // The counter list and the start value, with their labels, occupy the same place on the form;
  // showKind() keeps one pair visible at a time.
  lblSerial = form.label(QStringLiteral("Serial Field"), this, form.box(120, 1440, 1200, 255));
  cmbSerial = new QComboBox(this);
  form.named(cmbSerial, "cmbSerial", form.box(1440, 1380, 3720, 330));
  lblStart = form.label(QStringLiteral("Start Value"), this, form.box(120, 1440, 1200, 255));
  txtStartValue = new QLineEdit(this);
  form.named(txtStartValue, "txtStartValue", form.box(1440, 1380, 1680, 330));

  form.label(QStringLiteral("Count"), this, form.box(120, 1860, 1200, 255));
  txtCount = new QLineEdit(this);
  form.named(txtCount, "txtCount", form.box(1440, 1800, 1680, 330));

  cmd_ok = form.button(QStringLiteral("&OK"), "cmd_ok", form.box(1440, 2340, 1200, 375));
  cmd_cancel = form.button(QStringLiteral("&Cancel"), "cmd_cancel", form.box(2880, 2340, 1200, 375));
  cmd_ok->setDefault(true);

  Data1 = new platform::DataControl(QStringLiteral("Data1"), this);

  connect(opt_table, &QRadioButton::toggled, this, [this](bool on) {
    if (on) showKind(true);
  });
  connect(opt_file, &QRadioButton::toggled, this, [this](bool on) {
    if (on) showKind(false);
  });
  connect(cmbSerial, &QComboBox::currentIndexChanged, this, [this] { refresh_ok_button(); });
  connect(txtCount, &QLineEdit::textChanged, this, &frm_serial_source::txtCount_Change);
  connect(txtStartValue, &QLineEdit::textChanged, this, &frm_serial_source::txtStartValue_Change);
  connect(cmd_ok, &QPushButton::clicked, this, &frm_serial_source::cmd_ok_Click);
  connect(cmd_cancel, &QPushButton::clicked, this, &frm_serial_source::cmd_cancel_Click);
}

void frm_serial_source::load() {
  const print_globals &pg = prog_.print;
  move(centred_on_screen(size()));
  txtPrefix->setText(pg.serial_prefix);
  txtSuffix->setText(pg.serial_suffix);
  // A main database without counters leaves the list empty.
  try {
    // The names come from the main database, the same one OpenSerialDataSource() later searches
    // for the chosen counter.
    Data1->DatabaseName = prog_.design.def_database;
    Data1->RecordSource = QStringLiteral("Select name from serial_tags");
    Data1->Refresh();
    for (platform::Recordset &rs = Data1->recordset(); !rs.eof(); rs.moveNext())
      cmbSerial->addItem(rs.field(QStringLiteral("name")).toString());
  } catch (const platform::RuntimeError &) {
  }
  // A combo box selects its first item by itself when it is filled. Clearing that makes the user
  // pick a counter, and OK stays off until then.
  cmbSerial->setCurrentIndex(-1);
  // Filling the box runs txtCount_Change(), which would answer a 0 with a message, so a count not
  // yet set leaves the box empty.
  if (pg.serial_count > 0) txtCount->setText(QString::number(pg.serial_count));
  if (pg.serial_kind == 2) {
    opt_file->setChecked(true);
    txtStartValue->setText(QString::number(pg.serial_start));
  } else {
    opt_table->setChecked(true);
    // A stored counter that is no longer in the list gives index -1, which is simply no selection.
    if (pg.serial_kind == 1 && !pg.serial_tag.isEmpty())
      cmbSerial->setCurrentIndex(cmbSerial->findText(pg.serial_tag, Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  refresh_ok_button();
}

// The hidden input keeps its value but no longer counts, so OK has to be decided again for the one
// now shown.
void frm_serial_source::showKind(bool table) {
  lblSerial->setVisible(table);
  cmbSerial->setVisible(table);
  lblStart->setVisible(!table);
  txtStartValue->setVisible(!table);
  refresh_ok_button();
}

// Count must round to at least 1: "0.6" becomes 1 and passes, "0.5" becomes 0 and does not.
// Besides that, Table needs a selected counter and Manual a start value that fits; the input of
// the other kind is ignored.
void frm_serial_source::refresh_ok_button() {
  const std::optional<int16_t> count = integer_value(txtCount->text());
  bool ok = count && *count >= 1;
  if (opt_table->isChecked())
    ok = ok && cmbSerial->currentIndex() >= 0;
  else
    ok = ok && integer_value(txtStartValue->text()).has_value();
  cmd_ok->setEnabled(ok);
}

// Runs on every change of the text. An empty box brings no message, but the refresh at the end
// still switches OK off.
void frm_serial_source::txtCount_Change() {
  const QString text = txtCount->text();
  if (!text.isEmpty()) {
    const std::optional<double> v = number(text);
    if (!v) {
      prog_.ui.msgBox(QStringLiteral("Count must be a number"), platform::mb::OKOnly);
      cmd_ok->setEnabled(false);
      return;
    }
    const std::optional<int16_t> count = integer_value(text);
    // Three cases: "0" fits but is below one; "-40000" does not fit and is negative, so it gets
    // the same message; "40000" does not fit and is positive, so it gets the range message.
    if (count && *count < 1)
      prog_.ui.msgBox(QStringLiteral("count must be at least one"), platform::mb::OKOnly);
    else if (!count)
      prog_.ui.msgBox(*v < 0 ? QStringLiteral("count must be at least one") : kCountRange, platform::mb::OKOnly);
  }
  refresh_ok_button();
}

// Follows txtCount_Change(), except that zero and negative numbers are valid here: "-5" passes in
// silence, "40000" brings the range message.
void frm_serial_source::txtStartValue_Change() {
  const QString text = txtStartValue->text();
  if (!text.isEmpty()) {
    if (!number(text)) {
      prog_.ui.msgBox(QStringLiteral("The Start Value must be a number"), platform::mb::OKOnly);
      cmd_ok->setEnabled(false);
      return;
    }
    if (!integer_value(text)) prog_.ui.msgBox(kStartRange, platform::mb::OKOnly);
  }
  refresh_ok_button();
}

void frm_serial_source::cmd_ok_Click() {
  // OK is enabled only for values that fit; a press that slips through changes nothing.
  const std::optional<int16_t> count = integer_value(txtCount->text());
  // May be empty when Table is chosen; the test below looks at it only for Manual, so the
  // dereference further down has a value.
  const std::optional<int16_t> start = integer_value(txtStartValue->text());
  const bool table = opt_table->isChecked();
  if (!count || *count < 1 || (table ? cmbSerial->currentIndex() < 0 : !start)) return;
  print_globals &pg = prog_.print;
  pg.serial_count = *count;
  // Only the value belonging to the chosen kind is stored; the other kind's shared value keeps
  // what it held.
  if (table) {
    pg.serial_kind = 1;
    pg.serial_tag = cmbSerial->currentText();
  } else {
    pg.serial_kind = 2;
    pg.serial_start = *start;
  }
  pg.serial_prefix = txtPrefix->text();
  pg.serial_suffix = txtSuffix->text();
  pg.serial_chosen = -1;
  pg.dlg_result = QStringLiteral("ok");
  accept();
}

void frm_serial_source::cmd_cancel_Click() {
  prog_.print.dlg_result = QStringLiteral("cancel");
  // The qualified call avoids a loop, since the override of reject() calls this method.
  QDialog::reject();
}

// Sends Escape and the close button through Cancel, so dlg_result is set on those ways out too.
void frm_serial_source::reject() { cmd_cancel_Click(); }
