#pragma once

#include <QString>

#include <cmath>

// What a serial counter can count, shared by the maintenance grid that takes a counter's next
// value and the print that counts from it.

// The highest number a serial counter counts exactly (2^53 - 1): past it a Double, and the
// REAL column that stores the counters, no longer tell a number from the next one.
constexpr double kCounterLimit = 9007199254740991.0;
// An infinity or a NaN fails as well: adding one would change nothing.
inline bool counter_countable(double counter) { return std::fabs(counter) <= kCounterLimit; }
// Why a number cannot be a counter, said after the number: "is not a number", "is more than
// the highest number a serial counter can count (9007199254740991)", or less than the lowest.
// Empty when it can.
QString counter_fault(double counter);

// A counter's value in text, typed or stored: read as Val reads it (no number is 0), except
// that an infinity, a NaN, or a number too large for a Double, stays what it is rather than
// becoming 0, from where the counter would count again.
double counter_text_value(const QString &text);
// The number the first label shows for a start: the whole number nearest to it, so that
// every label after it differs from the last.
inline double counter_first(double start) { return std::round(start); }

// A serial counter as the labels show it: rounded to a whole number, without leading zeros
// or separators, a minus sign before a negative value; 0 is "0".
QString counter_digits(double counter);
