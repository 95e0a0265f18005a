#pragma once

#include <QString>

// A value or name as a message quotes it: at most 60 characters (then "…"), control
// characters shown as "?", so that no message box grows past the screen.
QString message_value(const QString &value);
