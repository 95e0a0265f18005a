// While a save or an open runs, the pending-event calls inside it must not start another
// command: input to the main window, its menus and its close button is thrown away.
#include "app/wysiwyg.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace {

bool is_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool wysiwyg::refuse_input(QObject *watched, QEvent *event) {
  if (storage_busy == 0) return false;
  if (event->type() == QEvent::Close && watched == this) {
    event->ignore();
    return true;
  }
  if (!is_input(event->type())) return false;
  if (auto *action = qobject_cast<QAction *>(watched)) {
    if (menuItem(action->objectName()) != action) return false;
  } else if (auto *w = qobject_cast<QWidget *>(watched)) {
    QWidget *window = w->window();
    const bool menuOfMine =
        qobject_cast<QMenu *>(window) && window->parentWidget() && window->parentWidget()->window() == this;
    if (window != this && !menuOfMine) return false;
  } else {
    return false;
  }
  event->ignore();
  return true;
}
