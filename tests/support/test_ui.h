#pragma once

#include "platform/ui.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

// The ui double: records every message box and answers it from a script; hands every
// modal window to the test, which fills it in and presses its buttons before it "returns".
class TestUi : public platform::Ui {
 public:
  struct Box {
    QString text;
    int flags = 0;
    QString title;  // as shown: the application's title when the caller gave none
    int answer = 0;
  };

  TestUi();

  // Scripted answers for the next boxes, in order; when none is left a box gets its first
  // button, as Enter would.
  QList<int> answers;
  QList<Box> boxes;

  // A handler for the next modal window with this objectName (or "*" for any window).
  using ModalHandler = std::function<void(QDialog &)>;
  void onModal(const QString &objectName, ModalHandler handler);
  QStringList modalsShown;  // objectNames, in the order shown
  int unhandledModals = 0;  // windows shown with no handler: closed with reject()

  // Answers for the next common dialogs, in order: each fills the dialog in and returns
  // false for Cancel. With none left a dialog is cancelled.
  using CommonDialogHandler = std::function<bool(platform::CommonDialog &, int action)>;
  QList<CommonDialogHandler> commonDialogAnswers;
  QList<int> commonDialogsShown;  // actions, in order
  // An answer that shows the real dialog of the action; its window comes back through
  // showModal, so an onModal handler fills it in (the font dialog, whose colour choice
  // is in turn a common dialog answered from commonDialogAnswers).
  static CommonDialogHandler realDialog();

  bool ended = false;
  double tppX = 15.0;
  double tppY = 15.0;

  int msgBox(const QString &text, int flags, const QString &title) override;
  int showModal(QDialog &window) override;
  bool commonDialog(platform::CommonDialog &dialog, int action) override;
  void doEvents() override;
  void setMousePointer(int pointer) override;
  double twipsPerPixelX() const override { return tppX; }
  double twipsPerPixelY() const override { return tppY; }
  [[noreturn]] void endProgram() override;

  // The texts of the boxes shown so far.
  QStringList texts() const;

 private:
  QList<QPair<QString, ModalHandler>> handlers_;
};
