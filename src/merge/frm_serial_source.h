#pragma once

#include <QDialog>

#include <optional>

struct Program;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class DataControl;
}

// "Select Serial Source": a serial counter of the main database or a start value typed in,
// with prefix, suffix and count. Answers in dlg_result ("ok" or "cancel").
class frm_serial_source : public QDialog {
  Q_OBJECT
 public:
  explicit frm_serial_source(Program &program);

  void load();
  void refresh_ok_button();
  void txtCount_Change();
  void txtStartValue_Change();
  void cmd_ok_Click();
  void cmd_cancel_Click();
  void reject() override;

  // A box's number rounded as an Integer is (halves to even), when it is a number that fits.
  static std::optional<int16_t> integer_value(const QString &text);

  QLabel *Label1;
  QRadioButton *opt_table, *opt_file;
  QLineEdit *txtPrefix, *txtSuffix, *txtStartValue, *txtCount;
  QComboBox *cmbSerial;
  QLabel *lblSerial, *lblStart;
  QPushButton *cmd_ok, *cmd_cancel;
  platform::DataControl *Data1;

 private:
  void showKind(bool table);
  Program &prog_;
};
