/*
 * Checks how a dispatcher built from a feature list passes engine events on to the listed
 * features: the order of the calls, where a chain of answers ends, what comes back without a
 * handler, and which features get wired. The two local features write to one shared log, so a test
 * can read back who was asked and when. The first tests bind a game with Make and call its
 * dispatcher directly; the later ones start a level through the FeatureBoard harness and look at
 * the running board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/events/events.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/every_feature_game.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/matching/swapper.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {

// Lives as long as the test program, so entries from one test would show up in the next if SetUp
// did not empty it.
std::vector<std::string> calls;

// Two features with overlapping handlers; `answer` decides their chain answers.
class AlphaFeature : public Feature {
 public:
  bool answer = false;
  void OnTap(const std::shared_ptr<Entity>&) { calls.push_back("alpha tap"); }
  void OnTrigger(const std::shared_ptr<Entity>&, TriggerType, const std::shared_ptr<Match>&) {
    calls.push_back("alpha trigger");
  }
  // Returning true ends the chain here, so features listed later are not asked about the match.
  bool OnProcessMatch(const std::shared_ptr<Match>&) {
    calls.push_back("alpha match");
    return answer;
  }
  Direction OnComputeDirection(IntVector2, IntVector2) { return Direction::Left; }
};
class BetaFeature : public Feature {
 public:
  bool answer = true;
  void OnTap(const std::shared_ptr<Entity>&) { calls.push_back("beta tap"); }
  void OnTrigger(const std::shared_ptr<Entity>&, TriggerType, const std::shared_ptr<Match>&) {
    calls.push_back("beta trigger");
  }
  bool OnProcessMatch(const std::shared_ptr<Match>&) {
    calls.push_back("beta match");
    return answer;
  }
  // Only beta has this handler. Without it the answer would be false, as the bare game shows, so a
  // true result proves that beta was reached although alpha comes first in the list.
  bool OnCheckForValidSwap(const std::shared_ptr<Entity>&, const std::shared_ptr<Entity>&,
                           const std::shared_ptr<Entity>&) {
    return true;
  }
  // Differs from alpha's Left, so the result shows whose value the dispatcher returned.
  Direction OnComputeDirection(IntVector2, IntVector2) { return Direction::Right; }
};

}  // namespace

GAME_TYPE_NAME(AlphaFeature, "AlphaFeature")
GAME_TYPE_NAME(BetaFeature, "BetaFeature")

#define PAIR_GAME(X) X(FeatureProbe, probe) X(AlphaFeature, alpha) X(BetaFeature, beta)
GAME_FEATURE_LIST(PairGameFeatures, PAIR_GAME)
class PairGame : public LibraryEvents<PairGameFeatures> {};
GAME_TYPE_NAME(PairGame, "PairGame")

#define BARE_GAME(X) X(FeatureProbe, probe)
GAME_FEATURE_LIST(BareGameFeatures, BARE_GAME)
class BareGame : public LibraryEvents<BareGameFeatures> {};
GAME_TYPE_NAME(BareGame, "BareGame")

#define TAP_ONLY_GAME(X) X(FeatureProbe, probe) X(Gem, gem)
GAME_FEATURE_LIST(TapOnlyGameFeatures, TAP_ONLY_GAME)
class TapOnlyGame : public LibraryEvents<TapOnlyGameFeatures> {};
GAME_TYPE_NAME(TapOnlyGame, "TapOnlyGame")

class LibraryDispatcher : public FeatureBoard {
 protected:
  void SetUp() override {
    FeatureBoard::SetUp();
    calls.clear();
  }
  template <class Game>
  std::shared_ptr<Events> Make() {
    // Binding comes first because the Get below must resolve Events to this game. The template
    // keyword is needed since Game is a dependent type.
    Game::template BindAsEvents<Game>();
    return Injector::Get<Events>();
  }
};

TEST_F(LibraryDispatcher, calls_the_listed_handlers_in_list_order_and_chains_stop_at_the_first_true) {
  auto dispatcher = Make<PairGame>();
  ASSERT_TRUE(std::dynamic_pointer_cast<PairGame>(dispatcher));
  // These must be the same instances the dispatcher calls: the cases below steer the chain by
  // setting answer through them.
  auto alpha = Injector::Get<AlphaFeature>();
  auto beta = Injector::Get<BetaFeature>();

  dispatcher->Tap(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"alpha tap", "beta tap"}));

  struct Case {
    bool alpha, beta, answer;
    std::vector<std::string> asked;
  };
  // In the second case alpha answers true, so beta is missing from the log. In the third both are
  // asked and the result is false, whereas a game with no ProcessMatch handler answers true.
  for (const Case& c : {Case{false, true, true, {"alpha match", "beta match"}},
                        Case{true, false, true, {"alpha match"}},
                        Case{false, false, false, {"alpha match", "beta match"}}}) {
    calls.clear();
    alpha->answer = c.alpha;
    beta->answer = c.beta;
    EXPECT_EQ(dispatcher->ProcessMatch(nullptr), c.answer);
    EXPECT_EQ(calls, c.asked);
  }

  // Trigger calls every handler; a value answer is the first handler's.
  calls.clear();
  dispatcher->Trigger(nullptr, TriggerType::Tap, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"alpha trigger", "beta trigger"}));
  // Both features have a value to give; alpha is listed first, so its Left wins over beta's Right.
  EXPECT_EQ(dispatcher->ComputeDirection({0, 0}, {1, 0}), Direction::Left);
  EXPECT_TRUE(dispatcher->CheckForValidSwap(nullptr, nullptr, nullptr));
}

// The neutral value differs from event to event, so each is pinned on its own: true for
// ProcessMatch and OutOfMoves, for example, but false for CheckForValidSwap and LevelWon.
TEST_F(LibraryDispatcher, answers_the_neutral_values_without_handlers) {
  auto dispatcher = Make<BareGame>();
  EXPECT_TRUE(dispatcher->ProcessMatch(nullptr));
  EXPECT_TRUE(dispatcher->CheckForValidTriggerBySwapping(nullptr));
  EXPECT_TRUE(dispatcher->CanBeDestroyed(nullptr, nullptr));
  EXPECT_TRUE(dispatcher->OutOfMoves());
  EXPECT_TRUE(dispatcher->NeedsSmartAssignment(nullptr));
  EXPECT_FALSE(dispatcher->CheckForValidSwap(nullptr, nullptr, nullptr));
  EXPECT_FALSE(dispatcher->LevelWon());
  std::string text;
  EXPECT_FALSE(dispatcher->LevelEditorSerializeEntity(nullptr, text));
  EXPECT_EQ(dispatcher->ComputeDirection({0, 0}, {1, 0}), Direction::Down);
  EXPECT_EQ(dispatcher->ProcessArrivingEntities({}), nullptr);
  EXPECT_EQ(dispatcher->CreateGridAreas(), nullptr);
  EXPECT_EQ(dispatcher->InitAndStartLevel(), nullptr);
  EXPECT_TRUE(dispatcher->KeepsBoardRules());
}

TEST_F(LibraryDispatcher, wires_only_its_list_and_the_game_dispatcher_wires_no_library_feature) {
  Make<PairGame>();
  EXPECT_TRUE(Injector::EventsHas<AlphaFeature>());
  EXPECT_TRUE(Injector::EventsHas<FeatureProbe>());
  EXPECT_FALSE(Injector::EventsHas<Gem>());
  EXPECT_FALSE(Injector::EventsHas<BoostHandler>()) << "the round's features take no part";
  // The probe, alpha and beta: exactly the entries of PAIR_GAME.
  EXPECT_EQ(Injector::instance().wiredFeatures().Count(), 3u);

  // Replaces the pair game's wiring, so Events must be fetched again afterwards; the probe wired a
  // moment ago is gone by the last checks.
  PrepareHeadlessBoard();
  auto game = Injector::Get<Events>();
  EXPECT_FALSE(game->KeepsBoardRules());
  EXPECT_TRUE(Injector::EventsHas<Gem>());
  EXPECT_FALSE(Injector::EventsHas<Swapper>());
  EXPECT_FALSE(Injector::EventsHas<FeatureProbe>());
  EXPECT_EQ(Injector::instance().wiredFeatures().Count(), 45u);
}

// With no ProcessArrivingEntities handler, the arrival step announces every arrival.
TEST_F(LibraryDispatcher, a_game_without_the_swap_rule_gets_entity_arrived_for_each_arrival) {
  Start<TapOnlyGame>({"o1|o2", "o3|o4"});
  // Drops whatever was logged while the level started, so the counts below cover the two moves
  // alone.
  probe->Clear();
  Item(0, 0)->Move(IntVector2(0, 0), IntVector2(1, 0), 0.12f);
  Item(1, 1)->Move(IntVector2(1, 1), IntVector2(0, 1), 0.12f);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(probe->Count("EntityArrived"), 2u);
  // The piece that left (0,0) is reported at its target cell, not at its origin.
  EXPECT_EQ(probe->Count("EntityArrived Gem(1,0)"), 1u);
}

TEST_F(LibraryDispatcher, a_library_game_keeps_the_reshuffle_and_the_arrival_step_on) {
  keepReshuffle = true;
  Start<TapOnlyGame>({"o1|o2", "o3|o4"});
  // A game derived from LinkGameDispatcher would fail here, since its StartLevel switches this
  // system off.
  EXPECT_TRUE(Injector::Get<ReshuffleSystem>()->enabled);
  EXPECT_TRUE(Injector::Get<ArrivingSystem>()->enabled);
}

// The harness plays a level of the bundled list by its id, with the level's own moves.
TEST_F(LibraryDispatcher, the_harness_starts_a_bundled_level_by_its_id) {
  StartBundled<BareLibraryGame>("Spawner Column");
  EXPECT_EQ(round->availableMoves, 25);
  EXPECT_EQ(round->currentLevel->id, "Spawner Column");
  EXPECT_EQ(grid->size, IntVector2(6, 7));  // its own spawner row: none added
  // The top row, y = 6, holds the spawners; the 6 by 6 cells beneath it hold the gems checked
  // next.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(grid->GetField(IntVector2(x, 6))->type, "Spawner") << x;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      // An ASSERT ends the test at the first piece of another type, so the colour checks run on
      // gems alone.
      ASSERT_EQ(Item(x, y)->type, "Gem");
      EXPECT_TRUE(EntityColorExtensions::IsActualColor(Item(x, y)->color));  // from the level's own set
      EXPECT_NE(Item(x, y)->color, EntityColor::Purple);
    }
  // An unknown id must raise an error instead of quietly starting some other level.
  EXPECT_THROW(StartBundled<BareLibraryGame>("No Such Level"), engine::ArgumentException);
}
