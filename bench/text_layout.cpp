// Text layout: a score label whose number changes every frame, a wrapped paragraph with
// markup, an Arabic line, and measurement. Reports microseconds per layout and heap
// allocations per layout (counted by replacing operator new); glyphs are rasterized once,
// in the warm-up.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "bench/growth.h"
#include "engine/testing/allocation_counter.h"
#include "engine/text/font_library.h"
#include "engine/text/freetype_face.h"
#include "engine/text/text_layout.h"

namespace {

// Times text layout on short, wrapped, right-to-left and unchanged input, and compares its growth
// with a minimal layouter. Most benchmarks pass a step to Measure, which warms up, then reports
// time and allocations per call. They alternate their texts on purpose, because a layout given the
// same input again takes a shortcut. The growth benchmark instead times the engine and
// PlainFreeType on the same texts at three sizes. All of them share one font library.
engine::FontLibrary& Fonts() {
  // Built on first use and kept until the process ends, so glyphs prepared by one benchmark stay
  // ready for the next.
  static engine::FontLibrary fonts;
  return fonts;
}

template <class Step>
void Measure(benchmark::State& state, Step&& step) {
  // The step receives a running index to pick its input. 64 rounds cover every text used below,
  // including the 64 different scores, and the timed loop starts again from index 0.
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
    // The numbers run from 100000 to 108631, always six digits, so the text changes while its
    // length stays at 12 characters and fits the buffer.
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
  // The extra space makes the input differ while the visible text stays the same, so both strings
  // cost nearly the same to lay out.
  const std::string b = a + " ";
  Measure(state, [&](int i) { layout.Build(i % 2 ? a : b, Settings(28.f), engine::Rect(0, 0, 640, 300)); });
}
BENCHMARK(BM_WrappedParagraph);

void BM_ArabicLine(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  const std::string a = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85";
  // Digits run left to right inside a right-to-left line, so this variant also mixes directions.
  const std::string b = a + " 12";
  Measure(state, [&](int i) { layout.Build(i % 2 ? a : b, Settings(32.f), engine::Rect(0, 0, 640, 60)); });
}
BENCHMARK(BM_ArabicLine);

void BM_Measure(benchmark::State& state) {
  auto s = Settings(30.f);
  const char* words[] = {"Play", "Shop", "Settings", "Leaderboard"};
  // The outer Measure is the timing helper above; the inner one is the engine's static call, which
  // needs no layout object.
  Measure(state, [&](int i) { benchmark::DoNotOptimize(engine::TextLayout::Measure(words[i % 4], s, 200.f, &Fonts())); });
}
BENCHMARK(BM_Measure);

// The input is the same on every call, so after the warm-up this times the unchanged-input
// shortcut and not a full layout.
void BM_UnchangedLabel(benchmark::State& state) {
  engine::TextLayout layout(&Fonts());
  Measure(state, [&](int) { layout.Build("Play", Settings(36.f), engine::Rect(0, 0, 300, 90)); });
}
BENCHMARK(BM_UnchangedLabel);

// A wrapped paragraph of 112, 1,792 and 7,168 characters against plain FreeType with an
// advance cache: the same face and size, advances read once per character, kerning, greedy
// wrapping at spaces and one positioned quad per glyph. Goal: within 2x, growth exponent
// at most 1.1.
struct PlainFreeType {
  explicit PlainFreeType(const engine::Font& font, int pixelSize) : face(font.face().face), size(pixelSize) {
    // The size must be set before the loop, since the advances loaded there depend on it.
    font.face().SetSize(pixelSize);
    for (char32_t c = 0; c < 128; ++c) {
      glyph[c] = FT_Get_Char_Index(face, c);
      // FreeType gives this advance in 16.16 fixed point, so 917504 / 65536 is 14 pixels. A glyph
      // that fails to load gets width 0.
      advance[c] = FT_Load_Glyph(face, glyph[c], FT_LOAD_NO_HINTING) == 0
                       ? static_cast<float>(face->glyph->linearHoriAdvance) / 65536.f
                       : 0.f;
    }
  }
  struct Quad {
    float x, y;
    std::uint32_t glyph;
  };
  // Places one quad per byte, spaces included, and moves a word down only once one of its letters
  // crosses the width. Quad indices therefore equal text indices.
  void Lay(const std::string& text, float width) {
    // Clearing keeps the capacity, so repeated calls reuse the same memory.
    quads.clear();
    float pen = 0.f, y = 0.f;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    std::uint32_t previous = 0;
    const bool kerning = FT_HAS_KERNING(face);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The mask keeps the index inside the 128-entry tables, so the text is expected to be plain
      // ASCII.
      const auto c = static_cast<unsigned char>(text[i]) & 0x7F;
      if (c == ' ') lastSpace = quads.size();
      // Zero means that no glyph has been placed yet, so there is no pair to kern.
      if (kerning && previous) {
        FT_Vector delta{0, 0};
        // Kerning comes in 1/64 pixel units: a delta of -32 moves the pen back by half a pixel.
        if (FT_Get_Kerning(face, previous, glyph[c], FT_KERNING_UNFITTED, &delta) == 0)
          pen += static_cast<float>(delta.x) / 64.f;
      }
      // A space may hang past the width. It must not enter this branch, because lastSpace then
      // points at a quad that is not pushed yet. A word with no earlier space on its line is left
      // to overflow.
      if (c != ' ' && pen + advance[c] > width && lastSpace != std::string::npos && lastSpace > lineStart) {
        // Move the word after the last space to a new line.
        const float shift = quads[lastSpace].x + advance[' '];
        y -= static_cast<float>(size);
        for (std::size_t k = lastSpace + 1; k < quads.size(); ++k) quads[k].x -= shift, quads[k].y = y;
        pen -= shift;
        lineStart = lastSpace + 1;
        // The new line holds no space yet, so it cannot break again until one is placed.
        lastSpace = std::string::npos;
      }
      quads.push_back({pen, y, glyph[c]});
      pen += advance[c];
      previous = glyph[c];
    }
  }
  // Borrowed from the font and not released here, so the font must outlive this object.
  FT_Face face;
  int size;
  std::array<std::uint32_t, 128> glyph{};
  std::array<float, 128> advance{};
  std::vector<Quad> quads;
};

void BM_ParagraphGrowth(benchmark::State& state) {
  const std::string sentence =
      "Gems of one colour that touch clear together when tapped, and the rows above fall into their place. ";
  auto s = Settings(28.f);
  engine::TextLayout layout(&Fonts());
  // The pixel size has to match the font size in the settings above, or the two times would not
  // compare like with like.
  PlainFreeType plain(*Fonts().DefaultFont(), 28);
  const long sizes[] = {112, 1792, 7168};
  double ours[3] = {}, reference[3] = {};
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      std::string text;
      while (text.size() < static_cast<std::size_t>(sizes[k])) text += sentence;
      // The repeated sentence is cut to the exact size, because the reports and the exponent use
      // these sizes.
      text.resize(static_cast<std::size_t>(sizes[k]));
      // Only the last character differs, so both texts have the same length and nearly the same
      // line breaks.
      const std::string other = text.substr(0, text.size() - 1) + "!";
      int flip = 0;
      // Two texts in turn, so the layout's unchanged-input shortcut never answers.
      ours[k] = bench::MicrosecondsPerCall([&] { layout.Build(++flip % 2 ? text : other, s, engine::Rect(0, 0, 640, 1e6f)); });
      reference[k] = bench::MicrosecondsPerCall([&] { plain.Lay(++flip % 2 ? text : other, 640.f); });
    }
  }
  for (int k = 0; k < 3; ++k) bench::Report(state, "", sizes[k], ours[k], reference[k]);
  // The sizes span a factor of 64. Time that also grows 64-fold gives an exponent of 1, which is
  // linear growth.
  state.counters["exponent"] = bench::Exponent(112, ours[0], 7168, ours[2]);
  state.counters["ref_exponent"] = bench::Exponent(112, reference[0], 7168, reference[2]);
}
// One iteration is enough, because the figures come from MicrosecondsPerCall; a further pass would
// only overwrite them.
BENCHMARK(BM_ParagraphGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
