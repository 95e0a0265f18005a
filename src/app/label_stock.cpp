#include "app/label_stock.h"

#include "platform/database.h"
#include "shared/numtext.h"

namespace {

QString leftField(const QString &text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }
QString rightField(const QString &text, int width) { return text.left(width).rightJustified(width, QLatin1Char(' ')); }

}  // namespace

QString label_stock_entry(const QString &model, const QString &description, double height, double width) {
  return leftField(trim_blanks(model), 5) + leftField(trim_blanks(description), 20) +
         rightField(format_0_00(height), 5) + QStringLiteral(" X ") + rightField(format_0_00(width), 5);
}

QString label_stock_entry(const platform::Recordset &row) {
  const QString model = QStringLiteral("Model_Number"), description = QStringLiteral("Label_Description"),
                height = QStringLiteral("Height"), width = QStringLiteral("Width");
  if (row.isNull(model) || row.isNull(description) || row.isNull(height) || row.isNull(width)) return {};
  return label_stock_entry(row.field(model).toString(), row.field(description).toString(), row.field(height).toDouble(),
                           row.field(width).toDouble());
}

double label_entry_height(const QString &entry) { return val(entry.mid(25, 5)); }
double label_entry_width(const QString &entry) { return val(entry.mid(33, 5)); }

QString label_rect_entry(int number, float left, float top, float right, float bottom) {
  return rightField(num_text(number), 7) + rightField(num_text_single(left), 7) + rightField(num_text_single(top), 7) +
         rightField(num_text_single(right), 7) + rightField(num_text_single(bottom), 7);
}

MarginAndGap margin_and_gap(double w, double settingLeftMarginTwips) {
  if (w > 5 && w != 8.5) return {11520 / w, 0};
  if (w == 8.5) return {0, 0};
  if (w == 5) return {2160, 0.125};
  if (w == 4.25) return {0, 0};
  if (w == 3.5) return {720, 0.125};
  if (w == 3.38) return {892, 0.125};
  if (w == 3.06) return {1353, 0.125};
  if (w == 3) return {1440, 0.125};
  if (w == 2.83) return {1684, 0.125};
  if (w == 2.75) return {settingLeftMarginTwips, 0};
  return {settingLeftMarginTwips, 0.125};
}
