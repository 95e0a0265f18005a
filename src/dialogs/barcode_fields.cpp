#include "dialogs/barcode_fields.h"

#include "platform/barcode/barcode.h"
#include "platform/error.h"
#include "platform/forms/frames.h"
#include "platform/ui.h"
#include "shared/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

BarcodeFields::BarcodeFields(const DialogLayout &form, const BarcodeFieldsGeometry &g) {
  QWidget *parent = &form.dialog();
  form.label(QStringLiteral("Barcode Code"), parent, form.box(120, 30, 1800, 240));
  barcodecode = new QLineEdit(parent);
  form.named(barcodecode, "barcodecode", form.box(120, 270, 3720, 330));
  form.label(QStringLiteral("Barcode Type"), parent, form.box(3960, 30, 1800, 240));
  lstbarcodetype = new QComboBox(parent);
  form.named(lstbarcodetype, "lstbarcodetype", form.box(g.type));

  auto *density = new QGroupBox(QStringLiteral("Density"), parent);
  density->setGeometry(form.box(g.density));
  optbardensity = {form.option(QStringLiteral("High"), density, "optbardensity_0", form.box(g.densityOptions[0])),
                   form.option(QStringLiteral("Medium"), density, "optbardensity_1", form.box(g.densityOptions[1])),
                   form.option(QStringLiteral("Low"), density, "optbardensity_2", form.box(g.densityOptions[2]))};

  auto *rotationFrame = new QGroupBox(QStringLiteral("Rotation"), parent);
  rotationFrame->setGeometry(form.box(g.rotation));
  opthorizontal = form.option(QStringLiteral("Horizontal"), rotationFrame, "opthorizontal", form.box(g.horizontal));
  optvertical = form.option(QStringLiteral("Vertical"), rotationFrame, "optvertical", form.box(g.vertical));

  Check1 = new QCheckBox(QStringLiteral("Add carrage return to barcode"), parent);
  form.named(Check1, "Check1", form.box(g.carriageReturn));

  VSElastic1 = form.panel(QStringLiteral("VSElastic1"), QStringLiteral("Field Type"), parent, form.box(g.fieldPanel));
  opt_type_merge = form.option(QStringLiteral("Merge"), VSElastic1, "opt_type_merge", form.box(g.fieldTypes[0]));
  opt_type_serial = form.option(QStringLiteral("Serial"), VSElastic1, "opt_type_serial", form.box(g.fieldTypes[1]));
  opt_type_reg = form.option(QStringLiteral("Regular"), VSElastic1, "opt_type_reg", form.box(g.fieldTypes[2]));

  fieldNameLabel_ = form.label(QStringLiteral("Field Name"), parent, form.box(g.nameLabel));
  txt_bar_field_name = new QLineEdit(parent);
  form.named(txt_bar_field_name, "txt_bar_field_name", form.box(g.name));
}

void BarcodeFields::showFieldPanel(bool onTemplate) {
  VSElastic1->setVisible(onTemplate);
  txt_bar_field_name->setVisible(onTemplate);
  fieldNameLabel_->setVisible(onTemplate);
  if (onTemplate) opt_type_merge->setChecked(true);
}

int BarcodeFields::densityRatio() const {
  if (optbardensity[1]->isChecked()) return 0;
  if (optbardensity[2]->isChecked()) return 1;
  return 2;
}

void BarcodeFields::setDensityRatio(int ratio) {
  optbardensity[ratio == 0 ? 1 : ratio == 1 ? 2 : 0]->setChecked(ratio >= 0 && ratio <= 2);
}

int BarcodeFields::rotation() const { return optvertical->isChecked() ? 1 : 0; }

void BarcodeFields::setRotation(int rotation) { (rotation == 0 ? opthorizontal : optvertical)->setChecked(true); }

std::optional<QString> BarcodeFields::fieldTag(platform::Ui &ui) const {
  QString digit;
  if (opt_type_merge->isChecked()) {
    if (trim_blanks(txt_bar_field_name->text()).isEmpty()) {
      ui.msgBox(QStringLiteral("This is a merge field and it requires a field name"), platform::mb::OKOnly);
      return std::nullopt;
    }
    digit = QStringLiteral("1");
  } else {
    digit = opt_type_serial->isChecked() ? QStringLiteral("2") : QStringLiteral("3");
  }
  return digit + txt_bar_field_name->text();
}

void BarcodeFields::setFieldTag(const QString &tag) {
  const QString kind = tag.left(1);
  if (kind == QLatin1String("1"))
    opt_type_merge->setChecked(true);
  else if (kind == QLatin1String("2"))
    opt_type_serial->setChecked(true);
  else
    opt_type_reg->setChecked(true);
  txt_bar_field_name->setText(tag.mid(1, 100));
}

bool BarcodeFields::barcodeTakes(platform::Ui &ui, int type, const QString &data) {
  // Tried on a barcode of its own, never shown: the one on the page is not touched.
  platform::BarCode scratch;
  try {
    scratch.setBarCodeType(type);
    scratch.setText(data);
  } catch (const platform::RuntimeError &e) {
    ui.msgBox(e.text(), platform::mb::OKOnly);
    return false;
  }
  return true;
}
