#include "shared/settings_limits.h"

#include <cmath>
#include <optional>

namespace {

// The whole text as a number (blanks around it allowed); nothing for any other text, so that
// "12abc" or an empty value is not taken for a number the way Val() would take it.
std::optional<double> number(const QString &text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool is(const QString &key, const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

}  // namespace

bool page_code(int code, PageCode &out) {
  switch (code) {
    case 1:
      out = {8.52, 12.5, 8.52, 11};
      return true;
    case 2:
      out = {8.52, 14, 8.52, 14};
      return true;
    case 3:
      out = {7.25, 10.5, 7.25, 10.5};
      return true;
    default:
      out = {0, 0, 0, 0};
      return false;
  }
}

QString settings_value_refusal(const QString &key, const QString &value, const QString &pagesize) {
  const std::optional<double> v = number(value);
  if (is(key, "pagesize")) {
    if (v && *v == std::floor(*v) && page_code_usable(*v)) return {};
    return QStringLiteral("The paper type must be 1 (Letter), 2 (Legal) or 3 (Executive)");
  }
  if (is(key, "leftmargin") || is(key, "topmargin")) {
    const bool left = is(key, "leftmargin");
    PageCode page;
    const std::optional<double> code = number(pagesize);
    if (!code || !page_code(static_cast<int>(std::lround(*code)), page)) page_code(1, page);
    const double limit = left ? page.pageWidth : page.pageHeight;
    if (v && margin_usable(*v, limit)) return {};
    return QStringLiteral("The %1 margin must be a number of inches from 0 to less than the page %2 of %3")
        .arg(left ? QStringLiteral("left") : QStringLiteral("top"),
             left ? QStringLiteral("width") : QStringLiteral("height"), QString::number(limit));
  }
  if (is(key, "barheight")) {
    if (v && bar_height_usable(*v)) return {};
    return QStringLiteral("The barcode height must be a number of inches greater than 0");
  }
  if (is(key, "gridx") || is(key, "gridy")) {
    if (v && *v == std::floor(*v) && grid_step_usable(*v)) return {};
    return QStringLiteral("The grid settings must be whole numbers from 1 to 32767");
  }
  return {};
}
