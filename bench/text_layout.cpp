// Text layout: a score label whose number changes every frame, a wrapped paragraph with
// markup, an Arabic line, and measurement. Reports microseconds per layout and heap
// allocations per layout (counted by replacing operator new); glyphs are rasterized once,
// in the warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/testing/allocation_counter.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace {

engine::FontLibrary& Fonts() {
  static engine::FontLibrary fonts;
  return fonts;
}

template <class Step>
void Measure(benchmark::State& state, Step&& step) {
  for (int i = 0; i < 64; ++i) step(i);  // glyphs and buffers
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  int i = 0;
  for (auto _ : state) step(i++);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Read before the counters are set: inserting one allocates.
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_layout"] = std::chrono::duration<double, std::micro>(elapsed).count() / n;
  state.counters["allocs_per_layout"] = static_cast<double>(allocations) / n;
}

engine::TextSettings Settings(float size) {
  engine::TextSettings s;
  s.fontSize = size;
  s.color = engine::Color::white();
  return s;
}

void BM_ScoreLabel(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  auto s = Settings(48.f);
  s.alignment = engine::TextAnchor::MiddleCenter;
  char text[32];
  Measure(state, [&](int i) {
    std::snprintf(text, sizeof text, "Score %d", 100000 + (i % 64) * 137);
    layout.Build(text, s, engine::Rect(0, 0, 400, 80));
  });
}
BENCHMARK(BM_ScoreLabel);

void BM_WrappedParagraph(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  const std::string a =
      "Labels wrap inside their rectangle and keep <color=#80C0FF>colour</color>, <i>style</i> and "
      "<u>underline</u> markup. Read the <link=\"terms\"><u>terms</u></link> before you play.";
  const std::string b = a + " ";
  Measure(state, [&](int i) { layout.Build(i % 2 ? a : b, Settings(28.f), engine::Rect(0, 0, 640, 300)); });
}
BENCHMARK(BM_WrappedParagraph);

void BM_ArabicLine(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  const std::string a = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";
  const std::string b = a + " 12";
  Measure(state, [&](int i) { layout.Build(i % 2 ? a : b, Settings(32.f), engine::Rect(0, 0, 640, 60)); });
}
BENCHMARK(BM_ArabicLine);

void BM_Measure(benchmark::State& state) {
  auto s = Settings(30.f);
  const char* words[] = {"Play", "Shop", "Settings", "Leaderboard"};
  Measure(state, [&](int i) { benchmark::DoNotOptimize(engine::TextLayout::Measure(words[i % 4], s, 200.f, &Fonts())); });
}
BENCHMARK(BM_Measure);

void BM_UnchangedLabel(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  Measure(state, [&](int) { layout.Build("Play", Settings(36.f), engine::Rect(0, 0, 300, 90)); });
}
BENCHMARK(BM_UnchangedLabel);

}  // namespace

BENCHMARK_MAIN();
