#pragma once

#include <QDialog>
#include <QString>

#include <optional>

struct Program;
class QListWidget;
class QPushButton;

// "Table Selection": the tables of a merge database, for picking one. Answers in dlg_result
// and dlg_item (the table picked, empty when none was selected).
class frm_tab_sel : public QDialog {
  Q_OBJECT
 public:
  // The database listed: the one named, or else the merge connection's.
  explicit frm_tab_sel(Program &program, std::optional<QString> database = std::nullopt);

  void load();
  void cmd_ok_Click();
  void cmd_cancel_Click();
  void reject() override;

  QListWidget *List1;
  QPushButton *cmd_ok, *cmd_cancel;

 private:
  Program &prog_;
  std::optional<QString> database_;
};
