#include "platform/barcode/render.h"
#include "platform/barcode/symbol.h"
#include "platform/error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace bc = platform::barcode;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// A symbol the control can lay out: bars and spaces alternating from a bar to a bar, widths
// its kind allows, one height flag per bar where heights carry the data.
void checkWellFormed(const bc::Symbol &s) {
  check(s.elements.size() % 2 == 1);
  const size_t bars = (s.elements.size() + 1) / 2;
  for (uint8_t e : s.elements) check(e >= 1 && e <= (s.twoWidth ? 2 : 4));
  check(s.heightCoded ? s.tall.size() == bars : s.tall.empty());
  check(s.guard.empty() || s.guard.size() == bars);
  check(s.quietLeft >= 0 && s.quietRight >= 0);
  // Every bar of every layout lies inside the box, in order, on the dots the device has.
  for (int ratio = 0; ratio <= 2; ++ratio) {
    const bc::Extent e = bc::nominalExtent(s, ratio, 15, 255);
    const int along = static_cast<int>(e.along * 300 / 1440), across = static_cast<int>(e.across * 300 / 1440);
    for (const bc::Dots &d : {bc::screenDots(s, ratio, 15, 255, across, 96, 96),
                              bc::printDots(s, ratio, 15, 255, along, across, 300, 300)}) {
      check(d.bars.size() == bars);
      int end = 0;
      for (const bc::DotBar &b : d.bars) {
        check(b.width >= 1 && b.start >= end && b.top >= 0 && b.height >= 1 && b.top + b.height <= d.across);
        end = b.start + b.width;
      }
      check(end <= d.length);
    }
  }
}

}  // namespace

// The first byte picks the symbology (any value, so that unknown numbers are tried too);
// the rest is the data, as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const int type = static_cast<int8_t>(data[0]);
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
  try {
    checkWellFormed(bc::encode(type, text));
  } catch (const platform::RuntimeError &e) {
    check(e.number() == platform::err::InvalidProperty);
  }
  return 0;
}
