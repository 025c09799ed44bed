// The chain rule on the presented board: a chain mid-drag with its link indicators, in
// portrait and landscape. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (chain_mid_drag_portrait.png, chain_mid_drag_landscape.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/art/library_blueprints.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/input/linker.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"

#define SHOT_GAME(X) X(Gem, gem) X(Spawner, spawner) X(ResourcesLoader, resourcesLoader) X(Linker, linker)
GAME_FEATURE_LIST(ShotGameFeatures, SHOT_GAME)
class ShotGame : public LibraryEvents<ShotGameFeatures> {};
GAME_TYPE_NAME(ShotGame, "ShotGame")

namespace {

constexpr float kFrame = 1.f / 64.f;

// Colour 1 only on the diagonal from the bottom left, (0,0) to (3,3), for the chain.
std::shared_ptr<Level> ShotLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> rows;
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const int colour = x == y && x < 4 ? 1 : (x * 2 + y * 3) % 4 + 2;
      row += (x ? "|o" : "o") + std::to_string(colour);
    }
    rows.push_back(row);
  }
  level->items = rows;
  return level;
}

class ChainShot : public ::testing::TestWithParam<bool> {};

TEST_P(ChainShot, a_chain_mid_drag_shows_its_links) {
  const bool portrait = GetParam();
  engine::TempDataRoot dataRoot;
  engine::TestWorld world{kFrame};
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
  engine::Random::Shared().InitState(3);
  engine::InputInjector input(world.stepper());
  input.SetScreenSize(portrait ? 489 : 1088, portrait ? 870 : 612);
  Engine::RegisterBlueprint();
  PresentedBoardSetup setup;
  setup.bindFeatures = [] { ShotGame::BindAsEvents<ShotGame>(); };
  setup.makeLevel = [](std::int32_t w, std::int32_t h) { return ShotLevel(w, h); };
  setup.afterStart = [] {
    Injector::Get<Round>()->playing = true;
    Injector::Get<ReshuffleSystem>()->enabled = false;
  };
  RegisterPresentedBoardScene(7, 8, std::move(setup));
  LibraryBlueprints::Register(LibraryArt::Make());
  ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
  ASSERT_TRUE(world.StepUntil([] {
    auto board = engine::FindObjectOfType<PresentedBoard>();
    return board && board->ready();
  }, 120));
  world.StepFrames(200);  // the gems' drop into the board

  auto boardView = engine::FindObjectOfType<BoardView>();
  ASSERT_TRUE(boardView);
  const auto screenOf = [&](float x, float y) {
    const engine::Vector3 world3 = boardView->transform().TransformPoint({x, y, 0.f});
    const engine::Vector3 screen = boardView->boardCamera->WorldToScreenPoint(world3);
    return engine::Vector2(screen.x, screen.y);
  };
  auto linker = Injector::Get<Linker>();
  input.TouchDown(screenOf(0, 0));
  for (int i = 1; i < 4; ++i) {
    input.TouchMove(screenOf(i - 0.5f, i - 0.5f));
    input.TouchMove(screenOf(static_cast<float>(i), static_cast<float>(i)));
  }
  world.StepFrames(2);
  ASSERT_EQ(linker->chain.size(), 4u);
  ASSERT_TRUE(linker->indicatorView);
  ASSERT_EQ(linker->indicatorView->indicators.size(), 3u);
  EXPECT_TRUE(linker->indicatorView->indicatorBlueprint) << "the generated indicator";
  for (const auto& indicator : linker->indicatorView->indicators)
    EXPECT_NEAR(indicator->transform().localRotation.eulerAngles().z, 45.f, 1e-3);

  if (const char* folder = std::getenv("GAME_FEATURE_SHOTS"); folder && *folder) {
    engine::Renderer renderer;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(folder) /
                      (std::string("chain_mid_drag_") + (portrait ? "portrait" : "landscape") + ".png"));
  }
  input.TouchUp();
  world.StepFrames(2);
  EXPECT_TRUE(linker->chain.empty());

  engine::SceneManager::RegisterScene("ShotEmpty", [](engine::Scene) {});
  engine::SceneManager::LoadScene("ShotEmpty");
  world.StepFrames(2);
  Injector::ResetForTests();
  AssetLoader::ResetForTests();
  BlueprintLoader::ResetForTests();
  UpdateManager::ClearUpdatables(true);
}

INSTANTIATE_TEST_SUITE_P(Orientations, ChainShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
