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

std::optional<int> whole_number(const QString &text) {
  const std::optional<double> v = number(text);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(*v);
}

bool is(const QString &key, const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

}  // namespace

bool settings_page_bounds(int code, double &width, double &height) {
  switch (code) {
    case 1:
      width = 8.52, height = 11;
      return true;
    case 2:
      width = 8.52, height = 14;
      return true;
    case 3:
      width = 7.25, height = 10.5;
      return true;
    default:
      return false;
  }
}

QString settings_value_refusal(const QString &key, const QString &value, const QString &pagesize) {
  if (is(key, "pagesize")) {
    const std::optional<int> code = whole_number(value);
    if (code && *code >= 1 && *code <= 3) return {};
    return QStringLiteral("The paper type must be 1 (Letter), 2 (Legal) or 3 (Executive)");
  }
  if (is(key, "leftmargin") || is(key, "topmargin")) {
    const bool left = is(key, "leftmargin");
    double width = 0, height = 0;
    const std::optional<int> code = whole_number(pagesize);
    if (!code || !settings_page_bounds(*code, width, height)) settings_page_bounds(1, width, height);
    const double limit = left ? width : height;
    const std::optional<double> v = number(value);
    if (v && *v >= 0 && *v < limit) return {};
    return QStringLiteral("The %1 margin must be a number of inches from 0 to less than the page %2 of %3")
        .arg(left ? QStringLiteral("left") : QStringLiteral("top"),
             left ? QStringLiteral("width") : QStringLiteral("height"), QString::number(limit));
  }
  if (is(key, "barheight")) {
    const std::optional<double> v = number(value);
    if (v && *v > 0) return {};
    return QStringLiteral("The barcode height must be a number of inches greater than 0");
  }
  if (is(key, "gridx") || is(key, "gridy")) {
    const std::optional<int> v = whole_number(value);
    if (v && *v >= 1 && *v <= 32767) return {};
    return QStringLiteral("The grid settings must be whole numbers from 1 to 32767");
  }
  return {};
}
