#pragma once
// A library game on the presented board (views, generated art, the board camera), for
// screenshots: the game's portrait (489x870) or landscape (1088x612) screen, touches
// through the input injector at board points, and Shot(name), which writes the frame to
// <GAME_FEATURE_SHOTS>/<name>.png when that variable names a folder.
//
//   PresentedLibraryBoard board(/*portrait=*/true);
//   ASSERT_TRUE(board.Start<MyGame>([](int w, int h) { return MyLevel(w, h); }));
//   board.input.TouchDown(board.ScreenOf({0, 0}));
//   board.Shot("my_feature_portrait");
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/features/art/library_blueprints.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"

class PresentedLibraryBoard {
 public:
  static constexpr float kFrame = 1.f / 64.f;

  explicit PresentedLibraryBoard(bool portrait, std::int32_t seed = 3) : input(world.stepper()) {
    Reset();
    engine::Random::Shared().InitState(seed);
    input.SetScreenSize(portrait ? 489 : 1088, portrait ? 870 : 612);
  }
  ~PresentedLibraryBoard() {
    engine::SceneManager::RegisterScene("LibraryBoardEmpty", [](engine::Scene) {});
    engine::SceneManager::LoadScene("LibraryBoardEmpty");
    world.StepFrames(2);
    Reset();
  }
  PresentedLibraryBoard(const PresentedLibraryBoard&) = delete;
  PresentedLibraryBoard& operator=(const PresentedLibraryBoard&) = delete;

  // Loads the board with the game GameEvents and the level, plays the round (reshuffle
  // off) and lets the gems land; false when the board never became ready.
  template <class GameEvents>
  bool Start(std::function<std::shared_ptr<Level>(std::int32_t, std::int32_t)> makeLevel, std::int32_t width = 7,
             std::int32_t height = 8) {
    Engine::RegisterBlueprint();
    PresentedBoardSetup setup;
    setup.bindFeatures = [] { GameEvents::template BindAsEvents<GameEvents>(); };
    setup.makeLevel = std::move(makeLevel);
    setup.afterStart = [] {
      Injector::Get<Round>()->playing = true;
      Injector::Get<ReshuffleSystem>()->enabled = false;
    };
    RegisterPresentedBoardScene(width, height, std::move(setup));
    LibraryBlueprints::Register(LibraryArt::Make());
    if (!engine::SceneManager::LoadScene(kPresentedBoardScene)) return false;
    const bool ready = world.StepUntil([] {
      auto board = engine::FindObjectOfType<PresentedBoard>();
      return board && board->ready();
    }, 120);
    if (!ready) return false;
    world.StepFrames(200);  // the gems' drop into the board
    boardView = engine::FindObjectOfType<BoardView>();
    return static_cast<bool>(boardView);
  }

  // The screen point over a board point (cell (x, y) is at (x, y)).
  engine::Vector2 ScreenOf(engine::Vector2 boardPoint) const {
    const engine::Vector3 at = boardView->transform().TransformPoint({boardPoint.x, boardPoint.y, 0.f});
    const engine::Vector3 screen = boardView->boardCamera->WorldToScreenPoint(at);
    return {screen.x, screen.y};
  }

  void Shot(const std::string& name) const {
    const char* folder = std::getenv("GAME_FEATURE_SHOTS");
    if (!folder || !*folder) return;
    engine::Renderer renderer;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) / (name + ".png"));
  }

  engine::TempDataRoot dataRoot;
  engine::TestWorld world{kFrame};
  engine::InputInjector input;
  engine::Ref<BoardView> boardView;

 private:
  static void Reset() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
};
