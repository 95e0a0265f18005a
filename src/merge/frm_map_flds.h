#pragma once

#include <QDialog>
#include <QVector>

struct Program;
class QListWidget;
class QPushButton;

// "Map Template Fields": pairs each template field with a data field of the chosen source.
// Each entry remembers the data field it is mapped to, so that a template field whose own
// name holds " : " is never taken for a mapped one. Answers in dlg_result.
class frm_map_flds : public QDialog {
  Q_OBJECT
 public:
  explicit frm_map_flds(Program &program);

  void load();
  void button_rule();
  void ok_rule();
  void cmdMap_Click();
  void cmdUnmap_Click();
  void cmdOk_Click();
  void cmdCancel_Click();
  void reject() override;

  QListWidget *lst_tmp_fields, *lst_data_fields;
  QPushButton *cmdMap, *cmdUnmap, *cmdOk, *cmdCancel;

 private:
  void show_entry(int k);
  void reselect(int k);

  Program &prog_;
  QVector<int> mapped_;  // per template entry: the data field (from 1) it is mapped to, 0 when none
};
