// The UI's hot paths: a raycast over 500 UI elements (goal under 20 us), relaying out a
// 200-row table view while it scrolls, and a steady frame of the sample screen (layout,
// events, draw list and rasterization at 720 x 1280; goal under 8 ms) with the heap
// allocations per frame (counted by replacing operator new; goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/growth.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"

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
    // The two vertical insets add up to 1024 for every p, which leaves each panel 256 of the 1280
    // height. Panel 1, for example, has insets of 256 and 768.
    engine::UiNode panel = root.Child("Panel" + std::to_string(p)).Stretch(0, 256.f * p, 0, 256.f * (4 - p));
    // i % 20 picks the column and i / 20 the row, giving 20 by 5 cells per panel. Cells 32 wide at
    // a pitch of 36 leave gaps of 4, and cells 48 high at a pitch of 50 leave gaps of 2, so
    // neighbours never overlap and a point can also fall between them.
    for (int i = 0; i < 100; ++i)
      panel.Child("Cell").Anchors({0.f, 0.f}, {0.f, 0.f}).Size(32, 48)
          .Pos(18.f + 36.f * static_cast<float>(i % 20), 26.f + 50.f * static_cast<float>(i / 20))
          .Image(engine::Color::white());
  }
  world.RunFrame(1.0 / 60.0);
  engine::UiWorld::Current().Refresh();
  engine::PointerEventData data(&system);
  std::vector<engine::RaycastResult> hits;
  // The list is reserved up front and reused for each ray, so its growth does not add to the time
  // of a raycast.
  hits.reserve(64);
  int i = 0;
  for (auto _ : state) {
    // Spreads the pointer over the whole screen without a random generator, so that runs are
    // repeatable. 37 shares no factor with 720, nor 101 with 1280, so the pair of coordinates
    // repeats only after 11520 rays. For i = 20 the point is (20, 740).
    data.position = {static_cast<float>((i * 37) % 720), static_cast<float>((i * 101) % 1280)};
    system.RaycastAll(data, hits);
    benchmark::DoNotOptimize(hits.data());
    ++i;
  }
  state.counters["elements"] = static_cast<double>(engine::UiWorld::Current().elements().size());
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

// Feeds the table 200 rows of 80, 16000 in total height. Cells are cloned from the prototype only
// when the table has none to reuse. The prototype is held by reference and must outlive this
// source.
class Rows final : public engine::ITableViewDataSource {
 public:
  explicit Rows(engine::GameObject& prototype) : prototype_(prototype) {}
  int GetNumberOfRowsForTableView(engine::TableView&) override { return 200; }
  float GetHeightForRowInTableView(engine::TableView&, int) override { return 80.f; }
  engine::TableViewCell* GetCellForRowInTableView(engine::TableView& table, int row) override {
    // The identifier has to equal the reuseIdentifier set on the prototype in
    // BM_TableViewScrollRelayout, as it is the key by which a cell is found again. A null result
    // means that no cell is free, and a new one is cloned.
    engine::TableViewCell* cell = table.GetReusableCell("row");
    if (!cell) cell = engine::Instantiate(prototype_)->GetComponent<engine::PlainTableViewCell>().Get();
    // The text is set on reused cells too, since such a cell may still show the label of the row
    // it served before. The child must be named "Label", as the prototype's is.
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
  // The prototype is only a template for cloning, so it is switched off to keep it from showing as
  // a cell of its own beside the table.
  prototype.Active(false);
  Rows rows(prototype.object());
  auto* table = tableNode.Get<engine::TableView>().Get();
  // The table keeps a plain pointer to the local source, which must therefore stay alive through
  // the whole loop. It is set before ReloadData, which needs it to ask for the rows.
  table->dataSource = &rows;
  world.RunFrame(1.0 / 60.0);
  table->ReloadData();
  float y = 0.f, step = 23.f;
  for (auto _ : state) {
    // A step of 23 against a row height of 80 brings in a new row about every third or fourth
    // frame, so the average mixes frames that rebind a cell with frames that only move the
    // existing ones.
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
  // Read after the warm-up frames, so buffers allocated on first use do not count towards the
  // steady frame.
  const long long allocationsBefore = engine::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
  }
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Taken before the counters are written, because inserting them into their map allocates as
  // well.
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
  // If the scene has no "Amount" object or it has no image, the loop still runs but changes
  // nothing on the screen.
  auto* image = fill ? fill->GetComponent<engine::Image>().Get() : nullptr;
  int i = 0;
  for (auto _ : state) {
    // The fill steps from 0.30 to 0.79 and then wraps to 0.30, so two frames in a row never have
    // the same value and each one has something new to draw.
    if (image) image->fillAmount = 0.3f + 0.01f * static_cast<float>(i++ % 50);
    world.RunFrame(1.0 / 60.0);
    renderer.Render();
    benchmark::DoNotOptimize(renderer.frame().pixels().data());
  }
  // Compare this with the iteration count to see whether the frames were really rasterized: a much
  // lower number means that many of them were skipped.
  state.counters["rasterized"] = static_cast<double>(renderer.rasterizeCount());
}
BENCHMARK(BM_UiSampleScreenDrawAndRasterize)->Unit(benchmark::kMillisecond);

// A screen of 1,000 and 10,000 nodes (panels in a vertical layout, each a row of cells in
// a horizontal layout, every cell an image): building it and its first layout, and moving
// one cell with the layout that follows (Relayout of the cell; move_full_: a whole Refresh;
// move_frame_: the frame's own layout of a noted change, UiWorld::RefreshIfChanged).
// Reference: the same objects in the same tree,
// without UI parts. Goals: growth exponent at most 1.1; a one-node move under 50 us at
// 10,000 nodes.
void BuildScreen(engine::UiNode root, int nodes) {
  engine::UiNode list = root.Child("List").Stretch().VerticalLayout(4.f);
  // Counts rows as well as cells towards nodes, but not the canvas or the list. A full row is 20
  // nodes, so 1000 nodes make 50 rows with 950 cells and 10000 make 500 rows with 9500. Both loops
  // test the limit, so a count that is not a multiple of 20 ends in a shorter row. The reference
  // tree in BM_ScreenGrowth repeats this counting and must be changed along with it.
  for (int made = 0; made < nodes;) {
    engine::UiNode row = list.Child("Row").HorizontalLayout(2.f).LayoutSize(700.f, 20.f);
    ++made;
    for (int c = 0; c < 19 && made < nodes; ++c, ++made) row.Child("Cell").Image(engine::Color::white()).LayoutSize(30.f, 20.f);
  }
}

// Goes through three worlds for each size: one to time the build and the teardown, one for the
// plain reference tree, and one for the layout timings. The first two sit in their own blocks, so
// each world is gone before the next is made. The results are kept in arrays indexed by size and
// reported after the loop.
void BM_ScreenGrowth(benchmark::State& state) {
  engine::LogStream::Instance().SetConsoleEnabled(false);
  const long sizes[] = {1000, 10000};
  double build[2] = {}, reference[2] = {}, move[2] = {}, moveFull[2] = {}, moveFrame[2] = {}, teardown[2] = {};
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      const int n = static_cast<int>(sizes[k]);
      using Clock = std::chrono::steady_clock;
      auto us = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
      {
        // Held by pointer so that its destruction can be set off, and timed, by reset().
        auto world = std::make_unique<engine::Runtime>();
        engine::Screen::SetSize(720, 1280);
        // The clock starts after the world is made and the screen sized, so neither counts as part
        // of the build.
        auto started = Clock::now();
        engine::UiScreen screen("Bench");
        BuildScreen(screen.Canvas("Canvas"), n);
        engine::UiWorld::Current().Refresh();
        build[k] = us(started, Clock::now());
        started = Clock::now();
        world.reset();
        teardown[k] = us(started, Clock::now());
      }
      {
        // Creates and parents the same canvas, list, rows and cells without components or layout.
        // Set against the build time, this shows how much of it the UI parts add to the cost of
        // the bare objects.
        engine::Runtime world;
        const auto started = Clock::now();
        auto root = engine::GameObject::Create("Canvas");
        auto list = engine::GameObject::Create("List");
        list->SetParent(root.Get(), false);
        for (int made = 0; made < n;) {
          auto row = engine::GameObject::Create("Row");
          row->SetParent(list.Get(), false);
          ++made;
          for (int c = 0; c < 19 && made < n; ++c, ++made) engine::GameObject::Create("Cell")->SetParent(row.Get(), false);
        }
        reference[k] = us(started, Clock::now());
      }
      engine::Runtime world;
      engine::Screen::SetSize(720, 1280);
      engine::UiScreen screen("Bench");
      BuildScreen(screen.Canvas("Canvas"), n);
      // The first full layout is done here, outside the timings, so that the calls measured below
      // work on a screen that is already laid out.
      engine::UiWorld::Current().Refresh();
      auto cell = engine::GameObject::Find("Cell");
      auto* rect = cell ? cell->GetComponent<engine::RectTransform>().Get() : nullptr;
      float width = 30.f;
      auto* element = cell->GetComponent<engine::LayoutElement>().Get();
      moveFull[k] = bench::MicrosecondsPerCall([&] {
        element->preferredWidthValue = (width = 60.f - width);
        engine::UiWorld::Current().Refresh();
      }, 20);
      move[k] = bench::MicrosecondsPerCall([&] {
        element->preferredWidthValue = (width = 60.f - width);
        engine::UiWorld::Current().Relayout(*rect);
      }, 200);
      // Switched on only now, after the other two timings are finished. The RefreshIfChanged that
      // follows deals with whatever is still pending, so the first timed call starts from a
      // settled state.
      world.SetSkipUnchangedWork(true);
      engine::UiWorld::Current().RefreshIfChanged();
      moveFrame[k] = bench::MicrosecondsPerCall([&] {
        element->preferredWidthValue = (width = 60.f - width);
        // The change has to be noted before RefreshIfChanged, which acts on noted changes only.
        engine::UiWorld::Current().NoteChanged(*rect);
        engine::UiWorld::Current().RefreshIfChanged();
      }, 200);
    }
  }
  for (int k = 0; k < 2; ++k) {
    bench::Report(state, "build_", sizes[k], build[k], reference[k]);
    bench::Report(state, "move_", sizes[k], move[k]);
    bench::Report(state, "move_full_", sizes[k], moveFull[k]);
    bench::Report(state, "move_frame_", sizes[k], moveFrame[k]);
    bench::Report(state, "teardown_", sizes[k], teardown[k]);
  }
  // An exponent of 1 means that ten times the nodes take ten times as long. The goal of 1.1 allows
  // a factor of about 12.6.
  state.counters["build_exponent"] = bench::Exponent(1000, build[0], 10000, build[1]);
  state.counters["teardown_exponent"] = bench::Exponent(1000, teardown[0], 10000, teardown[1]);
  state.counters["move_exponent"] = bench::Exponent(1000, move[0], 10000, move[1]);
  state.counters["move_frame_exponent"] = bench::Exponent(1000, moveFrame[0], 10000, moveFrame[1]);
}
// One iteration is enough, as the body runs both sizes and repeats the short operations itself.
// The time the library prints covers all the setup too, so the counters are the figures to read.
BENCHMARK(BM_ScreenGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
