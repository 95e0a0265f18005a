#pragma once

#include <QDialog>

struct Program;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class DataControl;
}

// "Page Lookup": finds the stored pages of the current page type whose name contains the
// search text and, on Ok, reads the picked page's row and all its object rows into the main
// window's data controls (Data2 to Data6) and open_shapes before it answers its name in
// lookup_name. Every other way of closing answers "".
class frmbarlookup : public QDialog {
  Q_OBJECT
 public:
  explicit frmbarlookup(Program &program);

  // The entry's page id, kept with each list entry.
  static constexpr int IdRole = Qt::UserRole + 1;

  void load();
  void cmdFind_Click();
  void cmdOk_Click();
  void Command2_Click();
  void reject() override;

  QLineEdit *txtdescrip;
  QPushButton *cmdFind;
  QListWidget *List1;
  QPushButton *cmdOk, *Command2;
  platform::DataControl *Data1;
  QLineEdit *txtname, *txtdesc;

 private:
  // Reads the page and its objects by id; false (reported) when the row is gone or a read failed.
  bool read_page(const QString &id);
  Program &prog_;
};

// The list entry of a found page: the name in 22 characters, two blanks, the description.
QString lookup_entry(const QString &name, const QString &description);
