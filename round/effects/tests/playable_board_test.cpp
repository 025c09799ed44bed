/*
 * Plays the real board scene from end to end. Each test loads the scene, lets the first gems fall,
 * takes the first group the gem system knows and clicks one of its gems through the camera. One
 * test then follows the removal, the pooled explosions and the refill, the other the bounce of the
 * landing gems. The injector and the loaders are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "round/effects/playable_board_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <filesystem>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/input/input_injector.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/effects/gem_destroy_effect_system_feature.h"
#include "round/gems/gem_system.h"
#include "round/statistics/ingame_statistics_tracker_feature.h"

namespace {

struct PlayableBoard : ::testing::Test {
  // Built before the constructor body and destroyed after the destructor body, so it spans all the
  // resets.
  engine::TempDataRoot dataRoot;
  PlayableBoard() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  ~PlayableBoard() override {
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  // True while at least one entity in the pool has an active move; the tests wait for this to turn
  // false.
  static bool Moving() {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active) return true;
    return false;
  }
  // The playable board loaded and ready (its gems still falling in).
  static void Load(engine::TestWorld& world) {
    // The frame count is static and would otherwise carry over from the test before.
    Engine::frame = 0;
    Engine::RegisterBlueprint();
    RegisterPlayableBoardScene();
    ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
    // A loaded scene is not yet a ready board, so frames run until the board says it is ready.
    ASSERT_TRUE(world.StepUntil([] {
      auto board = engine::FindObjectOfType<PresentedBoard>();
      return board && board->ready();
    }, 30));
  }
};

TEST_F(PlayableBoard, a_click_on_a_group_removes_it_with_explosions_and_new_gems_fall_in) {
  engine::TestWorld world;
  engine::InputInjector input(world.stepper());
  ASSERT_NO_FATAL_FAILURE(Load(world));
  world.StepFrames(150);  // the gems' first fall

  auto gems = Injector::Get<GemSystem>();
  ASSERT_FALSE(gems->GemGroups.Empty());
  // A copy of the shared pointer, so the group can still be asked for its size after the click has
  // taken it off the board.
  const auto group = gems->GemGroups.entries().front().second;
  const auto& tapped = group->Items.front();
  auto board = engine::FindObjectOfType<BoardView>();
  // From board space to world space to screen pixels, so that the click lands on the gem wherever
  // the board and camera stand.
  const engine::Vector3 world3 = board->transform().TransformPoint({tapped->position.x, tapped->position.y, 0.f});
  const engine::Vector3 screen = board->boardCamera->WorldToScreenPoint(world3);
  input.Click({screen.x, screen.y});
  world.StepFrames(3);

  const auto& statistics =
      *static_cast<IngameStatisticsTrackerFeature&>(*Injector::Get<IngameStatisticsTracker>()).Model();
  EXPECT_EQ(statistics.TotalGemsRemoved(), group->Size());
  auto& effects = static_cast<GemDestroyEffectSystemFeature&>(*Injector::Get<GemDestroyEffectSystem>());
  ASSERT_NE(effects.PoolOf(GemDestroyEffectType::Default), nullptr);
  // One explosion copy for each removed gem.
  EXPECT_EQ(effects.PoolOf(GemDestroyEffectType::Default)->copies().size(), static_cast<std::size_t>(group->Size()));
  engine::Renderer renderer;
  renderer.Render();
  const char* out = std::getenv("GAME_BOARD_SHOT");
  renderer.WritePng(out && *out ? std::filesystem::path(out) : std::filesystem::path("playable_board_refill.png"));

  // The explosions end and go back to their pool; the board fills again.
  ASSERT_TRUE(world.StepUntil([] { return !Moving(); }, 300));
  world.StepFrames(30);
  int active = 0;
  // The copies stay in the pool's list after use, so the active ones are counted rather than the
  // list's size.
  for (const auto& copy : effects.PoolOf(GemDestroyEffectType::Default)->copies()) active += copy->activeSelf();
  EXPECT_EQ(active, 0);
  int items = 0;
  auto grid = Injector::Get<Grid>();
  for (int x = 0; x < grid->size.x; ++x)
    for (int y = 0; y < grid->size.y - 1; ++y) items += grid->GetItem(x, y) != nullptr;
  EXPECT_EQ(items, grid->size.x * (grid->size.y - 1));
  // Exceptions found in the log fail the test here, with their message.
  for (const auto& e : world.log().Entries())
    if (e.type == engine::LogType::Exception) ADD_FAILURE() << e.message;
}

// The refill plays "bounce" on every gem that falls into place: a squash and stretch of its
// view that ends at rest. With GAME_BOUNCE_FRAMES naming a folder, each frame of the refill
// is written there as a PNG for people to look at.
TEST_F(PlayableBoard, gems_falling_into_place_bounce_and_come_to_rest) {
  engine::TestWorld world;
  engine::InputInjector input(world.stepper());
  ASSERT_NO_FATAL_FAILURE(Load(world));
  world.StepFrames(150);

  auto gems = Injector::Get<GemSystem>();
  ASSERT_FALSE(gems->GemGroups.Empty());
  const auto group = gems->GemGroups.entries().front().second;
  auto board = engine::FindObjectOfType<BoardView>();
  const auto& tapped = group->Items.front();
  const engine::Vector3 at = board->transform().TransformPoint({tapped->position.x, tapped->position.y, 0.f});
  const engine::Vector3 screen = board->boardCamera->WorldToScreenPoint(at);
  input.Click({screen.x, screen.y});

  const char* folder = std::getenv("GAME_BOUNCE_FRAMES");
  engine::Renderer renderer;
  // The largest x scale seen so far for each gem, keyed by its entity. The peak of a bounce lasts
  // only a few frames, so every frame is sampled.
  std::map<const Entity*, float> widest;
  for (int frame = 0; frame < 120; ++frame) {
    world.StepFrames(1);
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->type == "Gem" && e->view) {
        // A gem seen for the first time starts at 0, so its first scale replaces it.
        float& w = widest[e.get()];
        w = std::max(w, e->view->transform().localScale.x);
      }
    if (folder && *folder) {
      renderer.Render();
      // Pads the number to three digits so that the files sort in frame order: 1000 + 7 gives
      // "1007", cut to "007".
      renderer.WritePng(std::filesystem::path(folder) / ("bounce_" + std::to_string(1000 + frame).substr(1) + ".png"));
    }
  }
  int bounced = 0;
  // A gem at rest has scale 1, so a peak above 1.1 counts as a bounce.
  for (const auto& [gem, w] : widest) bounced += w > 1.1f;
  EXPECT_GE(bounced, group->Size()) << "at least the new gems landed with a bounce";
  ASSERT_TRUE(world.StepUntil([] { return !Moving(); }, 300));
  // A bounce can outlast the move that brought the gem down, so it gets 30 more frames to end.
  world.StepFrames(30);
  for (const auto& e : Injector::Get<Pool>()->entities)
    if (e->type == "Gem" && e->view) {
      EXPECT_EQ(e->view->transform().localScale, (engine::Vector3{1.f, 1.f, 1.f})) << "at rest";
    }
  for (const auto& e : world.log().Entries())
    if (e.type == engine::LogType::Exception) ADD_FAILURE() << e.message;
}

}  // namespace
