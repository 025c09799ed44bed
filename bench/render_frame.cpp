// One steady software-rendered frame at the default 720 x 1280 screen: a full-screen
// gradient, a board panel and a 9 x 9 board of bilinear-sampled gems with shadows, some
// half-transparent. Reports the render time and heap allocations per frame (counted by
// replacing operator new).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"

namespace {

engine::Ref<engine::SpriteRenderer> Add(std::shared_ptr<engine::Sprite> sprite, int layer, engine::Vector3 at) {
  auto go = engine::GameObject::Create("sprite");
  go->transform().localPosition = at;
  auto r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingLayer = layer;
  return r;
}

void BM_RenderFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  auto camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;

  auto background = Add(engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
                            4, 256, engine::Color::FromRgb(0x3B2A6B), engine::Color::FromRgb(0x0E1A3A))),
                        100, {});
  background->transform().localScale = {180.f, 5.f, 1.f};
  Add(engine::Sprite::Create(engine::TextureGenerators::RoundedRect(680, 680, 30.f, engine::Color(1, 1, 1, 0.15f))),
      200, {});
  const engine::GemShape shapes[] = {engine::GemShape::Square, engine::GemShape::Hexagon, engine::GemShape::Diamond,
                                     engine::GemShape::Round, engine::GemShape::Triangle};
  const std::uint32_t colours[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
  std::shared_ptr<engine::Sprite> gems[5];
  for (int i = 0; i < 5; ++i)
    gems[i] = engine::Sprite::Create(
        engine::TextureGenerators::Gem(96, shapes[i], engine::Color::FromRgb(colours[i])), {0.5f, 0.5f}, 128.f);
  auto shadow = engine::Sprite::Create(engine::TextureGenerators::Disc(96, engine::Color(0, 0, 0, 0.4f), 20.f),
                                       {0.5f, 0.5f}, 128.f);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const engine::Vector3 at{(static_cast<float>(x) - 4.f) * 0.74f, (static_cast<float>(y) - 4.f) * 0.74f, 0.f};
      Add(shadow, 450, at + engine::Vector3{0.04f, -0.06f, 0.f});
      auto gem = Add(gems[(x * 7 + y * 3) % 5], 500, at);
      if ((x + y) % 4 == 0) gem->color = engine::Color(1, 1, 1, 0.5f);
    }

  engine::Renderer renderer;
  for (int i = 0; i < 3; ++i) {  // warm the reused buffers
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
  }

  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) renderer.Render();
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;

  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["sprites"] = static_cast<double>(renderer.drawnCount());
  benchmark::DoNotOptimize(renderer.frame().pixels().data());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
