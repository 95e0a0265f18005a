#pragma once

#include <QString>

// The limits a settings value must keep for the program to use it: the start-up checks the
// values it reads against them, and the defaults dialog refuses what breaks them.

// A page code's page surface and layout bounds, in inches: 1 Letter, 2 Legal, 3 Executive.
struct PageCode {
  double surfaceWidth, surfaceHeight;
  double pageWidth, pageHeight;  // the layout stops at these
};
// False for any other code: the surface keeps its size and the bounds are 0 x 0.
bool page_code(int code, PageCode &out);

// The limits on the numbers (a page code or grid step is rounded into an Integer).
inline bool page_code_usable(double code) { return code > 0.5 && code < 3.5; }
inline bool margin_usable(double inches, double pageExtent) { return inches >= 0 && inches < pageExtent; }
inline bool bar_height_usable(double inches) { return inches > 0; }
inline bool grid_step_usable(double twips) { return twips > 0.5 && twips < 32767.5; }

// The message that refuses `value` for the settings key `key` (leftmargin, topmargin,
// barheight, gridx, gridy, pagesize; letter case ignored), or an empty text when the value
// can be used or the key has no limit. The whole text must be the number. The margins are
// held to the page of the page code `pagesize`, Letter when that is no page code.
QString settings_value_refusal(const QString &key, const QString &value, const QString &pagesize = QStringLiteral("1"));
