#pragma once

#include "shared/globals.h"

#include <QDialog>

struct Program;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class CommonDialog;
}

// "Select Merge Source": a database table or a delimited text file. The dialog works on its
// own copies of the choice; OK commits them to the shared values and the merge connection
// only once the source has been read. Answers in dlg_result ("ok" or "cancel").
class frm_merge_source : public QDialog {
  Q_OBJECT
 public:
  explicit frm_merge_source(Program &program);

  void load();
  void opt_table_Click();
  void opt_file_Click();
  void cmd_sel_file_Click();
  void cmd_sel_tab_Click();
  void cmdNew_Click();
  void cmd_ok_Click();
  void cmd_cancel_Click();
  void reject() override;

  // Reads the field names of the source the dialog shows into its own list; true when the
  // source could be read. Shows nothing.
  bool fill_data_fields();

  QLabel *Label1, *lblFile;
  QRadioButton *opt_table, *opt_file;
  QLineEdit *txt_filename, *txt_tabname, *txt_sep_char;
  QLabel *lblTable, *lblSep;
  QPushButton *cmd_sel_file, *cmd_sel_tab, *cmdNew, *cmd_ok, *cmd_cancel;
  platform::CommonDialog *CMDialog1;

 private:
  int16_t kind() const;
  QString separator() const;

  Program &prog_;
  field_table<data_field_rec> fields_;
  int16_t field_count_ = 0;
  QString header_;
  QString fault_;  // why the text file was refused, when the reader said so
};
