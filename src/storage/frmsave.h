#pragma once

#include <QDialog>

struct Program;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class DataControl;
}

// "Save To Database": the name and description of a page saved for the first time or with
// Save As. Ok refuses a name the current page type already has (letter case aside) and leaves
// page_name, page_desc and dlg_result "ok"; every other way of closing answers "cancel".
class frmSave : public QDialog {
  Q_OBJECT
 public:
  explicit frmSave(Program &program);

  static constexpr int kMaxDescription = 255;  // characters, as the database counts them

  void load();
  void txtname_Change();
  void cmdOk_Click();
  void cmdCancel_Click();
  void reject() override;

  QLineEdit *txtname;
  QPlainTextEdit *txtdesc;
  QPushButton *cmdOk, *cmdCancel;
  platform::DataControl *Data1;

 private:
  void limitDescription();
  Program &prog_;
  QString description_;  // the description as last taken
};
