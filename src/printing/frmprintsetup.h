#pragma once

#include <QDialog>

struct Program;
class QLineEdit;
class QPushButton;

namespace platform {
class ElasticFrame;
class SpinButton;
}  // namespace platform

// The Print Setup of template printing: how many consecutive labels each record fills
// (print_copies, multi_copy) and the label of the first sheet printing starts at
// (start_label). OK stores both; Cancel, Esc or closing the window changes nothing.
class frmPrintSetup : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrintSetup(Program &program);

  void load();
  void spinbutton1_SpinUp();
  void spinbutton1_SpinDown();
  void Spinbutton2_SpinUp();
  void Spinbutton2_SpinDown();
  void cmdOK_Click();
  void cmdCancel_Click();

  platform::ElasticFrame *VSElastic1;
  QLineEdit *txtCopies;
  platform::SpinButton *spinbutton1;
  QLineEdit *txtStartLabel;
  platform::SpinButton *Spinbutton2;
  QPushButton *cmdOK;
  QPushButton *cmdCancel;

 private:
  static int shown(const QLineEdit &box);
  static void show(QLineEdit &box, int value);
  Program &prog_;
};
