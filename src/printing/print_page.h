#pragma once

#include <cstdint>

struct Program;

// Printing a label page: every visible object of the page, each where the page shows it,
// after the printer dialog; one document. Cancel in the dialog prints nothing.
void print_page(Program &prog);

// Sets the main window's rotated-text control up for text object `index` and works out the
// shift (inches) that moves its caption, centred in the object's box, to the edges the
// alignments ask for (0 left / top, 1 centre, 2 right / bottom). The caption's extent is that
// of its rotated box, so a turned caption stays inside its box.
void setup_rotext(Program &prog, int alignh, int alignv, double &xoffset, double &yoffset, int index);
