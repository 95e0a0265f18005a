#pragma once

#include <QDialog>

struct Program;
class QLabel;
class QPushButton;
class QRadioButton;

// The Page Size dialog: the paper size of the page until the next layout from the settings.
// OK sets page_size and the page panel and lays the label page out; closing it any other way
// counts as Cancel (pagesize_dlg_cancel).
class frmpagesize : public QDialog {
  Q_OBJECT
 public:
  explicit frmpagesize(Program &program);

  void load();
  void Command1_Click();
  void Command2_Click();
  void reject() override;

  QLabel *Label1;
  QRadioButton *optletter, *optlegal, *optexecutive;
  QPushButton *Command1, *Command2;

 private:
  Program &prog_;
};
