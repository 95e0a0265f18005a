#include "merge/serial_counter.h"

#include "shared/numtext.h"

#include <QLocale>

QString counter_fault(double counter) {
  if (!std::isfinite(counter)) return QStringLiteral("is not a number");
  if (counter > kCounterLimit)
    return QStringLiteral("is more than the highest number a serial counter can count (%1)")
        .arg(counter_digits(kCounterLimit));
  if (counter < -kCounterLimit)
    return QStringLiteral("is less than the lowest number a serial counter can count (%1)")
        .arg(counter_digits(-kCounterLimit));
  return QString();
}

double counter_text_value(const QString &text) {
  // The C locale reads "inf" and "nan", and gives an infinity for a number that overflows.
  const double number = QLocale::c().toDouble(text.trimmed());
  return std::isfinite(number) ? val(text) : number;
}

QString counter_digits(double counter) {
  const double whole = std::round(counter);
  if (whole == 0) return QStringLiteral("0");
  return QString::number(whole, 'f', 0);
}
