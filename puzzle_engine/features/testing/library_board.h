#pragma once
// A library game's board for tests, benchmarks and fuzzers (FeatureBoard, feature_board.h,
// is its test fixture). A fresh board injector, a library game's dispatcher over the test's feature list (FeatureProbe first,
// recording the notifications), a level from row strings, the shared generator seeded,
// the board clock stepped by hand in 1/64 s frames, Core run through InitLevel and
// StartLevel (the round then plays; the reshuffle is off unless keepReshuffle), and
// touches given as board points through a board camera. Headless: no entity views.
//
//   #define SWAP_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(TestPieces, pieces) X(Swapper, swapper)
//   GAME_FEATURE_LIST(SwapGameFeatures, SWAP_GAME)
//   class SwapGame : public LibraryEvents<SwapGameFeatures> {};
//   GAME_TYPE_NAME(SwapGame, "SwapGame")
//
//   class SwapRules : public FeatureBoard {};
//   TEST_F(SwapRules, a_match_stands) {
//     Start<SwapGame>({"g1|g2|g1",
//                      "g2|g1|g2"});          // visible rows, top first; cells split by "|"
//     Drag({1, 0}, {1, 1});                   // began, moved, ended at board points
//     ASSERT_TRUE(RunUntilSettled());
//     EXPECT_EQ(round->movesMade, 1);
//   }
//
// StartBundled<SwapGame>("First Steps") plays a level of the bundled level list by its id.
//
// Rows name the visible board: as on every board, the level builder adds the hidden
// spawner row on top when the rows hold no spawner. Items, fields and covers are separate
// row lists of the same size (FeatureLevel). Grid, pool, round, the probe's lines, the
// recorded sounds and the world's log capture are exposed.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/render/camera.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/feature_probe.h"
#include "puzzle_engine/features/testing/recording_sounds.h"
#include "puzzle_engine/features/testing/test_pieces.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"
#include "puzzle_engine/systems/delayed_action_system.h"

// A level's rows, top row first (the hidden spawner row is added by the level builder).
struct FeatureLevel {
  std::vector<std::string> items;
  std::vector<std::string> fields;
  std::vector<std::string> covers;
  std::int32_t moves = 0;
  std::shared_ptr<TricklingConfig> tricklingConfig;  // the level's default when none
};

class LibraryBoard {
 public:
  static constexpr float kFrame = 1.f / 64.f;  // exact in float

  engine::TestWorld world;  // first: the board's objects live in it

  // A fresh board injector, clock and generator; Start builds the board.
  void Prepare() {
    PrepareHeadlessBoard();
    UpdateManager::ClearUpdatables(true);
    Engine::time = 1.f;
    Engine::deltaTime = 0;
    Injector::Bind<Sounds, RecordingSounds>();
    engine::Random::Shared().InitState(seed);
  }
  // Releases the board and everything the injector made.
  void Release() {
    TouchInput::touches.clear();
    core.reset();
    events.reset();
    grid.reset();
    pool.reset();
    round.reset();
    probe = nullptr;
    sounds = nullptr;
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    EntityGroup::ClearAll();
    Engine::time = 0;
    Engine::deltaTime = 0;
  }

  std::int32_t seed = 7;
  // Frames run every updatable of the update manager (the board and per-frame features such
  // as hints), as the game's clock does, instead of the board alone.
  bool updateAll = false;
  // A library game keeps the board's reshuffle on; tests of other rules switch it off, so
  // that a board without possible swaps stays as written. Set before Start.
  bool keepReshuffle = false;

  // Builds the level for the game GameEvents (a LibraryEvents whose list starts with
  // FeatureProbe), runs InitLevel and StartLevel, and lets the round play.
  template <class GameEvents>
  void Start(const FeatureLevel& rows) {
    Start<GameEvents>(LevelOf(rows), rows.moves);
  }
  // The level of the bundled level list (resources/Levels/levels.json) with that id, read
  // through LevelListHelper as the demo flow and the editor read it, with its own moves.
  template <class GameEvents>
  void StartBundled(const std::string& levelId) {
    auto level = LevelListHelper::FindBundled(levelId);
    if (!level) throw engine::ArgumentException("no bundled level " + levelId, "levelId");
    Start<GameEvents>(level, -1);
  }
  // Any level object; a move count of -1 takes the level's own.
  template <class GameEvents>
  void Start(const std::shared_ptr<Level>& level, std::int32_t moveCount) {
    GameEvents::template BindAsEvents<GameEvents>();
    MakeBoardView();
    core = Injector::Get<Core>();
    events = Injector::Get<Events>();
    grid = Injector::Get<Grid>();
    pool = Injector::Get<Pool>();
    round = Injector::Get<Round>();
    probe = Injector::EventsHas<FeatureProbe>() ? Injector::Get<FeatureProbe>().get() : nullptr;
    sounds = static_cast<RecordingSounds*>(Injector::Get<Sounds>().get());
    if (!probe || !Injector::EventsHas<FeatureProbe>())
      throw engine::InvalidOperationException("put FeatureProbe first in the test game's list");
    RunToEnd(core->InitLevel(level, moveCount));
    if (!keepReshuffle) Injector::Get<ReshuffleSystem>()->enabled = false;
    core->StartLevel();
    round->playing = true;
  }
  template <class GameEvents>
  void Start(const std::vector<std::string>& items) {
    Start<GameEvents>(FeatureLevel{items});
  }

  static std::shared_ptr<Level> LevelOf(const FeatureLevel& rows) {
    auto level = std::make_shared<Level>();
    level->height = static_cast<std::int32_t>(rows.items.size());
    level->width = rows.items.empty() ? 1 : static_cast<std::int32_t>(SplitRow(rows.items[0]).size());
    level->moves = rows.moves;
    const auto layer = [](const std::vector<std::string>& r) {
      return r.empty() ? std::optional<std::vector<std::string>>() : std::optional<std::vector<std::string>>(r);
    };
    level->items = layer(rows.items);
    level->fields = layer(rows.fields);
    level->covers = layer(rows.covers);
    if (rows.tricklingConfig) level->tricklingConfig = std::make_shared<TricklingConfig>(*rows.tricklingConfig);
    return level;
  }

  // One board frame with these touches.
  void Frame(const std::vector<TouchItem>& touches = {}) {
    Engine::deltaTime = kFrame;
    Engine::time += kFrame;
    ++Engine::frame;
    TouchInput::touches = touches;
    if (updateAll)
      UpdateManager::Update();
    else
      core->Update();
    TouchInput::touches.clear();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Frames until nothing moves, nothing waits for removal and no delayed action is due;
  // false when that takes more than the limit.
  bool RunUntilSettled(int frameLimit = 640) {
    for (int i = 0; i < frameLimit; ++i) {
      Frame();
      if (Settled()) return true;
    }
    return false;
  }
  bool Settled() const {
    for (const auto& e : pool->entities)
      if (e->move.active || e->willBeDestroyed()) return false;
    auto delayed = Injector::Get<DelayedActionSystem>();
    return !delayed || !delayed->HasScheduledAction();
  }

  // A touch at a board point (cell (x, y) is at (x, y)).
  TouchItem TouchAt(engine::Vector2 boardPoint, engine::TouchPhase phase, int id = 0) const {
    TouchItem touch;
    const engine::Vector3 world = boardView->transform().TransformPoint({boardPoint.x, boardPoint.y, 0.f});
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    touch.position = {screen.x, screen.y};
    touch.phase = phase;
    touch.id = id;
    return touch;
  }
  void Tap(engine::Vector2 p) {
    Frame({TouchAt(p, engine::TouchPhase::Began)});
    Frame({TouchAt(p, engine::TouchPhase::Ended)});
  }
  // Two taps, the second `interval` seconds after the first (rounded to whole frames).
  void DoubleTap(engine::Vector2 p, float interval) {
    Tap(p);
    const int wait = static_cast<int>(std::lround(interval / kFrame)) - 2;
    Frames(wait > 0 ? wait : 0);
    Tap(p);
  }
  // Began at `from`, moved to `to`, ended there: three frames.
  void Drag(engine::Vector2 from, engine::Vector2 to) { Chain({from, to}); }
  // Began at the first point, moved through the others, ended at the last.
  void Chain(const std::vector<engine::Vector2>& points) {
    if (points.empty()) return;
    Frame({TouchAt(points.front(), engine::TouchPhase::Began)});
    for (std::size_t i = 1; i < points.size(); ++i) Frame({TouchAt(points[i], engine::TouchPhase::Moved)});
    Frame({TouchAt(points.back(), engine::TouchPhase::Ended)});
  }

  const std::shared_ptr<Entity>& Item(int x, int y) const { return grid->GetItem(x, y); }
  // The visible item rows, top first: the item's type initial and colour ("G1", "D2"),
  // ".." for an empty cell.
  std::vector<std::string> Items() const {
    std::vector<std::string> rows;
    for (int y = grid->size.y - 2; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < grid->size.x; ++x) {
        const auto& e = grid->GetItem(x, y);
        if (x) row += '|';
        row += !e ? std::string("..")
                  : std::string(1, e->type.empty() ? '?' : e->type[0]) + std::to_string(static_cast<int>(e->color));
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::shared_ptr<Core> core;
  std::shared_ptr<Events> events;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Round> round;
  FeatureProbe* probe = nullptr;
  RecordingSounds* sounds = nullptr;
  engine::LogCapture& log() { return world.log(); }
  engine::Ref<engine::Camera> camera;
  engine::Ref<BoardView> boardView;

 private:
  static std::vector<std::string> SplitRow(const std::string& row) {
    std::vector<std::string> cells(1);
    for (char c : row)
      if (c == '|')
        cells.emplace_back();
      else
        cells.back() += c;
    return cells;
  }
  void MakeBoardView() {
    auto cameraObject = engine::GameObject::Create("Board Camera");
    cameraObject->transform().localPosition = {3.f, 4.f, -10.f};
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.f;
    auto boardObject = engine::GameObject::Create("BoardView");
    boardObject->SetTag("Injectable");  // found by the board injector
    BoardView view;
    view.boardCamera = camera;
    boardView = boardObject->AddComponent<BoardView>(view);
  }
};
