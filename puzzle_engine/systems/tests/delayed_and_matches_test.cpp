/*
 * Tests how delayed actions are run, how a list of matches is turned into hits, sounds and cascade
 * counts, and how arriving entities are collected. Board time stands still unless a test advances
 * it, so each test schedules work, steps the clock and then calls the system by hand. What
 * happened is read back from text logs: one filled by the actions themselves, one by the recording
 * dispatcher, and the sounds from a recorder bound in the injector. Comparing whole logs checks
 * order as well as content.
 */
#include "engine/runtime/log_capture.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/process_matches_system.h"
#include "puzzle_engine/systems/tests/systems_board.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the sound player and keeps the cascade number of each call in order, so a test can
// check both how often a sound was asked for and for which cascade.
class RecordingSounds : public Sounds {
 public:
  std::vector<std::int32_t> played;
  void PlayMatchSound(std::int32_t cascade) override { played.push_back(cascade); }
};

}  // namespace

GAME_TYPE_NAME(RecordingSounds, "RecordingSounds")

namespace {

class DelayedActionTest : public SystemsBoard {
 protected:
  void SetUp() override {
    // The base set-up must come first: it resets the injector, and a system fetched before that
    // would not belong to the board under test.
    SystemsBoard::SetUp();
    delayed = Injector::Get<DelayedActionSystem>();
  }
  std::shared_ptr<DelayedActionSystem> delayed;
  Log ran;
};

TEST_F(DelayedActionTest, actions_due_together_run_newest_first_and_a_throwing_one_does_not_stop_the_next) {
  engine::LogCapture log;
  auto gem = Place(Layer::Item, {0, 0});
  // The clock starts at 1, so the actions with a delay of 0.5 fall due at 1.5. The first pass runs
  // at 1.4 and must do nothing; the second runs at 1.5.
  delayed->After(0.5f, [this] { ran.push_back("global first"); });
  delayed->After(0.5f, [] { throw engine::InvalidOperationException("broken action"); });
  delayed->After(0.5f, [this] { ran.push_back("global third"); });
  gem->After(0.5f, [this](const std::shared_ptr<Entity>&) { ran.push_back("entity first"); });
  gem->After(0.5f, [this](const std::shared_ptr<Entity>&) { ran.push_back("entity second"); });
  delayed->After(2.f, [this] { ran.push_back("not yet"); });
  Advance(0.4f);
  delayed->Update();
  EXPECT_TRUE(ran.empty());
  Advance(0.1f);
  delayed->Update();
  // Entity actions run before global ones, newest first within each kind. The throwing action sits
  // between "global third" and "global first", so the last entry proves that the pass went on
  // after the exception, which was logged once.
  EXPECT_EQ(ran, (Log{"entity second", "entity first", "global third", "global first"}));
  ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
  EXPECT_NE(log.Messages(engine::LogType::Exception)[0].find("broken action"), std::string::npos);
  EXPECT_TRUE(delayed->HasScheduledAction());  // the one due later
  EXPECT_FALSE(delayed->AnyEntityHasDelayedAction());
}

TEST_F(DelayedActionTest, an_action_scheduled_by_an_action_runs_in_a_later_pass) {
  // A delay of 0 is due at once, yet the inner action is added while a pass is running and has to
  // wait for the next one. No time passes between the two updates, so only the pass boundary
  // separates them.
  delayed->After(0, [this] {
    ran.push_back("outer");
    delayed->After(0, [this] { ran.push_back("inner"); });
  });
  Advance();
  delayed->Update();
  EXPECT_EQ(ran, (Log{"outer"}));
  delayed->Update();
  EXPECT_EQ(ran, (Log{"outer", "inner"}));
  EXPECT_FALSE(delayed->HasScheduledAction());
}

TEST_F(DelayedActionTest, a_destroyed_entitys_pending_action_never_runs_and_a_global_one_still_does) {
  auto gem = Place(Layer::Item, {0, 0});
  auto other = Place(Layer::Item, {1, 0});
  gem->After(1.f, [this](const std::shared_ptr<Entity>& e) { ran.push_back("gem " + std::to_string(e->id)); });
  EXPECT_TRUE(delayed->HasScheduledAction());
  // A global action that outlives the entity it captured, and an entity action that
  // destroys its own entity before that entity's other due action.
  delayed->After(1.f, [this, gem] { ran.push_back("global sees " + gem->type); });
  other->After(1.f, [this](const std::shared_ptr<Entity>&) { ran.push_back("other second"); });
  // Scheduled last, so it runs first; destroying the entity here drops "other second", although
  // that action is due in the same pass.
  other->After(1.f, [this](const std::shared_ptr<Entity>& e) {
    ran.push_back("other destroys itself");
    pool->DestroyEntity(e);
  });
  // Destroying the entity discards its pending actions. The object itself lives on through the
  // local pointer and the global action's capture, so reading its type later is still valid.
  pool->DestroyEntity(gem);
  EXPECT_EQ(gem->delayedActions, nullptr);
  Advance(1.f);
  delayed->Update();
  EXPECT_EQ(ran, (Log{"other destroys itself", "global sees Gem"}));
  EXPECT_FALSE(delayed->HasScheduledAction());
}

class ProcessMatchesTest : public SystemsBoard {
 protected:
  void SetUp() override {
    SystemsBoard::SetUp();
    // Bind the recorder before anything asks for Sounds. The static cast on the next line relies
    // on this binding, and the system fetched afterwards then plays into the recorder that the
    // test reads.
    Injector::Bind<Sounds, RecordingSounds>();
    sounds = std::static_pointer_cast<RecordingSounds>(Injector::Get<Sounds>());
    system = Injector::Get<ProcessMatchesSystem>();
    tracking = Injector::Get<TrackingData>();
  }
  // Builds a match by hand and flags its pieces as matched, so that a test can see the flag being
  // cleared. The list must hold at least one piece, because the first becomes the active entity.
  std::shared_ptr<Match> MatchOf(Match::Type type, const std::vector<std::shared_ptr<Entity>>& pieces) {
    auto match = std::make_shared<Match>();
    match->type = type;
    for (const auto& p : pieces) {
      p->matched = true;
      match->AddEntity(p);
    }
    match->activeEntity = pieces.front();
    return match;
  }
  std::shared_ptr<RecordingSounds> sounds;
  std::shared_ptr<ProcessMatchesSystem> system;
  std::shared_ptr<TrackingData> tracking;
};

TEST_F(ProcessMatchesTest, a_match_hits_its_pieces_plays_the_cascade_sound_and_counts_the_cascade) {
  auto a = Place(Layer::Item, {0, 0}), b = Place(Layer::Item, {1, 0}), c = Place(Layer::Item, {2, 0});
  auto swapTrigger = Place(Layer::Item, {4, 4});
  round->cascade = 2;
  // The same swap trigger is listed before and after the real match, to show that a repeated entry
  // triggers its entity only once.
  system->ProcessMatches({MatchOf(Match::Type::TriggerBySwap, {swapTrigger}), MatchOf(Match::Type::Swap, {a, b, c}),
                          MatchOf(Match::Type::TriggerBySwap, {swapTrigger})});
  for (auto* e : {a.get(), b.get(), c.get()}) {
    EXPECT_EQ(e->hitpoints, 0);
    EXPECT_TRUE(e->willBeDestroyed());
    EXPECT_FALSE(e->matched);
  }
  EXPECT_FALSE(swapTrigger->matched);
  // The swap trigger is only announced, not hit: the recording dispatcher logs the trigger and
  // does nothing more.
  EXPECT_FALSE(swapTrigger->willBeDestroyed());
  EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "Trigger " + std::to_string(swapTrigger->id) + " Swap"),
            1);
  // Three matches went in, but only the ordinary swap match raises this event.
  EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "ProcessMatch"), 1);
  // The sound gets the cascade number from before the increase: 2 is played, then the round moves
  // on to 3, while the tracking total grows by one.
  EXPECT_EQ(sounds->played, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(round->cascade, 3);
  EXPECT_EQ(tracking->cascades, 1);
}

// Needs no board, so the system is built directly rather than taken from the injector. Adding the
// same entity twice leaves one entry, and the cleanup both ends its swap and empties the list.
TEST(ArrivingSystem, lists_each_entity_once_finds_no_matches_and_cleanup_ends_their_swaps) {
  ArrivingSystem arriving;
  auto e = std::make_shared<Entity>();
  e->swap.active = true;
  arriving.Add(e);
  arriving.Add(e);
  EXPECT_EQ(arriving.arrivingEntities.size(), 1u);
  EXPECT_TRUE(arriving.FindMatches().empty());
  arriving.CleanupArrivingEntities();
  EXPECT_FALSE(e->swap.active);
  EXPECT_FALSE(arriving.HasArrivingEntities());
}

}  // namespace
