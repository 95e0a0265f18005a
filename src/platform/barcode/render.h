#pragma once

// Laying a symbol out and drawing it. A symbol has a nominal layout in twips (its narrow
// width, the wide-to-narrow ratio, the bar height), which fixes the control's box whatever
// the device; each device then puts it on whole dots of its own. The control draws on the
// screen, into clipboard bitmaps and on printers through these alone.

#include "platform/barcode/symbol.h"

#include <QPoint>

#include <vector>

class QColor;
class QPainter;

namespace platform::barcode {

// The wide-to-narrow ratio of Ratio 0 (3:1), 1 (2.5:1) and 2 (2:1).
double wideRatio(int ratio);

// Postnet's bars as mail sorters read them, in twips: bars 0.015 to 0.025 inch wide, 20 to
// 24 bars per inch, full bars 0.115 to 0.135 inch and half bars 0.040 to 0.060 inch high.
// The narrow width and the bar height are taken as far as these ranges allow: a bar is one
// narrow width, the pitch two, and a half bar two fifths of a full one.
struct PostnetGeometry {
  double bar = 0;
  double pitch = 0;
  double full = 0;
  double half = 0;
};
PostnetGeometry postnetGeometry(double narrowTwips, double barHeightTwips);

// The symbol's nominal box in twips: `along` its run, quiet zones included (modules times
// the narrow width, wide elements the ratio's narrow widths); `across` the bar height
// (Postnet: its full bar, within its range).
struct Extent {
  double along = 0;
  double across = 0;
};
Extent nominalExtent(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips);

// The symbol on a device: each bar in whole dots of the unturned symbol, `start` along the
// run, `top` across it from the edge the bars hang from.
struct DotBar {
  int start = 0;
  int width = 0;
  int top = 0;
  int height = 0;
};
struct Dots {
  std::vector<DotBar> bars;
  int length = 0;  // along the run, quiet zones included
  int across = 0;  // the longest bar
};

// For the screen: every bar edge at the dot nearest its place in the nominal layout, so the
// drawing fills the box the nominal size gives at any dots per narrow width; bars are
// `acrossDots` long.
Dots screenDots(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips, int acrossDots, double dpiAlong,
                double dpiAcross);

// For a printer: the symbol within `alongDots`. The narrow element is the largest whole
// number of dots that keeps the symbol within them (never fewer than one), each wide element
// the whole number nearest the ratio that does the same; bars are `acrossDots` long.
// Postnet, on both: its bars spread evenly to the nearest dot, their width, pitch and
// heights in whole dots within its ranges (a full bar may take the dot its box only partly
// covers).
Dots printDots(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips, int alongDots, int acrossDots,
               double dpiAlong, double dpiAcross);

// Draws `d` turned by `rotation` (0 normal, 1 right, 2 upside down, 3 left) with the top-left
// corner of its box at `origin`, in the painter's coordinates taken as device dots.
void paintDots(QPainter &p, const Dots &d, QPoint origin, int rotation, const QColor &color);

}  // namespace platform::barcode
