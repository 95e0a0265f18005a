#include "app/busy.h"

#include "app/wysiwyg.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

BusyScope::BusyScope(wysiwyg &w, Escape escape) : w_(w), escapeBefore_(w.busy_escape_passes) {
  if (w_.busy_depth++ == 0) w_.busy_escape_passes = escape == Escape::Passes;
}

BusyScope::~BusyScope() {
  --w_.busy_depth;
  w_.busy_escape_passes = escapeBefore_;
}

namespace {

bool owned_by(const wysiwyg &w, const QObject *o) {
  for (; o; o = o->parent())
    if (o == &w) return true;
  return false;
}

// The object belongs to the main window: one of its widgets, its menus, its window, or one
// of its actions (menu items and their shortcuts). Dialogs of their own (a message box the
// run shows) do not.
bool of_main_window(const wysiwyg &w, QObject *o) {
  if (auto *widget = qobject_cast<QWidget *>(o)) {
    const QWidget *window = widget->window();
    return window == &w || (window->windowType() == Qt::Popup && owned_by(w, window));
  }
  if (auto *window = qobject_cast<QWindow *>(o)) return window == w.windowHandle();
  if (qobject_cast<QAction *>(o)) return owned_by(w, o);
  return false;
}

bool is_escape(const QEvent *event) { return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape; }

}  // namespace

bool refused_while_busy(const wysiwyg &w, QObject *watched, QEvent *event) {
  if (w.busy_depth <= 0) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (w.busy_escape_passes && is_escape(event)) return false;
      break;
    case QEvent::ShortcutOverride:
      // Taken by no shortcut: accepted here, so the key goes no further than this filter.
      if (w.busy_escape_passes && is_escape(event)) return false;
      if (!of_main_window(w, watched)) return false;
      event->accept();
      return true;
    case QEvent::Close:
      if (watched != &w && watched != w.windowHandle()) return false;
      event->ignore();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::InputMethod:
      break;
    default:
      return false;
  }
  return of_main_window(w, watched);
}
