// The UI's hot paths: a raycast over 500 UI elements (goal under 20 us), relaying out a
// 200-row table view while it scrolls, and a steady frame of the sample screen (layout,
// events, draw list and rasterization at 720 x 1280; goal under 8 ms) with the heap
// allocations per frame (counted by replacing operator new; goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/frame_stepper.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/sample_screen.h"
#include "engine/ui/table_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_world.h"
#include "engine/ui_events/event_system.h"

namespace {

void BM_UiRaycast500(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  engine::Screen::SetSize(720, 1280);
  engine::EventSystem& system = engine::EnsureEventSystem();
  engine::UiScreen screen("Bench");
  engine::UiNode root = screen.Canvas("Canvas");
  // 20 x 25 cells under five panels, every one a raycast target.
  for (int p = 0; p < 5; ++p) {
    engine::UiNode panel = root.Child("Panel" + std::to_string(p)).Stretch(0, 256.f * p, 0, 256.f * (4 - p));
    for (int i = 0; i < 100; ++i)
      panel.Child("Cell").Anchors({0.f, 0.f}, {0.f, 0.f}).Size(32, 48)
          .Pos(18.f + 36.f * static_cast<float>(i % 20), 26.f + 50.f * static_cast<float>(i / 20))
          .Image(engine::Color::white());
  }
  world.RunFrame(1.0 / 60.0);
  engine::UiWorld::Current().Refresh();
  engine::PointerEventData data(&system);
  std::vector<engine::RaycastResult> hits;
  hits.reserve(64);
  int i = 0;
  for (auto _ : state) {
    data.position = {static_cast<float>((i * 37) % 720), static_cast<float>((i * 101) % 1280)};
    system.RaycastAll(data, hits);
    benchmark::DoNotOptimize(hits.data());
    ++i;
  }
  state.counters["elements"] = static_cast<double>(engine::UiWorld::Current().elements().size());
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

class Rows final : public engine::ITableViewDataSource {
 public:
  explicit Rows(engine::GameObject& prototype) : prototype_(prototype) {}
  int GetNumberOfRowsForTableView(engine::TableView&) override { return 200; }
  float GetHeightForRowInTableView(engine::TableView&, int) override { return 80.f; }
  engine::TableViewCell* GetCellForRowInTableView(engine::TableView& table, int row) override {
    engine::TableViewCell* cell = table.GetReusableCell("row");
    if (!cell) cell = engine::Instantiate(prototype_)->GetComponent<engine::PlainTableViewCell>().Get();
    cell->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Label>()->text =
        row % 2 ? "odd row" : "even row";
    return cell;
  }

 private:
  engine::GameObject& prototype_;
};

void BM_TableViewScrollRelayout(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  engine::Screen::SetSize(720, 1280);
  engine::UiScreen screen("Bench");
  engine::UiNode root = screen.Canvas("Canvas");
  engine::UiNode tableNode = root.Child("Table").Stretch(20, 20, 20, 20);
  tableNode.TableView();
  engine::UiNode prototype = root.Child("Cell").Image(engine::Color::gray());
  prototype.Child("Label").Stretch(10, 0, 10, 0).Text("row", 30);
  prototype.Add<engine::PlainTableViewCell>().reuseIdentifier = "row";
  prototype.Active(false);
  Rows rows(prototype.object());
  auto* table = tableNode.Get<engine::TableView>().Get();
  table->dataSource = &rows;
  world.RunFrame(1.0 / 60.0);
  table->ReloadData();
  float y = 0.f, step = 23.f;
  for (auto _ : state) {
    y += step;
    if (y <= 0.f || y >= table->scrollableHeight()) step = -step;
    table->SetScrollY(y);
    engine::UiWorld::Current().Refresh();
  }
  state.counters["cells"] = static_cast<double>(table->cellCount());
}
BENCHMARK(BM_TableViewScrollRelayout)->Unit(benchmark::kMicrosecond);

void BM_UiSampleScreenFrame(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  engine::Screen::SetSize(720, 1280);
  engine::RegisterUiSampleScreen();
  engine::SceneManager::LoadScene(engine::kUiSampleScreen);
  engine::Renderer renderer;
  for (int i = 0; i < 5; ++i) {  // settle the scroll view and warm the reused buffers
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
    benchmark::DoNotOptimize(renderer.frame().pixels().data());
  }
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const long long allocations = engine::AllocationCount() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_UiSampleScreenFrame)->Unit(benchmark::kMillisecond);

// Building the list and rasterizing every frame (the list is made to change each frame).
void BM_UiSampleScreenDrawAndRasterize(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  engine::Runtime world;
  engine::Screen::SetSize(720, 1280);
  engine::RegisterUiSampleScreen();
  engine::SceneManager::LoadScene(engine::kUiSampleScreen);
  engine::Renderer renderer;
  world.RunFrame(1.0 / 60.0);
  auto fill = engine::GameObject::Find("Amount");
  auto* image = fill ? fill->GetComponent<engine::Image>().Get() : nullptr;
  int i = 0;
  for (auto _ : state) {
    if (image) image->fillAmount = 0.3f + 0.01f * static_cast<float>(i++ % 50);
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
    benchmark::DoNotOptimize(renderer.frame().pixels().data());
  }
  state.counters["rasterized"] = static_cast<double>(renderer.rasterizeCount());
}
BENCHMARK(BM_UiSampleScreenDrawAndRasterize)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
