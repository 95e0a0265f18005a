#include "support/test_ui.h"

#include "platform/dialogs/common_dialog.h"

#include <QCoreApplication>
#include <QDialog>

TestUi::TestUi() { setAppTitle(QStringLiteral("Zorbel Version 5.0")); }

void TestUi::onModal(const QString &objectName, ModalHandler handler) {
  handlers_.append({objectName, std::move(handler)});
}

int TestUi::msgBox(const QString &text, int flags, const QString &title) {
  Box b;
  b.text = text;
  b.flags = flags;
  b.title = title.isEmpty() ? appTitle() : title;
  b.answer = answers.isEmpty() ? platform::mb::firstButton(flags) : answers.takeFirst();
  boxes.append(b);
  return b.answer;
}

int TestUi::showModal(QDialog &window) {
  modalsShown.append(window.objectName());
  for (int i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].first == window.objectName() || handlers_[i].first == QLatin1String("*")) {
      ModalHandler h = handlers_.takeAt(i).second;
      window.setModal(true);
      window.show();
      QCoreApplication::processEvents();
      h(window);
      // Left open by the handler: closed as a user would close it, which is a cancel.
      if (window.isVisible()) window.reject();
      return window.result();
    }
  }
  ++unhandledModals;
  window.reject();
  return window.result();
}

bool TestUi::commonDialog(platform::CommonDialog &dialog, int action) {
  commonDialogsShown.append(action);
  if (commonDialogAnswers.isEmpty()) return false;
  return commonDialogAnswers.takeFirst()(dialog, action);
}

TestUi::CommonDialogHandler TestUi::realDialog() {
  return [](platform::CommonDialog &dialog, int action) { return dialog.runWithQt(action); };
}

void TestUi::doEvents() { QCoreApplication::processEvents(); }

void TestUi::setMousePointer(int pointer) { pointer_ = pointer; }

void TestUi::endProgram() {
  ended = true;
  throw platform::ProgramEnded{};
}

QStringList TestUi::texts() const {
  QStringList t;
  for (const Box &b : boxes) t << b.text;
  return t;
}
