#pragma once

#include <QString>

// The limits a settings value must keep for the program to use it: the start-up checks the
// values it reads against them, and the defaults dialog refuses what breaks them.

// The message that refuses `value` for the settings key `key` (leftmargin, topmargin,
// barheight, gridx, gridy, pagesize; letter case ignored), or an empty text when the value
// can be used or the key has no limit. The margins are held to the page of the page code
// `pagesize`, Letter when that is no page code.
QString settings_value_refusal(const QString &key, const QString &value, const QString &pagesize = QStringLiteral("1"));

// The layout bounds of a page code (1 Letter, 2 Legal, 3 Executive), in inches; false for any
// other code.
bool settings_page_bounds(int code, double &width, double &height);
