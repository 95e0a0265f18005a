#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform::barcode {

// An encoded symbol, before it is laid onto device dots.
//
// Linear symbols are a run of elements alternating bar, space, bar, ... starting with a bar.
// For two-width symbologies (`twoWidth`: Code 39, Interleaved 2 of 5, Codabar, MSI) each
// element is 1 (narrow) or 2 (wide: the Ratio decides how many narrow widths that is);
// for the others each element is its width in modules (1 to 4), and Ratio has no effect.
// Postnet is `heightCoded`: every bar is one narrow width, every space one narrow width,
// and `tall` says for each bar whether it is a full bar (true) or a half bar.
struct Symbol {
  bool twoWidth = false;
  bool heightCoded = false;
  std::vector<uint8_t> elements;
  std::vector<bool> tall;   // heightCoded only: one entry per bar
  std::vector<bool> guard;  // optional, one entry per bar: a guard bar drawn longer (EAN/UPC)
  // Quiet zones in narrow widths (modules), each the standard's minimum: 10 for most, 12 for
  // MSI, 11 left and 7 right for EAN-13, 9 and 9 for UPC-A, 9 and 7 for UPC-E, 7 and 7 for
  // EAN-8; Postnet's 9 are bar widths, an eighth of an inch at the narrowest bar.
  int quietLeft = 10;
  int quietRight = 10;
  QString checksum;       // the check characters the encoder added, as ChecksumString shows them
  QString humanReadable;  // the full data as encoded (data plus check characters)
};

// Symbology numbers, in the order of the symbology list.
enum Type : int {
  Code39 = 0,
  Code39Extended = 1,
  Interleaved2of5 = 2,
  Code93 = 3,
  Code93Extended = 4,
  UpcA = 5,
  UpcE10 = 6,
  UpcE0 = 7,
  UpcE1 = 8,
  Ean13 = 9,
  Ean8 = 10,
  Code128Auto = 11,
  Code128A = 12,
  Code128B = 13,
  Code128C = 14,
  Codabar = 15,
  MsiPlessey = 16,
  Ucc128 = 17,
  PostnetZip4 = 18,
};

// Encodes `data` as symbology `type`. Data the symbology cannot encode is refused with a
// platform::RuntimeError (number 380, a text saying what is wrong); nothing is half-encoded.
Symbol encode(int type, const QString &data);

// The families, one source file each.
Symbol encodeCode39(const QString &data, bool extended);  // code39.cpp
Symbol encodeInterleaved2of5(const QString &data);        // i2of5.cpp
Symbol encodeCode93(const QString &data, bool extended);  // code93.cpp
Symbol encodeUpcEan(int type, const QString &data);       // upcean.cpp: types 5 to 10
Symbol encodeCode128(int type, const QString &data);      // code128.cpp: types 11 to 14 and 17
Symbol encodeCodabar(const QString &data);                // codabar.cpp
Symbol encodeMsiPlessey(const QString &data);             // msi.cpp
Symbol encodePostnet(const QString &data);                // postnet.cpp

}  // namespace platform::barcode
