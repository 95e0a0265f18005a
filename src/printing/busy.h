#pragma once

class QEvent;
class QObject;
class wysiwyg;

// While a BusyScope lives (a template print, which lets events run once per label), the main
// window refuses every input but Esc: presses, clicks, moves, wheels, keys, shortcuts, menu
// accelerators and closing the window (its close button and File > Exit included) are thrown
// away, not queued for later. Painting and Esc (which sets print_cancel) still get through,
// and windows of their own (a message box the run shows) take input as usual. Scopes nest.
class BusyScope {
 public:
  explicit BusyScope(wysiwyg &w);
  ~BusyScope();
  BusyScope(const BusyScope &) = delete;
  BusyScope &operator=(const BusyScope &) = delete;

 private:
  wysiwyg &w_;
};

// The main window's event-filter check: true when `event` is input the busy window refuses
// (the filter then drops it).
bool refused_while_busy(const wysiwyg &w, QObject *watched, QEvent *event);
