// Software-rendered frames at the default 720 x 1280 screen, each built as a draw list and
// rasterized. Reports the time and heap allocations per frame (counted by replacing operator
// new).
//   BM_RenderFrame/<threads>/<dirty>: the launcher's board: a full-screen gradient, a board panel
//     and a 9 x 9 board of bilinear-sampled gems with shadows, some half-transparent; one gem
//     moves every frame, so every frame is rasterized: only around the gem with dirty 1,
//     the whole frame with dirty 0.
//   BM_RenderFrameUnchanged: the same with nothing moving: the list is built and compared,
//     the frame is not rasterized again.
//   BM_WidgetScreen/<threads>: a screen of widgets drawn in the overlay: a background, panels, 24
//     rows of a clipped list with icons and two labels each, buttons and a title.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace {

// Returns the renderer so that the caller can still tint it or move its object. The position is
// local to a new object of its own.
engine::Ref<engine::SpriteRenderer> Add(std::shared_ptr<engine::Sprite> sprite, int layer, engine::Vector3 at) {
  auto go = engine::GameObject::Create("sprite");
  go->transform().localPosition = at;
  auto r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingLayer = layer;
  return r;
}

// Returns the gem added last, at column 8, row 8, which BM_RenderFrame then moves.
engine::Ref<engine::SpriteRenderer> BuildBoard() {
  auto camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;

  auto background = Add(engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
                            4, 256, engine::Color::FromRgb(0x3B2A6B), engine::Color::FromRgb(0x0E1A3A))),
                        100, {});
  // Scales the 4 x 256 texture by 180 and 5, giving 720 x 1280, the size of the default screen.
  background->transform().localScale = {180.f, 5.f, 1.f};
  Add(engine::Sprite::Create(engine::TextureGenerators::RoundedRect(680, 680, 30.f, engine::Color(1, 1, 1, 0.15f))),
      200, {});
  const engine::GemShape shapes[] = {engine::GemShape::Square, engine::GemShape::Hexagon, engine::GemShape::Diamond,
                                     engine::GemShape::Round, engine::GemShape::Triangle};
  const std::uint32_t colours[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
  std::shared_ptr<engine::Sprite> gems[5];
  // Five sprites are made once and shared by all 81 gems, just as the single shadow sprite is.
  for (int i = 0; i < 5; ++i)
    gems[i] = engine::Sprite::Create(
        engine::TextureGenerators::Gem(96, shapes[i], engine::Color::FromRgb(colours[i])), {0.5f, 0.5f}, 128.f);
  auto shadow = engine::Sprite::Create(engine::TextureGenerators::Disc(96, engine::Color(0, 0, 0, 0.4f), 20.f),
                                       {0.5f, 0.5f}, 128.f);
  engine::Ref<engine::SpriteRenderer> last;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      // Indices 0 to 8 become offsets of -4 to 4 steps, so the board is centred on the origin and
      // spans -2.96 to 2.96 on both axes.
      const engine::Vector3 at{(static_cast<float>(x) - 4.f) * 0.74f, (static_cast<float>(y) - 4.f) * 0.74f, 0.f};
      Add(shadow, 450, at + engine::Vector3{0.04f, -0.06f, 0.f});
      // The index advances by 2 (modulo 5) along a row and by 3 along a column, so direct
      // neighbours never share a gem. Row 0 runs 0, 2, 4, 1, 3, 0.
      last = Add(gems[(x * 7 + y * 3) % 5], 500, at);
      // True for index sums 0, 4, 8, 12 and 16, which makes 21 of the 81 gems half-transparent,
      // the moving one at (8, 8) among them.
      if ((x + y) % 4 == 0) last->color = engine::Color(1, 1, 1, 0.5f);
    }
  return last;
}

// Only the step, the render and the frame read are timed. The world is advanced in the warm-up
// alone, so the figures hold no game update.
template <class Step>
void Measure(benchmark::State& state, engine::Runtime& world, engine::Renderer& renderer, Step&& step) {
  for (int i = 0; i < 3; ++i) {  // warm the reused buffers
    world.RunFrame(1.0 / 60.0);
    step(i);
    renderer.Render();
    renderer.frame();
  }
  // The counters are running totals, so they are read after the warm-up and only differences are
  // reported.
  const long long allocationsBefore = engine::AllocationCount();
  const int rasterizedBefore = renderer.rasterizeCount();
  const std::int64_t pixelsBefore = renderer.rasterizedPixels();
  const auto started = std::chrono::steady_clock::now();
  // Continues the warm-up's 0, 1, 2. Steps that alternate on i % 2 thus change the scene in the
  // first timed frame too.
  int i = 3;
  for (auto _ : state) {
    step(i++);
    renderer.Render();
    benchmark::DoNotOptimize(renderer.frame().pixels().data());
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  // Counts a partial redraw like a full one; pixels_per_frame is what tells them apart.
  state.counters["rasterized_share"] = static_cast<double>(renderer.rasterizeCount() - rasterizedBefore) / frames;
  // Not a difference or an average, unlike its neighbours: it is read once, after the last render.
  state.counters["drawn"] = static_cast<double>(renderer.drawnCount());
  state.counters["pixels_per_frame"] = static_cast<double>(renderer.rasterizedPixels() - pixelsBefore) / frames;
}

// Arguments: rasterizer threads (0: the default, a few by the machine's cores), dirty
// rectangles on (1) or off (0).
void BM_RenderFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  auto moving = BuildBoard();
  engine::Renderer renderer(static_cast<int>(state.range(0)));
  renderer.SetDirtyRectangles(state.range(1) != 0);
  Measure(state, world, renderer, [&](int i) {
    // Alternates between 2.96, the gem's built position (4 x 0.74), and 2.97. Its shadow is a
    // separate object and stays put.
    moving->transform().localPosition.x = 2.96f + (i % 2 ? 0.01f : 0.f);
  });
}
// Wall time is used because the main thread's CPU time would miss work done on rasterizer threads.
BENCHMARK(BM_RenderFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RenderFrameUnchanged(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  BuildBoard();
  engine::Renderer renderer;
  // The empty step leaves the scene as the warm-up drew it, so every timed list equals the
  // previous one.
  Measure(state, world, renderer, [](int) {});
}
BENCHMARK(BM_RenderFrameUnchanged)->Unit(benchmark::kMillisecond);

// A stand-in for a canvas of widgets: images and labels in screen pixels, a clipped list.
class WidgetScreen final : public engine::Renderable {
 public:
  engine::RenderSpace renderSpace() const override { return engine::RenderSpace::Overlay; }

  // Must run before the first render, since Emit uses these textures and layouts. Text is laid out
  // once here, and frames only emit it.
  void Setup() {
    background = std::make_shared<engine::Texture>(
        engine::TextureGenerators::VerticalGradient(4, 256, engine::Color::FromRgb(0x24345A), engine::Color::FromRgb(0x101828)));
    panel = std::make_shared<engine::Texture>(
        engine::TextureGenerators::RoundedRect(128, 128, 24.f, engine::Color(1.f, 1.f, 1.f, 1.f)));
    icon = std::make_shared<engine::Texture>(
        engine::TextureGenerators::Gem(64, engine::GemShape::Hexagon, engine::Color::FromRgb(0x43A047)));
    for (int i = 0; i < 24; ++i) {
      rows.emplace_back();
      // Every layout is built in a box at the origin; Emit supplies the position by translation,
      // so scrolling needs no new layout.
      rows.back().name.Build("Player " + std::to_string(i + 1) + " of the league", Label(26.f), engine::Rect(0, 0, 420, 40));
      rows.back().score.Build(std::to_string(1000 * (24 - i)), Label(26.f, engine::TextAnchor::MiddleRight),
                              engine::Rect(0, 0, 160, 40));
    }
    title.Build("Weekly Tournament", Label(44.f, engine::TextAnchor::MiddleCenter), engine::Rect(0, 0, 720, 80));
    for (auto& b : buttons) b.Build("Play", Label(36.f, engine::TextAnchor::MiddleCenter), engine::Rect(0, 0, 300, 90));
  }

  // Items are added from back to front. The list is given raw texture pointers, while this
  // component keeps the ownership.
  void Emit(engine::DrawContext& context) override {
    engine::DrawList& list = context.list;
    const auto& v = context.view;
    auto at = [&](float x, float y) { return v.worldToTarget * engine::Affine2D::Translation(x, y); };
    list.AddRect(background.get(), v.worldToTarget, engine::Rect(0, 0, 720, 1280), engine::UvRect::Full(),
                 engine::Color::white());
    title.Emit(list, at(0, 1160));
    list.AddRect(panel.get(), v.worldToTarget, engine::Rect(20, 220, 680, 900), engine::UvRect::Full(),
                 engine::Color(0.2f, 0.25f, 0.4f, 0.9f));
    // The clip spans x 30 to 690 and y 230 to 1110, 10 pixels inside the panel on each side. Its
    // height of 880 holds fewer than 14 of the 64-pixel rows.
    list.PushClip(v.WorldRectToClip({{30, 230, 0}, {690, 230, 0}, {690, 1110, 0}, {30, 1110, 0}}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Rows go down from the top: with scroll 0, row 0 starts at 1046 and row 1 at 982, with a
      // gap of 6 between the 58-pixel bars. Row 13, at 214, is cut by the clip, and rows 14 to 23
      // lie wholly below it but are still emitted.
      const float y = 1110.f - 64.f * static_cast<float>(i + 1) + scroll;
      list.AddRect(panel.get(), v.worldToTarget, engine::Rect(36, y, 648, 58), engine::UvRect::Full(),
                   i % 2 ? engine::Color(1, 1, 1, 0.08f) : engine::Color(1, 1, 1, 0.16f));
      list.AddRect(icon.get(), v.worldToTarget, engine::Rect(44, y + 5, 48, 48), engine::UvRect::Full(),
                   engine::Color::white());
      rows[i].name.Emit(list, at(104, y + 9));
      rows[i].score.Emit(list, at(512, y + 9));
    }
    // Must come before the buttons: they cover y 80 to 170, entirely outside the list's clip.
    list.PopClip();
    for (int b = 0; b < 2; ++b) {
      // Gives x 40 and 380; with a width of 300, both screen edges keep a margin of 40.
      const float x = 40.f + 340.f * static_cast<float>(b);
      list.AddRect(panel.get(), v.worldToTarget, engine::Rect(x, 80, 300, 90), engine::UvRect::Full(),
                   engine::Color::FromRgb(b ? 0x1E88E5 : 0x43A047));
      buttons[b].Emit(list, at(x, 80));
    }
  }

  static engine::TextSettings Label(float size, engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    engine::TextSettings s;
    s.fontSize = size;
    s.color = engine::Color::white();
    s.alignment = anchor;
    return s;
  }

  struct Row {
    engine::TextLayout name, score;
  };
  std::shared_ptr<engine::Texture> background, panel, icon;
  std::vector<Row> rows;
  engine::TextLayout title;
  engine::TextLayout buttons[2];
  // Pixels added to every row's y; the benchmark changes it between frames.
  float scroll = 0.f;
};

void BM_WidgetScreen(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  auto screen = engine::GameObject::Create("Screen")->AddComponent<WidgetScreen>();
  screen->Setup();
  engine::Renderer renderer(static_cast<int>(state.range(0)));
  // Shifts the whole list by one pixel back and forth, so no two consecutive frames are equal.
  Measure(state, world, renderer, [&](int i) { screen->scroll = static_cast<float>(i % 2); });
}
BENCHMARK(BM_WidgetScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
