#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>

struct Program;

// Printing a label page: every visible object of the page, each where the page shows it,
// after the printer dialog; one document. Cancel in the dialog prints nothing.
void print_page(Program &prog);

// Sets the main window's rotated-text control up for text object `index` and works out the
// shift (inches) that moves its caption, centred in the object's box, to the edges the
// alignments ask for (0 left / top, 1 centre, 2 right / bottom). The caption's extent is that
// of its rotated box, so a turned caption stays inside its box. Lets pending events run
// unless `letEvents` is false (a template print lets them run once per label instead).
void setup_rotext(Program &prog, int alignh, int alignv, double &xoffset, double &yoffset, int index,
                  bool letEvents = true);

// The printer dialog (no page numbers, no selection, Cancel raising 32755) on the main
// window's printer, set up for the page's paper. False when the user cancelled; any other
// error goes to `report` and the print goes on.
bool printer_dialog(Program &prog, const std::function<void(int32_t, const QString &)> &report);

// Printing a merge template over its data, label by label and sheet by sheet, from the
// starting label of the print set-up; every sheet is its own document. Esc stops it.
void merge_page(Program &prog);

// A serial counter as the labels show it: rounded to a whole number, without leading zeros
// or separators, a minus sign before a negative value; 0 is "0".
QString counter_digits(double counter);

// The highest number a serial counter counts exactly (2^53 - 1): past it a Double, and the
// REAL column that stores the counters, no longer tell a number from the next one.
constexpr double kCounterLimit = 9007199254740991.0;
inline bool counter_countable(double counter) { return std::fabs(counter) <= kCounterLimit; }
// How a number that is not countable passes the limit: "more than the highest number a
// serial counter can count (9007199254740991)", or less than the lowest.
QString counter_limit_passed(double counter);
