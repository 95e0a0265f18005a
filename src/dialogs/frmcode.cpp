#include "dialogs/frmcode.h"

#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/symbology.h"
#include "platform/spin/mhspin.h"
#include "shared/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const BarcodeFieldsGeometry kGeometry = {
    .type = {3960, 270, 3705, 330},
    .density = {120, 660, 2640, 600},
    .densityOptions = {{{1920, 270, 690, 255}, {870, 270, 1020, 255}, {120, 270, 720, 255}}},
    .rotation = {2880, 660, 2280, 600},
    .horizontal = {120, 270, 1140, 255},
    .vertical = {1290, 270, 930, 255},
    .carriageReturn = {5280, 780, 2460, 375},
    .fieldPanel = {120, 1380, 3540, 420},
    .fieldTypes = {{{870, 90, 840, 255}, {1740, 90, 780, 255}, {2550, 90, 930, 255}}},
    .nameLabel = {3750, 1455, 780, 270},
    .name = {4530, 1410, 1410, 330},
};

}  // namespace

frmcode::frmcode(Program &program)
    : QDialog(program.main, kFixedDialogFlags),
      BarcodeFields(DialogLayout(program, *this).setUp("frmcode", QStringLiteral("New Barcode"), 7, 7785, 1920),
                    kGeometry),
      prog_(program) {
  const DialogLayout form(prog_, *this);
  barcodecode->installEventFilter(this);
  optbardensity[0]->setChecked(true);
  opthorizontal->setChecked(true);

  Command1 = form.button(QStringLiteral("&OK"), "Command1", form.box(6060, 1380, 780, 390));
  cmdcancel = form.button(QStringLiteral("&Cancel"), "cmdcancel", form.box(6900, 1380, 780, 390));

  MhSpin2 = new platform::MhSpin(QStringLiteral("MhSpin2"), this);
  MhSpin2->setTag(QStringLiteral("# to create"));
  MhSpin2->setValue(1);
  MhSpin2->hide();

  // Below the window's edge: never seen.
  Check3D2 = new QCheckBox(QStringLiteral("Auto Text ?"), this);
  form.named(Check3D2, "Check3D2", form.box(120, 2040, 1500, 300));

  setTabOrder(barcodecode, lstbarcodetype);
  barcodecode->setFocus();
  connect(Command1, &QPushButton::clicked, this, &frmcode::Command1_Click);
  connect(cmdcancel, &QPushButton::clicked, this, &frmcode::cmdcancel_Click);
}

void frmcode::load() {
  move(centred_on_screen(size()));
  update();
  showFieldPanel(prog_.print.cur_page_type == 2);
  prog_.ui.doEvents();
  fill_barcode_type(lstbarcodetype);
  // A default outside the list selects its first entry.
  const double pos = val(prog_.design.def_barcodetype);
  lstbarcodetype->setCurrentIndex(pos >= 0 && pos < lstbarcodetype->count() - 0.5 ? to_integer(pos) : 0);
  prog_.ui.setMousePointer(platform::PointerNormal);
}

void frmcode::Command1_Click() {
  design_globals &dg = prog_.design;
  if (prog_.print.cur_page_type == 2) {
    const std::optional<QString> tag = fieldTag(prog_.ui);
    if (!tag) return;
    dg.new_barcode_tag = *tag;
  }
  dg.new_barcode_count = static_cast<int16_t>(MhSpin2->value());
  dg.barcode_data = barcodecode->text();
  if (Check1->isChecked()) dg.barcode_data += QChar(13);
  dg.barcode_type = static_cast<int16_t>(barcode_type_of_entry(lstbarcodetype->currentText()));
  dg.new_barcode_ratio = static_cast<int16_t>(densityRatio());
  dg.new_barcode_rotation = static_cast<int16_t>(rotation());
  if (trim_blanks(dg.barcode_data).isEmpty()) {
    prog_.ui.msgBox(QStringLiteral("You must enter a code to create a barcode"), platform::mb::OKOnly);
    return;
  }
  // Data the barcodes cannot hold would be refused only after the dialog closed, and what was
  // typed lost; the data check's own refusals stay with the caller.
  QString checked = dg.barcode_data;
  if (!barcode_data_refusal(dg.barcode_type, checked) && !barcodeTakes(prog_.ui, dg.barcode_type, checked)) return;
  if (Check3D2->isChecked()) dg.auto_text = true;
  accept();
}

void frmcode::cmdcancel_Click() {
  prog_.design.barcode_dlg_cancel = true;
  QDialog::reject();
}

void frmcode::reject() { cmdcancel_Click(); }

bool frmcode::eventFilter(QObject *watched, QEvent *event) {
  if (watched == barcodecode && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Command1->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
