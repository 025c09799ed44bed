// The reshuffle's visible animation on a presented board, driven by real frames: the views
// gather in the middle of the board, the pieces are recoloured with new views, and those
// fly back to their cells.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/renderer.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/matching/find_matches.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"
#include "puzzle_engine/reshuffle/tests/swappable_gem.h"

namespace {

struct ReshuffleAnimationTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;  // 60 frames a second
  ReshuffleAnimationTest() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  ~ReshuffleAnimationTest() override {
    engine::SceneManager::LoadScene("Empty");
    world.StepFrames(2);
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }

  static std::vector<std::shared_ptr<Entity>> Gems() {
    std::vector<std::shared_ptr<Entity>> gems;
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->type == "Gem") gems.push_back(e);
    return gems;
  }
  static engine::Vector2 ViewAt(const Entity& e) {
    const auto p = e.view->transform().localPosition;
    return {p.x, p.y};
  }
};

TEST_F(ReshuffleAnimationTest, views_gather_in_the_middle_are_renewed_with_the_new_colours_and_fly_back) {
  Engine::frame = 0;
  Engine::RegisterBlueprint();
  PresentedBoardSetup setup;
  setup.bindFeatures = [] { Injector::Bind<Gem, SwappableGem>(); };
  RegisterPresentedBoardScene(7, 8, std::move(setup));
  ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
  ASSERT_TRUE(world.StepUntil([] {
    auto board = engine::FindObjectOfType<PresentedBoard>();
    return board && board->ready();
  }, 30));
  world.StepFrames(120);  // every gem has landed

  // The level's set-up switched the reshuffle off, as it does in every round of this game.
  auto reshuffle = Injector::Get<ReshuffleSystem>();
  ASSERT_FALSE(reshuffle->enabled);
  reshuffle->enabled = true;
  Injector::Get<Round>()->playing = true;  // the round's flow sets it; the bare board has none
  const auto gems = Gems();
  ASSERT_EQ(gems.size(), 56u);
  std::map<Entity*, engine::Ref<engine::GameObject>> oldViews;
  std::map<Entity*, EntityColor> oldColours;
  for (const auto& gem : gems) {
    ASSERT_TRUE(gem->swappable);
    oldViews[gem.get()] = gem->view->gameObjectRef();
    oldColours[gem.get()] = gem->color;
  }
  const engine::Vector2 centre(3.f, 4.f);  // the level's 7 x 8 halved, whole cells
  reshuffle->RequestReshuffle();
  world.StepFrames(1);
  ASSERT_TRUE(reshuffle->active) << "served in the next frame of the idle board";
  EXPECT_FALSE(reshuffle->reshuffleRequested);

  // First half: every view moves in a straight line from its cell to the centre.
  world.StepFrames(15);  // about a quarter second in
  for (const auto& gem : gems) {
    const engine::Vector2 at = ViewAt(*gem);
    const engine::Vector2 cell = gem->position;
    const float along = (at.x - cell.x) * (centre.y - cell.y) - (at.y - cell.y) * (centre.x - cell.x);
    EXPECT_NEAR(along, 0.f, 1e-3f) << "on the line from the cell to the centre";
    const float full = std::hypot(centre.x - cell.x, centre.y - cell.y);
    if (full > 0.f) {
      const float done = std::hypot(at.x - cell.x, at.y - cell.y) / full;
      EXPECT_GT(done, 0.35f);
      EXPECT_LT(done, 0.65f);
    }
  }
  EXPECT_EQ(Injector::Get<TrackingData>()->reshuffles, 0);
  // For people to look at: the views on their way in (build-test/puzzle_engine/reshuffle/).
  engine::Renderer renderer;
  renderer.Render();
  renderer.WritePng("reshuffle_gathering.png");

  // The middle: the pieces are recoloured, each with a new view that starts at the centre.
  ASSERT_TRUE(world.StepUntil([&] { return Injector::Get<TrackingData>()->reshuffles == 1; }, 30));
  world.StepFrames(1);
  int recoloured = 0;
  for (const auto& gem : gems) {
    ASSERT_TRUE(gem->view);
    EXPECT_EQ(gem->view->entity, gem);
    EXPECT_NE(gem->view->gameObjectRef(), oldViews[gem.get()]) << "the old views are destroyed";
    EXPECT_FALSE(oldViews[gem.get()]) << "and gone by the frame's end";
    auto sprite = gem->view->GetComponent<SpriteView>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->SpriteRenderer->sprite, sprite->GetSprite(gem->spriteIndex)) << "shows its new colour";
    const engine::Vector2 at = ViewAt(*gem);
    EXPECT_LT(std::hypot(at.x - centre.x, at.y - centre.y), std::hypot(gem->position.x - centre.x, gem->position.y - centre.y) * 0.2f + 1e-3f)
        << "near the centre at the start of the second half";
    EXPECT_GE(gem->color, EntityColor::Red);
    EXPECT_LE(gem->color, EntityColor::Purple) << "only the game's five colours";
    if (gem->color != oldColours[gem.get()]) ++recoloured;
  }
  EXPECT_GT(recoloured, 0);
  EXPECT_TRUE(reshuffle->active);

  // Second half: back on the cells, and the animation is over after a second in all.
  ASSERT_TRUE(world.StepUntil([&] { return !reshuffle->active; }, 40));
  for (const auto& gem : gems) {
    EXPECT_NEAR(ViewAt(*gem).x, gem->position.x, 1e-4f);
    EXPECT_NEAR(ViewAt(*gem).y, gem->position.y, 1e-4f);
  }
  EXPECT_TRUE(Injector::Get<FindMatches>()->HasPossibleMove(Injector::Get<Grid>()->items(), true));
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
}

}  // namespace
