/*
 * Tests the reshuffle on a board without views or real frames. The fixture fetches the systems
 * from the injector, fills a small board with gems of one colour and moves engine time by hand,
 * running the delayed actions after each move. Some tests call the recolouring directly to count
 * attempts; the others go through the request and its two delayed halves.
 */
#include "puzzle_engine/reshuffle/reshuffle_system.h"

#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/reshuffle/tests/swappable_gem.h"
#include "puzzle_engine/systems/delayed_action_system.h"

namespace {

class ReshuffleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadlessBoard();
    // Bound before Board first asks for a Gem, so the pieces it sets up are swappable; otherwise
    // they would not take part in a reshuffle.
    Injector::Bind<Gem, SwappableGem>();
    // A fixed seed makes the random draws the same on each run.
    engine::Random::Shared().InitState(5);
    Engine::time = 1.f;
    reshuffle = Injector::Get<ReshuffleSystem>();
    delayed = Injector::Get<DelayedActionSystem>();
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
    round = Injector::Get<Round>();
    tracking = Injector::Get<TrackingData>();
    level = std::make_shared<Level>();
    // The round shares this Level object, so the size that Board sets later is the one the
    // reshuffle reads for its centre.
    round->currentLevel = level;
    round->playing = true;
  }
  void TearDown() override { Injector::ResetForTests(); }

  // A board of width x height swappable gems of colour 1, in a level whose only colour is 1.
  void Board(std::int32_t width, std::int32_t height) {
    level->width = width;
    level->height = height;
    level->spawningSets = {std::make_shared<SpawningSet>(0, std::vector<SpawningSet::Entry>{
                                                                SpawningSet::Entry{"o", "1", 0, "", 1, 0, -1}})};
    level->Init();
    for (std::int32_t x = 0; x < width; ++x)
      for (std::int32_t y = 0; y < height; ++y) {
        auto e = pool->CreateEntity();
        e->layer = Layer::Item;
        // Target and position name the same cell, so the piece starts at rest.
        e->move.target = IntVector2(x, y);
        e->position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
        e->definition = "o";
        e->configuration = "1";
        Injector::Get<Gem>()->OnInitItem(e);
      }
    grid->Initialize({width, height});
  }
  void Pass(float seconds) {
    // Time has to move before the update, so that actions falling due within the given seconds run
    // in this call.
    Engine::time += seconds;
    delayed->Update();
  }

  std::shared_ptr<ReshuffleSystem> reshuffle;
  std::shared_ptr<DelayedActionSystem> delayed;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Round> round;
  std::shared_ptr<TrackingData> tracking;
  std::shared_ptr<Level> level;
};

TEST_F(ReshuffleTest, a_board_whose_first_recolouring_has_a_move_takes_one_attempt) {
  Board(3, 3);
  reshuffle->DoReshuffle();
  // Nine pieces listed once each mean a single attempt; a second one would have made it 18.
  EXPECT_EQ(reshuffle->entitiesThatNeedViews.size(), 9u);
  EXPECT_EQ(tracking->reshuffles, 1);
  for (const auto& e : pool->entities) {
    EXPECT_EQ(e->type, "Gem");
    EXPECT_EQ(e->color, EntityColor::Red);
    EXPECT_FALSE(e->needsSmartAssignment);
  }
}

TEST_F(ReshuffleTest, a_board_that_no_colouring_gives_a_move_takes_ten_attempts_and_counts_one_reshuffle) {
  Board(2, 1);  // two pieces never make a line of three
  reshuffle->DoReshuffle();
  // The list is emptied once per call and not between attempts, so 2 pieces times 10 attempts
  // leave 20 entries.
  EXPECT_EQ(reshuffle->entitiesThatNeedViews.size(), 20u);  // each piece once per attempt
  EXPECT_EQ(tracking->reshuffles, 1);
  EXPECT_EQ(pool->entities[0]->type, "Gem");  // the last attempt's colours stay
}

TEST_F(ReshuffleTest, pieces_that_do_not_take_part_keep_their_colour_and_type) {
  Board(3, 1);
  // Each of the three pieces fails a different condition of TakesPart. Their colours differ from
  // Red, the only colour this level can assign, so a recolouring by mistake would show.
  auto fixed = pool->entities[0];
  fixed->swappable = false;
  fixed->color = EntityColor::Blue;
  auto kept = pool->entities[1];
  kept->canBeReshuffled = false;
  kept->color = EntityColor::Yellow;
  auto leaving = pool->entities[2];
  leaving->Remove(5.f);  // cannot match while scheduled
  leaving->color = EntityColor::Purple;
  reshuffle->DoReshuffle();
  EXPECT_TRUE(reshuffle->entitiesThatNeedViews.empty());
  EXPECT_EQ(fixed->color, EntityColor::Blue);
  EXPECT_EQ(kept->color, EntityColor::Yellow);
  EXPECT_EQ(leaving->color, EntityColor::Purple);
  for (const auto& e : {fixed, kept, leaving}) EXPECT_EQ(e->type, "Gem");
}

TEST_F(ReshuffleTest, a_request_is_served_only_when_enabled_idle_and_playing_and_the_animation_takes_a_second) {
  Board(3, 3);
  reshuffle->RequestReshuffle();

  // Each block below breaks one condition, checks that nothing starts, and restores it, so that a
  // refusal can be put down to that condition alone.
  reshuffle->enabled = false;
  reshuffle->ReshuffleIfNeccessary();
  EXPECT_FALSE(reshuffle->active);
  reshuffle->enabled = true;

  round->playing = false;
  reshuffle->ReshuffleIfNeccessary();
  EXPECT_FALSE(reshuffle->active);
  round->playing = true;

  // One moving piece out of nine is enough to hold the request back.
  pool->entities[4]->move.active = true;
  reshuffle->ReshuffleIfNeccessary();
  EXPECT_FALSE(reshuffle->active);
  pool->entities[4]->move.active = false;

  // The action does nothing itself; its being scheduled is what blocks the reshuffle, until Pass
  // lets it run.
  delayed->After(0.2f, [] {});
  reshuffle->ReshuffleIfNeccessary();
  EXPECT_FALSE(reshuffle->active);
  Pass(0.2f);
  EXPECT_TRUE(reshuffle->reshuffleRequested);  // still pending, never lost

  reshuffle->ReshuffleIfNeccessary();
  EXPECT_TRUE(reshuffle->active);
  EXPECT_FALSE(reshuffle->reshuffleRequested);
  EXPECT_EQ(tracking->reshuffles, 0);  // the recolouring waits for the first half
  // The first half ends here: the pieces are recoloured, the list of pieces waiting for views is
  // used up, and the second half is scheduled, which keeps active true.
  Pass(0.5f);
  EXPECT_EQ(tracking->reshuffles, 1);
  EXPECT_TRUE(reshuffle->entitiesThatNeedViews.empty());
  EXPECT_TRUE(reshuffle->active);
  Pass(0.5f);
  EXPECT_FALSE(reshuffle->active);
  EXPECT_FALSE(delayed->HasScheduledAction());
}

TEST_F(ReshuffleTest, with_the_reshuffle_disabled_a_request_stays_pending_and_is_never_served) {
  Board(3, 3);
  reshuffle->enabled = false;
  reshuffle->RequestReshuffle();
  // A hundred rounds of 0.1 s cover 10 s of engine time, ten times the length of the whole
  // animation.
  for (int i = 0; i < 100; ++i) {
    reshuffle->ReshuffleIfNeccessary();
    Pass(0.1f);
  }
  EXPECT_TRUE(reshuffle->reshuffleRequested);
  EXPECT_FALSE(reshuffle->active);
  EXPECT_EQ(tracking->reshuffles, 0);
  // Reset drops the pending request, which being disabled does not do.
  reshuffle->Reset();
  EXPECT_FALSE(reshuffle->reshuffleRequested);
}

TEST_F(ReshuffleTest, a_released_reshuffle_leaves_its_pending_halves_nothing_to_do) {
  Board(3, 3);
  reshuffle->DoReshuffleWithAnimation();
  auto keepDelayed = delayed;
  auto keepPool = Injector::Get<Pool>();
  std::weak_ptr<ReshuffleSystem> weak = reshuffle;
  // Both the fixture and the injector own the system, so both have to let go. That the weak
  // pointer then expires shows that the scheduled action does not keep it alive.
  reshuffle.reset();
  Injector::Remove<ReshuffleSystem>();
  EXPECT_TRUE(weak.expired());
  // The first half finds its owner gone and returns before scheduling the second, so no action is
  // left over.
  Pass(0.5f);
  Pass(0.5f);
  EXPECT_FALSE(keepDelayed->HasScheduledAction());
}

}  // namespace
