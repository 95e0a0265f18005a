#pragma once

#include <QDialog>

struct Program;
class QCheckBox;
class QPushButton;

namespace platform {
class MhSpin;
}  // namespace platform

// The Grid Settings dialog: the grid steps in twips and whether the dots are shown, for the
// rest of the run. Closing it any other way than OK counts as Cancel (grid_dlg_cancel).
class frmgridsettings : public QDialog {
  Q_OBJECT
 public:
  explicit frmgridsettings(Program &program);

  void load();
  void Command1_Click();
  void Command2_Click();
  void reject() override;

  platform::MhSpin *MhSpin1, *MhSpin2;
  QCheckBox *Check3D2;
  QPushButton *Command1, *Command2;

 private:
  Program &prog_;
};
