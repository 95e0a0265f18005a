#include "dialogs/frmbarprop.h"

#include "app/handles.h"
#include "app/splash.h"
#include "app/wysiwyg.h"
#include "dialogs/symbology.h"
#include "platform/barcode/barcode.h"
#include "platform/spin/mhspin.h"
#include "shared/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

const BarcodeFieldsGeometry kGeometry = {
    .type = {3960, 270, 3600, 330},
    .density = {120, 660, 2640, 600},
    .densityOptions = {{{1920, 270, 690, 255}, {870, 270, 1020, 255}, {120, 270, 720, 255}}},
    .rotation = {2820, 660, 2220, 600},
    .horizontal = {90, 270, 1140, 255},
    .vertical = {1260, 270, 930, 255},
    .carriageReturn = {5130, 780, 2490, 375},
    .fieldPanel = {120, 1320, 3540, 420},
    .fieldTypes = {{{870, 90, 840, 255}, {1740, 90, 780, 255}, {2550, 90, 930, 255}}},
    .nameLabel = {3750, 1395, 780, 270},
    .name = {4530, 1350, 1380, 330},
};

}  // namespace

frmbarprop::frmbarprop(Program &program)
    : QDialog(program.main, kFixedDialogFlags),
      BarcodeFields(
          DialogLayout(program, *this).setUp("frmbarprop", QStringLiteral("Barcode Properties"), 7, 7680, 1815),
          kGeometry),
      prog_(program) {
  const DialogLayout form(prog_, *this);
  connect(txt_bar_field_name, &QLineEdit::textChanged, this, [this] { prog_.print.fields_dirty = true; });

  MhSpin1 = new platform::MhSpin(QStringLiteral("MhSpin1"), this);
  MhSpin1->setTag(QStringLiteral("Narrow Bar Scale Width"));
  MhSpin1->hide();

  Command1 = form.button(QStringLiteral("&Save"), "Command1", form.box(6000, 1320, 780, 390));
  Command2 = form.button(QStringLiteral("&Cancel"), "Command2", form.box(6840, 1320, 780, 390));
  connect(Command1, &QPushButton::clicked, this, &frmbarprop::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmbarprop::Command2_Click);
}

platform::BarCode &frmbarprop::barcode() const { return prog_.main->BarCode1[prog_.design.edit_barcode]; }

void frmbarprop::load() {
  prog_.ui.setMousePointer(platform::PointerHourglass);
  move(centred_on_screen(size()));
  update();
  prog_.ui.doEvents();
  const platform::BarCode &b = barcode();
  const bool onTemplate = prog_.print.cur_page_type == 2;
  showFieldPanel(onTemplate);
  if (onTemplate) setFieldTag(b.tag());
  barcodecode->setText(b.text());
  MhSpin1->setValue(static_cast<int>(std::nearbyint(b.scaleNarrowBarWidth())));
  setDensityRatio(b.ratio());
  fill_barcode_type(lstbarcodetype);
  for (int i = 0; i <= 18 && i < lstbarcodetype->count(); ++i)
    if (barcode_type_of_entry(lstbarcodetype->itemText(i)) == b.barCodeType()) lstbarcodetype->setCurrentIndex(i);
  setRotation(b.rotation());
  Check1->setChecked(b.text().endsWith(QChar(13)));
  prog_.ui.setMousePointer(platform::PointerNormal);
}

void frmbarprop::Command1_Click() {
  design_globals &dg = prog_.design;
  // The barcode is given exactly the data the check passed: without carriage returns and
  // surrounding blanks, one carriage return added when the box is ticked, upper-cased for
  // Code 3 of 9 by the check itself.
  QString data = trim_blanks(QString(barcodecode->text()).remove(QChar(13)));
  if (Check1->isChecked()) data += QChar(13);
  dg.barcode_data = data;
  dg.barcode_type = static_cast<int16_t>(barcode_type_of_entry(lstbarcodetype->currentText()));
  if (!check_barcode_data(prog_) || !barcodeTakes(prog_.ui, dg.barcode_type, dg.barcode_data)) return;
  for (int i : {1, 2, 4, 5})
    if (HandleBox *h = prog_.main->Handles.get(i)) h->hide();
  platform::BarCode &b = barcode();
  std::optional<QString> tag;
  if (prog_.print.cur_page_type == 2) {
    tag = fieldTag(prog_.ui);
    if (!tag) return;
  }
  barcodecode->setText(QString(barcodecode->text()).remove(QChar(13)));
  const int oldType = b.barCodeType(), oldRatio = b.ratio(), oldRotation = b.rotation();
  const QString oldText = b.text();
  const float oldWidth = b.scaleNarrowBarWidth();
  try {
    b.setRatio(densityRatio());
    b.setBarCodeType(dg.barcode_type);
    b.setText(dg.barcode_data);
    b.setRotation(rotation());
    b.setScaleNarrowBarWidth(static_cast<float>(MhSpin1->value()));
  } catch (const platform::RuntimeError &e) {
    // A setting the barcode refuses after all: it keeps what it had and the dialog stays open.
    b.setBarCodeType(oldType);
    b.setText(oldText);
    b.setRatio(oldRatio);
    b.setRotation(oldRotation);
    b.setScaleNarrowBarWidth(oldWidth);
    prog_.ui.msgBox(e.text(), platform::mb::OKOnly);
    return;
  }
  // The binding changes only with data the barcode took; a new binding needs a new collection.
  if (tag && *tag != b.tag()) {
    b.setTag(*tag);
    prog_.print.fields_dirty = true;
  }
  accept();
}

void frmbarprop::Command2_Click() { reject(); }
