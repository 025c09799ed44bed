/*
 * Loads the presented board scene in a test world and walks it through its life in one test:
 * loading, layout, the gems' landing, the reuse of a released gem view, and a credited gem's
 * flight. The steps build on each other, as later ones use the gems and the board view found
 * earlier. The injector and both loaders are process-wide, so the fixture resets them around the
 * test.
 */
#include "puzzle_engine/board_scene/presented_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/views/view_factory.h"
#include "puzzle_engine/presentation/fly_up_view.h"
#include "puzzle_engine/systems/hit_entity.h"

namespace {

// The constructor resets again what the destructor resets, because a test run earlier in the same
// process may have left bindings or updatables behind.
struct PresentedBoardTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  PresentedBoardTest() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  ~PresentedBoardTest() override {
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
};

TEST_F(PresentedBoardTest, after_loading_every_entity_has_its_view_and_the_board_fits_its_rectangle) {
  // The world is local to the body, so it is gone before the fixture's destructor resets the
  // injector and the loaders.
  engine::TestWorld world;
  Engine::frame = 0;
  Engine::RegisterBlueprint();
  RegisterPresentedBoardScene();
  ASSERT_TRUE(engine::SceneManager::LoadScene(kPresentedBoardScene));
  ASSERT_TRUE(world.StepUntil([] {
    auto board = engine::FindObjectOfType<PresentedBoard>();
    return board && board->ready();
  }, 30));

  // The views' proxies were loaded together before any view existed: none loaded late.
  EXPECT_EQ(world.log().Count(engine::LogType::Warning), 0u);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
  EXPECT_TRUE(AssetLoader::Has<EntityView>("Entities/Spawner", ".blueprint"));

  auto pool = Injector::Get<Pool>();
  int gems = 0, spawners = 0;
  std::set<int> colours;
  for (const auto& e : pool->entities) {
    ASSERT_TRUE(e->view) << e->type << " at " << e->position.x << "," << e->position.y;
    EXPECT_EQ(e->view->entity, e);
    if (e->type == "Gem") {
      ++gems;
      EXPECT_NE(e->view->pool, nullptr) << "gems come from the pool";
      auto sprite = e->view->GetComponent<SpriteView>();
      ASSERT_TRUE(sprite);
      EXPECT_EQ(sprite->SpriteRenderer->sprite, sprite->GetSprite(e->spriteIndex));
      colours.insert(static_cast<int>(e->color));
    } else if (e->type == "Spawner") {
      ++spawners;
      EXPECT_EQ(e->view->pool, nullptr) << "others from their blueprint";
    }
  }
  // One gem for each visible cell: 7 * 8 = 56. The 7 spawners equal the board's width.
  EXPECT_EQ(gems, 56);
  EXPECT_EQ(spawners, 7);
  EXPECT_EQ(colours.size(), 5u);

  // 7 by 8 visible cells in a 6.9 by 9.6 rectangle centred at (0, -0.4): the width rules.
  auto board = engine::FindObjectOfType<BoardView>();
  ASSERT_TRUE(board);
  // The width allows 6.9 / 7 = 0.9857 per cell and the height 9.6 / 8 = 1.2; the smaller scale is
  // used so that both fit.
  const float s = 6.9f / 7.f;
  EXPECT_NEAR(board->transform().localScale.x, s, 1e-5f);
  // The board's origin is the centre of cell (0, 0). Seven columns have their middle at index 3
  // and eight rows at 3.5, so the origin lies at x = -2.957 and y = -0.4 - 3.45 = -3.85.
  EXPECT_NEAR(board->transform().position().x, -s * 3.f, 1e-4f);
  EXPECT_NEAR(board->transform().position().y, -0.4f - s * 3.5f, 1e-4f);

  // The gems fall in and land on their cells.
  world.StepFrames(120);
  for (const auto& e : pool->entities)
    if (e->type == "Gem") {
      EXPECT_NEAR(e->view->transform().localPosition.x, e->position.x, 1e-4f);
      EXPECT_NEAR(e->view->transform().localPosition.y, e->position.y, 1e-4f);
    }

  // A released gem view goes back to the pool and is handed to the next gem.
  std::shared_ptr<Entity> first, second;
  // The first gem found stays in first; second is overwritten by each later gem and ends as the
  // last one.
  for (const auto& e : pool->entities)
    if (e->type == "Gem") (first ? second : first) = e;
  ASSERT_TRUE(first && second);
  // Taken before DestroyView, which clears first->view; the object is needed later to show that
  // the same one is handed out again.
  const auto released = first->view->gameObjectRef();
  first->view->DestroyView();
  EXPECT_FALSE(first->view);
  EXPECT_FALSE(released->activeSelf());
  auto factory = Injector::Get<ViewFactory>();
  factory->Create(first);
  ASSERT_TRUE(first->view);
  EXPECT_EQ(first->view->gameObjectRef(), released);
  EXPECT_TRUE(released->activeSelf());


  // A credited gem flies up from its cell; the shown amount follows when it arrives.
  auto objective = std::make_shared<Objective>();
  objective->type = "Gem";
  objective->color = EntityColor::Random;
  objective->targetAmount = 10;
  // This objective becomes the round's only one, so the credit below can go nowhere else.
  Injector::Get<Round>()->objectiveProgress = {objective};
  Injector::Get<HitEntity>()->FulfillObjectiveIfNecessary(second, 1);
  EXPECT_EQ(objective->currentAmount, 1);
  auto fly = engine::FindObjectOfType<FlyUpView>();
  ASSERT_TRUE(fly);
  EXPECT_EQ(fly->gameObject().parent(), &board->gameObject());
  EXPECT_EQ(fly->spriteRenderer->sprite, second->view->GetComponent<SpriteView>()->SpriteRenderer->sprite);
  // The real amount rose at once; only the shown amount waits for the flight, so frames must pass
  // before it is checked.
  world.StepFrames(50);
  EXPECT_EQ(objective->currentAmountVisual, 1);
  EXPECT_FALSE(engine::FindObjectOfType<FlyUpView>()) << "gone once it arrived";
  EXPECT_EQ(world.log().Count(engine::LogType::Warning), 0u) << "the fly-up was preloaded";

  // Leaves the scene while the world still exists, and gives it two frames to do so.
  engine::SceneManager::LoadScene("Empty");
  world.StepFrames(2);
}

}  // namespace
