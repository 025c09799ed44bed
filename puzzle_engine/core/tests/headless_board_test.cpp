/*
 * Loads the headless board scene into a test world, steps frames and checks that the board gets
 * ready, that its parts are bound and that a delayed action fires from the pipeline. The world
 * lives in an inner scope, so the checks after it see what its teardown left in the static
 * Injector and UpdateManager.
 */
#include "puzzle_engine/core/headless_board.h"

#include <gtest/gtest.h>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"

namespace {

TEST(HeadlessBoard, the_board_clock_drives_the_pipeline_of_a_started_board_in_its_scene) {
  engine::TempDataRoot dataRoot;  // the clock saves its recording here
  // The bindings and the update list are static, so leftovers of an earlier test must go before
  // the world is made.
  Injector::ResetForTests();
  UpdateManager::ClearUpdatables(true);
  {
    engine::TestWorld world;
    Engine::frame = 0;
    Engine::RegisterBlueprint();
    RegisterHeadlessBoardScene();
    ASSERT_TRUE(engine::SceneManager::LoadScene(kHeadlessBoardScene));
    world.StepFrames(2);
    auto board = engine::FindObjectOfType<HeadlessBoard>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->ready());
    EXPECT_TRUE(Injector::Get<Round>()->started);
    EXPECT_EQ(Injector::Get<Grid>()->size, IntVector2(7, 9));
    EXPECT_EQ(Injector::Get<Pool>()->Count(), 7);

    // A delayed action runs from the pipeline once board time reaches it.
    bool ran = false;
    // At 60 frames a second the 0.5 s would pass at frame 30, between the two checks.
    Injector::Get<DelayedActionSystem>()->After(0.5f, [&ran] { ran = true; });
    world.StepFrames(20);
    EXPECT_FALSE(ran);
    world.StepFrames(20);
    EXPECT_TRUE(ran);
    EXPECT_GE(Engine::frame, 40);
    EXPECT_EQ(world.log().Count(engine::LogType::Exception), 0u);
  }
  // The scene's end released the board.
  EXPECT_FALSE(Injector::Has<Core>());
  EXPECT_TRUE(UpdateManager::updatables().empty());
  Injector::ResetForTests();
}

}  // namespace
