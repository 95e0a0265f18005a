#pragma once

#include "shared/settings_limits.h"

#include <QString>

namespace platform {
class Recordset;
}

// The label-stock entry of the label-type list: model (5), description (20), height (5),
// " X ", width (5).
QString label_stock_entry(const QString &model, const QString &description, double height, double width);
// The entry of the current row of a LABEL_TYPES record set; empty when a field is Null
// (such rows are passed over).
QString label_stock_entry(const platform::Recordset &row);
double label_entry_height(const QString &entry);  // characters 26-30
double label_entry_width(const QString &entry);   // characters 34-38

// One line of the label-rectangle list: number, left, top, right, bottom, 7 characters each.
QString label_rect_entry(int number, float left, float top, float right, float bottom);

// The margin and gap that a label width selects: left margin in twips, gap in inches.
struct MarginAndGap {
  double leftMarginTwips;
  double gap;
};
MarginAndGap margin_and_gap(double labelWidth, double settingLeftMarginTwips);
