// The text path's costs: shaping an Arabic dialog text, finding a paragraph's line breaks (Thai through
// the dictionary), and laying out a wrapped label with the real fonts (Arabic also as the screens hand it
// over).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/text_layout.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/fribidi_arabic_shaper.h"
#include "platform/text/reading_order_arabic_shaper.h"
#include "platform/text/unibreak_line_breaker.h"

namespace mervalo {
namespace {

const char* kArabic = "انقر للمتابعة واحصل على 120 قطعة ذهبية إضافية اليوم";
const char* kThai = "แตะเพื่อดำเนินการต่อและรับเหรียญทองเพิ่มอีกหนึ่งร้อยยี่สิบเหรียญวันนี้";

void ArabicShape(benchmark::State& state) {
  const FribidiArabicShaper shaper;
  for (auto _ : state) benchmark::DoNotOptimize(shaper.shape(kArabic, {}));
}
BENCHMARK(ArabicShape);

void ThaiLineBreaks(benchmark::State& state) {
  const UnibreakLineBreaker breaker;
  for (auto _ : state) benchmark::DoNotOptimize(breaker.breaksBefore(kThai));
}
BENCHMARK(ThaiLineBreaks);

void WrappedLabelLayout(benchmark::State& state) {
  FontTextRasterizer rasterizer{MERVALO_SOURCE_ASSETS "/fonts"};
  const std::string text = FribidiArabicShaper().shape(kArabic, {}) + "\n" + kThai;
  TextStyle style;
  style.font = {"sans", 40};
  for (auto _ : state) benchmark::DoNotOptimize(layoutText(rasterizer, text, style, {600, 400}));
}
BENCHMARK(WrappedLabelLayout);

// What the screens hand a label now: the text in reading order, broken there, each line then ordered and
// shaped by the line order.
void WrappedArabicLabelLayout(benchmark::State& state) {
  FontTextRasterizer rasterizer{MERVALO_SOURCE_ASSETS "/fonts"};
  const std::string text = readingOrderArabicShaper().shape(kArabic, {});
  TextStyle style;
  style.font = {"sans", 40};
  for (auto _ : state) benchmark::DoNotOptimize(layoutText(rasterizer, text, style, {300, 400}));
}
BENCHMARK(WrappedArabicLabelLayout);

}  // namespace
}  // namespace mervalo

BENCHMARK_MAIN();
