#pragma once

#include <QDialog>
#include <QStringList>

struct Program;
class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
}

// The table-maintenance window: the label-stock catalogue, the saved pages or templates, the
// serial counters, or a table of the merge database (by maint_mode) in an editable grid.
// Every change the grid writes is in the database at once; Exit only closes the window.
class frm_lbl_types : public QDialog {
  Q_OBJECT
 public:
  explicit frm_lbl_types(Program &program);

  void load();
  void cmdExit_Click();
  // The cancel key: undoes the row in editing if there is one, else Exit.
  void reject() override;

  QLabel *lblCaption;  // the grid's caption
  platform::DataGrid *DBGrid1;
  QLabel *lblReadOnly;  // why the rows cannot be changed, when they cannot
  QPushButton *cmdExit;

  // The grid's record source: the query of a fixed mode, or the data table's name.
  QString DatabaseName;
  QString RecordSource;

 protected:
  // The close box: as Exit.
  void closeEvent(QCloseEvent *event) override;

 private:
  // Opens the rows; false (reported) when they could not be read.
  bool open_rows(const QString &table, const QStringList &columns, const QString &filter, bool adhoc);
  Program &prog_;
};
