#pragma once

#include <QDialog>
#include <QString>

struct Program;
class QLineEdit;
class QPushButton;

namespace platform {
class CommonDialog;
}

// "Create Merge Table": opens or creates a merge database and makes in it a table with one
// text column per merge field of the template. It hands its results to the merge-source
// dialog (which commits nothing until its own OK), never to the shared values.
class frmCreateMrgTable : public QDialog {
  Q_OBJECT
 public:
  explicit frmCreateMrgTable(Program &program);

  void load();
  void cmdSelDB_Click();
  void cmdCreateTable_Click();
  void Command1_Click();
  void reject() override;

  // The database the browse button opened or created (empty when none).
  const QString &chosenFile() const { return opened_; }
  // The table created and its database (empty when none was created).
  const QString &createdTable() const { return createdTable_; }
  const QString &createdFile() const { return createdFile_; }

  QLineEdit *txt_filename, *txt_tabname;
  QPushButton *cmdSelDB, *cmdCreateTable, *Command1;
  platform::CommonDialog *CMDialog1;

 private:
  void refresh();

  Program &prog_;
  QString opened_;
  QString createdTable_;
  QString createdFile_;
};
