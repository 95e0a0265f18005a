// Encoding and drawing a symbol, ours and zint's side by side on the same data: a 300-dpi
// bitmap with 3 dots to the narrow bar (ours: 15 twips laid out within the symbol's nominal
// length, as a printer gets it) and no text under the bars.

#include "platform/barcode/render.h"
#include "platform/barcode/symbol.h"
#include "platform/error.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <zint.h>

#include <chrono>
#include <cstring>

namespace bc = platform::barcode;

namespace {

constexpr int kNarrowDots = 3;
constexpr double kNarrowTwips = 15;  // 3.125 dots at 300 dpi: laid on 3
constexpr int kDpi = 300;
constexpr int kBarDots = 53;  // 255 twips at 300 dpi

using Clock = std::chrono::steady_clock;

void ours(int type, const QString &data) {
  const bc::Symbol s = bc::encode(type, data);
  const double along = bc::nominalExtent(s, 2, kNarrowTwips, 255).along * kDpi / 1440;
  const bc::Dots d = bc::printDots(s, 2, kNarrowTwips, 255, int(along), kBarDots, kDpi, kDpi);
  QImage img(d.length, kBarDots, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  bc::paintDots(p, d, QPoint(0, 0), 0, Qt::black);
  benchmark::DoNotOptimize(img.constBits());
}

void zint(int symbology, const char *data) {
  zint_symbol *z = ZBarcode_Create();
  z->symbology = symbology;
  z->show_hrt = 0;
  z->scale = kNarrowDots / 2.0f;  // zint's raster draws 2 pixels per module at scale 1
  z->height = kBarDots / float(kNarrowDots);
  ZBarcode_Encode_and_Buffer(z, reinterpret_cast<const unsigned char *>(data), int(std::strlen(data)), 0);
  benchmark::DoNotOptimize(z->bitmap);
  ZBarcode_Delete(z);
}

void encodeAndDraw(benchmark::State &state, int type, const char *data, int zintSymbology) {
  const QString text = QString::fromLatin1(data);
  try {
    bc::encode(type, text);
  } catch (const platform::RuntimeError &e) {
    state.SkipWithError(e.what());
    return;
  }
  Clock::duration oursTime{};
  Clock::duration zintTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours(type, text);
    const auto t1 = Clock::now();
    zint(zintSymbology, data);
    oursTime += t1 - t0;
    zintTime += Clock::now() - t1;
  }
  const double n = double(state.iterations());
  const double oursRate = n / std::chrono::duration<double>(oursTime).count();
  const double zintRate = n / std::chrono::duration<double>(zintTime).count();
  state.counters["ours_symbols_per_s"] = oursRate;
  state.counters["zint_symbols_per_s"] = zintRate;
  state.counters["ours_to_zint"] = oursRate / zintRate;
}

}  // namespace

BENCHMARK_CAPTURE(encodeAndDraw, code128, int(bc::Code128Auto), "Zorbel 5.0 #00123456", BARCODE_CODE128);
BENCHMARK_CAPTURE(encodeAndDraw, ean13, int(bc::Ean13), "400638133393", BARCODE_EANX);
BENCHMARK_CAPTURE(encodeAndDraw, code39, int(bc::Code39), "ZORBEL-12345", BARCODE_CODE39);

BENCHMARK_MAIN();
