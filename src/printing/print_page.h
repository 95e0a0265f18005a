#pragma once

#include <QString>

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
