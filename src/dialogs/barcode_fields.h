#pragma once

#include "dialogs/dialog_layout.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace platform {
class Ui;
}  // namespace platform

// Where a dialog places the barcode controls, in twips; the data box and the symbology list's
// label stand at the same place in every such dialog.
struct BarcodeFieldsGeometry {
  TwipsBox type, density;
  std::array<TwipsBox, 3> densityOptions;  // "High", "Medium", "Low"
  TwipsBox rotation, horizontal, vertical, carriageReturn, fieldPanel;
  std::array<TwipsBox, 3> fieldTypes;  // "Merge", "Serial", "Regular"
  TwipsBox nameLabel, name;
};

// The controls the New Barcode and Barcode Properties dialogs share: data, symbology, density,
// rotation, the carriage-return option and, on a merge template, the field binding.
class BarcodeFields {
 public:
  // Made in the dialog of `form`, which is set up already.
  BarcodeFields(const DialogLayout &form, const BarcodeFieldsGeometry &g);

  // The field-type panel and the field-name box, shown only on a merge template, then with
  // "Merge" selected.
  void showFieldPanel(bool onTemplate);
  // The barcode control's Ratio the density buttons give ("Medium" 0, "Low" 1, "High" 2), and
  // the button a Ratio selects (none for a Ratio outside 0 to 2).
  int densityRatio() const;
  void setDensityRatio(int ratio);
  int rotation() const;
  void setRotation(int rotation);
  // The object tag: the field-type digit ("1" Merge, "2" Serial, "3" Regular) followed by the
  // field name as typed. A merge field without a name is refused with a message.
  std::optional<QString> fieldTag(platform::Ui &ui) const;
  void setFieldTag(const QString &tag);
  // Whether a barcode of symbology `type` takes `data` as its text; if not, says why in a
  // message box (OK only) and returns false, so the dialog can stay open with what was typed.
  static bool barcodeTakes(platform::Ui &ui, int type, const QString &data);

  QLineEdit *barcodecode;
  QComboBox *lstbarcodetype;
  // The density array: element 0 "High", 1 "Medium", 2 "Low" (objectNames optbardensity_0 ...).
  QList<QRadioButton *> optbardensity;
  QRadioButton *opthorizontal, *optvertical;
  QCheckBox *Check1;
  platform::ElasticFrame *VSElastic1;
  QRadioButton *opt_type_merge, *opt_type_serial, *opt_type_reg;
  QLineEdit *txt_bar_field_name;

 private:
  QLabel *fieldNameLabel_;
};
