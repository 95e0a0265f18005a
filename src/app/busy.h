#pragma once

class QEvent;
class QObject;
class wysiwyg;

// While a BusyScope lives (a save, an open or a template print, which let events run inside
// their loops), the main window refuses its input: presses, clicks, moves, wheels, keys,
// shortcuts, menu accelerators and closing the window (its close button and File > Exit
// included) are thrown away, not queued for later. Painting still gets through, Esc too
// where the scope lets it (a template print: it sets print_cancel), and windows of their own
// (a message box the work shows) take input as usual. Scopes nest.
class BusyScope {
 public:
  enum class Escape { Refused, Passes };
  explicit BusyScope(wysiwyg &w, Escape escape = Escape::Refused);
  ~BusyScope();
  BusyScope(const BusyScope &) = delete;
  BusyScope &operator=(const BusyScope &) = delete;

 private:
  wysiwyg &w_;
  bool escapeBefore_;
};

// The main window's event-filter check: true when `event` is input the busy window refuses
// (the filter then drops it).
bool refused_while_busy(const wysiwyg &w, QObject *watched, QEvent *event);
