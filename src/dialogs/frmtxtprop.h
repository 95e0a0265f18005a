#pragma once

#include <QDialog>

struct Program;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace platform {
class CommonDialog;
class ElasticFrame;
class PictureButton;
class XLabel;
}  // namespace platform

// The Text Properties dialog: edits the text object text1(edit_text) of the main window,
// with a preview of its font, colour, angle and alignment. Answers "save" or "cancel" in
// dlg_result; closing it any other way than Save counts as Cancel.
class frmtxtprop : public QDialog {
  Q_OBJECT
 public:
  explicit frmtxtprop(Program &program);

  void load();
  void Form_Activate();
  void opt_type_merge_Click();
  void opt_type_reg_Click();
  void HScroll1_Change();
  // The alignment button of that number (1 to 9).
  void SSRibbon_Click(int number);
  void cmdfont_Click();
  void Command1_Click();
  void Command2_Click();
  void reject() override;

  QPlainTextEdit *txt_text;
  QScrollBar *HScroll1;
  QLabel *Label2;
  platform::XLabel *XLabel1;
  platform::PictureButton *SSRibbon1, *SSRibbon2, *SSRibbon3, *SSRibbon4, *SSRibbon5, *SSRibbon6, *SSRibbon7,
      *SSRibbon8, *SSRibbon9;
  QPushButton *cmdfont;
  platform::ElasticFrame *VSElastic2;
  QRadioButton *opt_type_merge, *opt_type_serial, *opt_type_reg;
  QLineEdit *txt_text_field_name;
  QPushButton *Command1, *Command2;
  platform::ElasticFrame *VSElastic3;
  platform::CommonDialog *CMDialog1;

 protected:
  bool event(QEvent *e) override;

 private:
  void showFieldName(bool shown);
  // Widens (and for a turned caption heightens) the object to hold its caption.
  void fitCaption(platform::XLabel &t) const;

  Program &prog_;
  QLabel *fieldNameLabel_;
  bool fontChosen_ = false;
  QString loadedCaption_;
};
