/*
 * Watches the board pipeline from inside to check its order, its handling of exceptions and its
 * start and end. Subclasses of the real features add a word to a shared call list, and the fixture
 * binds them before it asks the injector for the core. Tests then drive single frames through the
 * update manager and compare the list with the expected sequence. Moving and removal note nothing
 * themselves, so Stage sets up a falling item and a doomed entity whose state other entries
 * reveal.
 */
#include "puzzle_engine/core/core.h"

#include <gtest/gtest.h>

#include "engine/runtime/log_capture.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"

namespace {

using Log = std::vector<std::string>;

// One list for the whole program, so SetUp has to empty it before each test.
Log& Calls() {
  static Log calls;
  return calls;
}

// Features that note the pipeline's events; the input step can be made to throw.
class NotingAgent : public IOSLikeQuillowmereAgent {
 public:
  void OnPreGameUpdate() override { Calls().push_back("pre"); }
};
class NotingTapper : public TapperGemGroupHandler {
 public:
  bool fail = false;
  void OnProcessInput() override {
    Calls().push_back("input");
    // Thrown after the note, so a failing frame still lists "input".
    if (fail) throw engine::InvalidOperationException("tap handler broke");
  }
};
class NotingTrickling : public TopTricklingSystem {
 public:
  std::shared_ptr<Entity> watched;  // its position tells whether moving ran before
  void OnTrickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) override {
    // The watched item starts at y = 4, so a smaller y here shows that the move step ran earlier
    // in the frame.
    Calls().push_back(watched && watched->position.y < 4.f ? "trickle after move" : "trickle");
    EXPECT_FALSE(preventMatches || setToFinalPosition || forceAssignColors);
  }
};
class NotingBoostHandler : public BoostHandler {
 public:
  void OnPostGameUpdate() override { Calls().push_back("post"); }
};
class NotingFlow : public QuillowmereFlow {
 public:
  void OnPostInit() override { Calls().push_back("PostInit"); }
};
class NotingSeeker : public GemGroupSeeker {
 public:
  // Notes the round's state as well, which shows that the round was started before this event was
  // raised.
  void OnEntitiesSettled() override { Calls().push_back(std::string("EntitiesSettled started=") +
                                                        (Injector::Get<Round>()->started ? "yes" : "no")); }
};

}  // namespace

GAME_TYPE_NAME(NotingAgent, "NotingAgent")
GAME_TYPE_NAME(NotingTapper, "NotingTapper")
GAME_TYPE_NAME(NotingTrickling, "NotingTrickling")
GAME_TYPE_NAME(NotingBoostHandler, "NotingBoostHandler")
GAME_TYPE_NAME(NotingFlow, "NotingFlow")
GAME_TYPE_NAME(NotingSeeker, "NotingSeeker")

namespace {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The update manager's lists are static and would carry entries over from one test to the
    // next.
    UpdateManager::ClearUpdatables(true);
    PrepareHeadlessBoard();
    Engine::time = 1.f;
    // Binding comes before the first Get, so the noting classes are the ones created.
    Injector::Bind<IOSLikeQuillowmereAgent, NotingAgent>();
    Injector::Bind<TapperGemGroupHandler, NotingTapper>();
    Injector::Bind<TopTricklingSystem, NotingTrickling>();
    Injector::Bind<BoostHandler, NotingBoostHandler>();
    Injector::Bind<QuillowmereFlow, NotingFlow>();
    Injector::Bind<GemGroupSeeker, NotingSeeker>();
    Calls().clear();
    core = Injector::Get<Core>();
    round = Injector::Get<Round>();
    pool = Injector::Get<Pool>();
    // The static cast is valid only because of the binding above; the injector hands out the base
    // type.
    tapper = std::static_pointer_cast<NotingTapper>(Injector::Get<TapperGemGroupHandler>());
    trickling = std::static_pointer_cast<NotingTrickling>(Injector::Get<TopTricklingSystem>());
  }
  void TearDown() override {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
  }
  void LoadLevel() {
    RunToEnd(core->InitLevel(LevelOf(7, 8), -1));
    // Drops the PostInit entry, so tests see only what their own frames cause.
    Calls().clear();
  }
  // One frame of board time through the update manager, as the clock runs it.
  void Frame(float seconds = 1.f / 60.f) {
    Engine::deltaTime = seconds;
    // Time moves on before the update, so the pipeline runs with the new frame's time.
    Engine::time += seconds;
    UpdateManager::Update();
  }
  // An item that falls from (0, 4) and an entity due for removal now; the delayed action
  // notes whether the removal pass ran before it.
  void Stage() {
    auto faller = pool->CreateEntity();
    faller->layer = Layer::Item;
    faller->type = "Gem";
    faller->position = engine::Vector2(0, 4);
    faller->move.target = IntVector2(0, 4);
    faller->Move(IntVector2(0, 0), 1.f);
    trickling->watched = faller;
    auto doomed = pool->CreateEntity();
    doomed->type = "Gem";
    doomed->Remove();
    // A weak pointer, because the action must not keep the entity alive itself. The local
    // reference ends with this function, so an expired pointer means the removal pass has let the
    // entity go.
    std::weak_ptr<Entity> weak = doomed;
    Injector::Get<DelayedActionSystem>()->After(0, [weak] {
      Calls().push_back(weak.expired() ? "delayed after removal" : "delayed");
    });
  }

  std::shared_ptr<Core> core;
  std::shared_ptr<Round> round;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<NotingTapper> tapper;
  std::shared_ptr<NotingTrickling> trickling;
};

// Two frames before the start leave the list empty, and the staged work waits. The first started
// frame does all of it; in the second the delayed action is gone, as it runs once, while the item
// is still below its starting height.
TEST_F(CoreTest, a_started_board_runs_the_pipeline_each_frame_in_the_fixed_order_and_not_before) {
  LoadLevel();
  round->started = false;  // the round flow starts it; here nobody does yet
  Stage();
  Frame();
  Frame();
  EXPECT_TRUE(Calls().empty());
  round->StartRound();
  Frame();
  EXPECT_EQ(Calls(), (Log{"pre", "input", "trickle after move", "delayed after removal", "post"}));
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (Log{"pre", "input", "trickle after move", "post"}));
}

// The throw comes in the input step, so moving, trickling, removal, the delayed action and the
// post event are all skipped. Nothing staged is lost: the next frame carries out the same work in
// full.
TEST_F(CoreTest, an_exception_in_the_pipeline_skips_the_rest_of_that_frame_only_and_is_logged) {
  LoadLevel();
  round->StartRound();
  engine::LogCapture log;
  Stage();
  tapper->fail = true;
  Frame();
  EXPECT_EQ(Calls(), (Log{"pre", "input"}));
  ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
  EXPECT_NE(log.Messages(engine::LogType::Exception)[0].find("tap handler broke"), std::string::npos);
  EXPECT_TRUE(trickling->watched->move.active);
  EXPECT_EQ(trickling->watched->position.y, 4.f);  // nothing moved
  tapper->fail = false;
  Calls().clear();
  Frame();
  EXPECT_EQ(Calls(), (Log{"pre", "input", "trickle after move", "delayed after removal", "post"}));
}

// The entry reads "delayed" without "after removal" because the removal pass belongs to the
// skipped part, so the doomed entity still exists when the action runs.
TEST_F(CoreTest, while_a_reshuffle_runs_only_the_events_and_the_delayed_actions_run) {
  LoadLevel();
  round->StartRound();
  Stage();
  Injector::Get<ReshuffleSystem>()->active = true;
  Frame();
  EXPECT_EQ(Calls(), (Log{"pre", "delayed", "post"}));
  EXPECT_EQ(trickling->watched->position.y, 4.f);
}

TEST_F(CoreTest, init_level_builds_the_board_raises_post_init_and_switches_reshuffle_and_arrival_matching_off) {
  auto reshuffle = Injector::Get<ReshuffleSystem>();
  auto arriving = Injector::Get<ArrivingSystem>();
  auto routine = core->InitLevel(LevelOf(7, 8), 20);
  // Calling InitLevel only hands back the routine; the switches change once it is run to its end.
  EXPECT_TRUE(reshuffle->enabled);
  RunToEnd(routine);
  EXPECT_EQ(Calls(), (Log{"PostInit"}));
  EXPECT_FALSE(reshuffle->enabled);
  EXPECT_FALSE(arriving->enabled);
  EXPECT_EQ(round->availableMoves, 20);
  // Eight visible rows and the hidden spawner row make 9. One spawner in each of the 7 columns
  // gives the 7 entities counted below.
  EXPECT_EQ(Injector::Get<Grid>()->size, IntVector2(7, 9));
  EXPECT_EQ(pool->Count(), 7);  // the hidden spawner row

  Calls().clear();
  Engine::epochTime = 1234.5;
  core->StartLevel();
  EXPECT_TRUE(round->started);
  // The start time comes from the epoch clock, not from the board time, which SetUp left at 1.
  EXPECT_EQ(round->startTime, 1234.5);
  EXPECT_EQ(Calls(), (Log{"EntitiesSettled started=yes"}));
}

TEST_F(CoreTest, the_core_is_updated_from_the_frame_after_it_was_made_until_the_injector_releases_it) {
  round->StartRound();
  // The core made in SetUp waits in the list of additions until the next update takes it in.
  auto updatables = UpdateManager::updatablesToAdd();
  EXPECT_NE(std::find(updatables.begin(), updatables.end(), static_cast<IUpdatable*>(core.get())), updatables.end());
  Frame();
  // No level is loaded and no item is watched, hence the plain "trickle".
  EXPECT_EQ(Calls(), (Log{"pre", "input", "trickle", "post"}));
  // The fixture's own reference must go first, or it would keep the core alive past ClearAll.
  core.reset();
  Injector::ClearAll();
  EXPECT_TRUE(UpdateManager::updatables().empty());
}

}  // namespace
