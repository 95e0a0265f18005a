#include "platform/barcode/render.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace platform::barcode {

namespace {

constexpr double kRatios[3] = {3.0, 2.5, 2.0};
constexpr double kEps = 1e-6;

// Postnet's ranges, in twips.
constexpr double kBarMin = 0.015 * 1440, kBarMax = 0.025 * 1440;
constexpr double kPitchMin = 1440.0 / 24, kPitchMax = 1440.0 / 20;
constexpr double kFullMin = 0.115 * 1440, kFullMax = 0.135 * 1440;
constexpr double kHalfMin = 0.040 * 1440, kHalfMax = 0.060 * 1440;
// A half bar is two fifths of a full bar (0.050 against 0.125 inch).
constexpr double kHalfBar = 0.4;

int nearest(double v) { return static_cast<int>(std::lround(v)); }

// `twips` at `dpi` as whole dots, kept within the range's whole dots when it holds any.
int dotsWithin(double twips, double low, double high, double dpi) {
  const int d = std::max(1, nearest(twips * dpi / 1440));
  const int lo = static_cast<int>(std::ceil(low * dpi / 1440 - kEps));
  const int hi = static_cast<int>(std::floor(high * dpi / 1440 + kEps));
  return lo <= hi ? std::clamp(d, lo, hi) : d;
}

struct NominalBar {
  double start;
  double width;
  bool tall;
};

// Bars in twips along the run; `length` gets the whole run, quiet zones included.
std::vector<NominalBar> nominalBars(const Symbol &s, int ratio, double narrow, double barHeight, double &length) {
  std::vector<NominalBar> bars;
  bars.reserve(s.elements.size() / 2 + 1);
  if (s.heightCoded) {
    const PostnetGeometry g = postnetGeometry(narrow, barHeight);
    const double unit = g.pitch / 2;  // the quiet zones' narrow width
    double a = s.quietLeft * unit;
    for (size_t i = 0; i < s.tall.size(); ++i) bars.push_back({a + i * g.pitch, g.bar, s.tall[i]});
    length = (bars.empty() ? a : bars.back().start + g.bar) + s.quietRight * unit;
    return bars;
  }
  const double wide = narrow * wideRatio(ratio);
  double a = s.quietLeft * narrow;
  for (size_t i = 0; i < s.elements.size(); ++i) {
    const uint8_t e = s.elements[i];
    const double w = s.twoWidth ? (e == 1 ? narrow : wide) : e * narrow;
    if (i % 2 == 0) bars.push_back({a, w, true});
    a += w;
  }
  length = a + s.quietRight * narrow;
  return bars;
}

// Postnet's heights in dots, the half bars standing on the full bars' foot. The ranges win
// over the box: a full bar may take the dot the box only partly covers.
void postnetHeights(Dots &d, const Symbol &s, double narrow, double barHeight, double dpiAcross) {
  const PostnetGeometry g = postnetGeometry(narrow, barHeight);
  const int full = dotsWithin(g.full, kFullMin, kFullMax, dpiAcross);
  const int half = std::min(full, dotsWithin(g.half, kHalfMin, kHalfMax, dpiAcross));
  for (size_t i = 0; i < d.bars.size(); ++i) {
    const int h = s.tall[i] ? full : half;
    d.bars[i].top = full - h;
    d.bars[i].height = h;
  }
  d.across = full;
}

// Postnet on any device: one whole-dot bar width, the bars spread evenly over a span whose
// pitch stays within its range, to the nearest dot.
Dots postnetDots(const Symbol &s, double narrow, double barHeight, double dpiAlong, double dpiAcross) {
  double length = 0;
  const std::vector<NominalBar> bars = nominalBars(s, 0, narrow, barHeight, length);
  const PostnetGeometry g = postnetGeometry(narrow, barHeight);
  const double k = dpiAlong / 1440;
  const int width = dotsWithin(g.bar, kBarMin, kBarMax, dpiAlong);
  Dots d;
  if (!bars.empty()) {
    const int pitches = static_cast<int>(bars.size()) - 1;
    const int first = nearest(bars.front().start * k);
    int span = nearest(pitches * g.pitch * k);
    const int lo = static_cast<int>(std::ceil(pitches * kPitchMin * k - kEps));
    const int hi = static_cast<int>(std::floor(pitches * kPitchMax * k + kEps));
    if (lo <= hi) span = std::clamp(span, lo, hi);
    for (int i = 0; i <= pitches; ++i)
      d.bars.push_back({first + (pitches ? nearest(double(i) * span / pitches) : 0), width, 0, 0});
  }
  d.length = nearest(length * k);
  postnetHeights(d, s, narrow, barHeight, dpiAcross);
  return d;
}

// Elements of a two-width or module symbol on whole dots.
Dots wholeDots(const Symbol &s, int narrow, int wide, int acrossDots) {
  Dots d;
  d.across = std::max(1, acrossDots);
  int a = s.quietLeft * narrow;
  for (size_t i = 0; i < s.elements.size(); ++i) {
    const uint8_t e = s.elements[i];
    const int w = s.twoWidth ? (e == 1 ? narrow : wide) : e * narrow;
    if (i % 2 == 0) d.bars.push_back({a, w, 0, d.across});
    a += w;
  }
  d.length = a + s.quietRight * narrow;
  return d;
}

}  // namespace

double wideRatio(int ratio) { return kRatios[std::clamp(ratio, 0, 2)]; }

PostnetGeometry postnetGeometry(double narrowTwips, double barHeightTwips) {
  PostnetGeometry g;
  g.bar = std::clamp(narrowTwips, kBarMin, kBarMax);
  g.pitch = std::clamp(2 * narrowTwips, kPitchMin, kPitchMax);
  g.full = std::clamp(barHeightTwips, kFullMin, kFullMax);
  g.half = std::clamp(g.full * kHalfBar, kHalfMin, kHalfMax);
  return g;
}

Extent nominalExtent(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips) {
  Extent e;
  nominalBars(s, ratio, narrowTwips, barHeightTwips, e.along);
  e.across = s.heightCoded ? postnetGeometry(narrowTwips, barHeightTwips).full : barHeightTwips;
  return e;
}

Dots screenDots(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips, int acrossDots, double dpiAlong,
                double dpiAcross) {
  if (s.heightCoded) return postnetDots(s, narrowTwips, barHeightTwips, dpiAlong, dpiAcross);
  double length = 0;
  const std::vector<NominalBar> bars = nominalBars(s, ratio, narrowTwips, barHeightTwips, length);
  const double k = dpiAlong / 1440;
  Dots d;
  d.across = std::max(1, acrossDots);
  d.bars.reserve(bars.size());
  for (const NominalBar &b : bars) {
    const int start = nearest(b.start * k);
    const int end = nearest((b.start + b.width) * k);
    d.bars.push_back({start, std::max(1, end - start), 0, d.across});
  }
  d.length = nearest(length * k);
  return d;
}

Dots printDots(const Symbol &s, int ratio, double narrowTwips, double barHeightTwips, int alongDots, int acrossDots,
               double dpiAlong, double dpiAcross) {
  if (s.heightCoded) return postnetDots(s, narrowTwips, barHeightTwips, dpiAlong, dpiAcross);
  // Narrow and wide elements (quiet zones count as narrow ones), or modules.
  int narrowCount = s.quietLeft + s.quietRight, wideCount = 0, modules = narrowCount;
  for (uint8_t e : s.elements) {
    if (s.twoWidth)
      (e == 1 ? narrowCount : wideCount) += 1;
    else
      modules += e;
  }
  if (!s.twoWidth) {
    const int narrow = std::max(1, static_cast<int>(std::floor(alongDots / double(std::max(1, modules)) + kEps)));
    return wholeDots(s, narrow, narrow, acrossDots);
  }
  const double r = wideRatio(ratio);
  const auto fits = [&](int n, int w) { return int64_t(narrowCount) * n + int64_t(wideCount) * w <= alongDots; };
  const int first = static_cast<int>(alongDots / (narrowCount + wideCount * r)) + 1;
  for (int n = std::max(1, first); n >= 1; --n) {
    const int w = nearest(n * r);
    if (fits(n, w)) return wholeDots(s, n, w, acrossDots);
    const int lower = static_cast<int>(std::floor(n * r + kEps));
    if (lower != w && lower > n && fits(n, lower)) return wholeDots(s, n, lower, acrossDots);
  }
  // Not even one dot per narrow element fits: one it is.
  return wholeDots(s, 1, nearest(r), acrossDots);
}

void paintDots(QPainter &p, const Dots &d, QPoint origin, int rotation, const QColor &color) {
  const int across = d.across;
  const int length = d.length;
  // A bar at `a` along the run, `w` dots wide, from `c` to `c + h` across it, unturned.
  const auto place = [&](int a, int w, int c, int h) {
    switch (rotation) {
      case 1:  // right: the start is at the top, the bars' tops at the right
        return QRect(origin.x() + across - c - h, origin.y() + a, h, w);
      case 2:
        return QRect(origin.x() + length - a - w, origin.y() + across - c - h, w, h);
      case 3:  // left: the start is at the bottom, the bars' tops at the left
        return QRect(origin.x() + c, origin.y() + length - a - w, h, w);
      default:
        return QRect(origin.x() + a, origin.y() + c, w, h);
    }
  };
  for (const DotBar &b : d.bars) p.fillRect(place(b.start, b.width, b.top, b.height), color);
}

}  // namespace platform::barcode
