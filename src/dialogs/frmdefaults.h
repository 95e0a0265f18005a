#pragma once

#include <QDialog>

#include <cstdint>

struct Program;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace platform {
class CommonDialog;
class MhSpin;
}  // namespace platform

// The Setup Defaults dialog: the program defaults of the settings file on four tabs. Save
// refuses values the program could not use (with a message, leaving the dialog open), then
// stores them all, rewrites the settings file and sets defaults_saved; Cancel, or closing it
// any other way, changes nothing, not even a font chosen with Font....
class frmdefaults : public QDialog {
  Q_OBJECT
 public:
  explicit frmdefaults(Program &program);

  void load();
  void Command3D1_Click();  // Font...
  void Command3D2_Click();  // the database browse button
  void Command1_Click();    // Save
  void Command2_Click();    // Cancel
  void reject() override;

  QTabWidget *VSIndexTab1;
  // Page Defaults
  QComboBox *Combo2;
  QLineEdit *Text1, *Text2;
  QLabel *Label1;
  QGroupBox *paperFrame;
  QRadioButton *optletter, *optlegal, *optexecutive;
  platform::MhSpin *MhSpin2, *MhSpin3;
  QCheckBox *Check3D2;
  // Barcode Defaults
  QComboBox *Combo1;
  QRadioButton *Option3D1, *Option3D2, *Option3D3;  // Low, Medium, High
  QRadioButton *Option3D4, *Option3D5;              // Horizontal, Vertical
  QLineEdit *Text3;
  platform::MhSpin *MhSpin1;
  QCheckBox *Check3D1;
  // Font Defaults
  QLineEdit *Text5;
  QPushButton *Command3D1;
  // Database Defaults
  QLineEdit *Text4;
  QPushButton *Command3D2;

  QPushButton *Command1, *Command2;
  platform::CommonDialog *CMDialog1;

 private:
  // The font the sample shows; a choice made with Font... reaches the settings only on Save.
  struct SampleFont {
    float size = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int32_t color = 0;
  };
  void showSample();
  // The first value Save must refuse: shows its message, brings its control into view and
  // returns true.
  bool refuses();
  bool refuse(const QString &message, QWidget *tab, QWidget *control);

  Program &prog_;
  QWidget *pageTab_, *barcodeTab_, *fontTab_, *databaseTab_;
  SampleFont sample_;
  bool fontChosen_ = false;
};
