/*
 * Checks the dispatch building blocks with three small features and a dispatcher that overrides a
 * handful of the game's events. The features append their names to one shared call log, and the
 * tests compare that log with the expected order. The injector has to know SampleEvents as the
 * binding for Events before the dispatcher is requested, which the fixture does for each test.
 * Static assertions cover the feature list and row rules, so a violation stops the build and not a
 * test run.
 */
#include "puzzle_engine/events/dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"

// No sample feature handles a boost event, so a class without members is enough.
class BoostType {};

// A small dispatcher of its own over the game's Events, as a library game writes one.
// Glimmer is the feature added last: its class, its line in SAMPLE_FEATURES and its
// place in Hit's row are all it took; PostInit and the swap check found it by its handlers.
namespace {

// The function-local static is built on first use and then lives for the whole program, so calls
// pile up across tests until someone clears them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace

// Its handlers are plain members, not overrides: the dispatcher matches them by name and
// arguments. Having no OnHit, it drops out of the handlers found for Hit.
class Sparkle : public Feature {
 public:
  bool answer = false;
  void OnPostInit() { Calls().push_back("sparkle"); }
  bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>&) {
    Calls().push_back("sparkle");
    return answer;
  }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>&, const std::shared_ptr<GemGroup>&, EntitySet&) {
    Calls().push_back("sparkle");
    return answer;
  }
};

class Echo : public Feature {
 public:
  bool answer = false;
  void OnHit(const std::shared_ptr<Entity>&, const std::shared_ptr<Match>&) { Calls().push_back("echo"); }
  bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>&) {
    Calls().push_back("echo");
    return answer;
  }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>&, const std::shared_ptr<GemGroup>&, EntitySet&) {
    Calls().push_back("echo");
    return answer;
  }
};

class Glimmer : public Feature {
 public:
  void OnPostInit() { Calls().push_back("glimmer"); }
  void OnHit(const std::shared_ptr<Entity>&, const std::shared_ptr<Match>&) { Calls().push_back("glimmer"); }
  bool OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>&) {
    Calls().push_back("glimmer");
    return false;
  }
};

// The order of these lines is the default calling order. The first argument is the class, the
// second the dispatcher's member that holds it, as in events->sparkle.
#define SAMPLE_FEATURES(X) \
  X(Sparkle, sparkle)      \
  X(Echo, echo)            \
  X(Glimmer, glimmer)

GAME_FEATURE_LIST(SampleFeatureList, SAMPLE_FEATURES)

class SampleEvents : public Dispatcher<Events, SampleFeatureList> {
 public:
  void PostInit() override { Notify<on::PostInit>(); }
  void Hit(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    // The explicit row replaces the list order, in which Echo would come before Glimmer.
    Notify<on::Hit, Row<Glimmer, Echo>>(subject, match);
  }
  bool ProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                            EntitySet& additionalGems) override {
    // Asks in list order and stops at the first true; the leading false is the result when nobody
    // takes the group.
    return Offer<on::ProcessGemGroupInput>(false, item, group, additionalGems);
  }
  bool CheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& entity) override {
    // Asks every handler even after one said true, and one true is enough for a true result. The
    // leading true is not mixed into the answers: when all three features decline, the result is
    // false.
    return OfferToAll<on::CheckForValidTriggerBySwapping>(true, entity);
  }
  // No feature of the list handles these: the neutral answers.
  bool CanBeDestroyed(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) override {
    return Answer<on::CanBeDestroyed>(true, subject, match);
  }
  Direction ComputeDirection(IntVector2 from, IntVector2 to) override {
    return Answer<on::ComputeDirection>(Direction::Left, from, to);
  }
};

GAME_TYPE_NAME(Sparkle, "Sparkle")
GAME_TYPE_NAME(Echo, "Echo")
GAME_TYPE_NAME(Glimmer, "Glimmer")
GAME_TYPE_NAME(SampleEvents, "SampleEvents")

// The list and row checks hold at compile time.
using SampleTypes = SampleEvents::FeatureTypes;
static_assert(std::is_same_v<SampleTypes, dispatch::Row<Sparkle, Echo, Glimmer>>);
// A row may leave features out and reorder the rest: here Echo is missing and Glimmer precedes
// Sparkle.
static_assert(dispatch::kRowFits<dispatch::Row<Glimmer, Sparkle>, SampleTypes>);
static_assert(!dispatch::kRowFits<dispatch::Row<Gem>, SampleTypes>, "a feature from another list");
static_assert(!dispatch::kRowFits<dispatch::Row<Echo, Echo>, SampleTypes>, "a feature twice in a row");
static_assert(!dispatch::kListDistinct<dispatch::Row<Echo, Sparkle, Echo>>, "a feature twice in a list");
// The found handlers keep list order, Echo then Glimmer, whatever row Hit itself passes to Notify.
static_assert(std::is_same_v<dispatch::HandlersOf<on::Hit, SampleTypes, const std::shared_ptr<Entity>&,
                                                  const std::shared_ptr<Match>&>::type,
                             dispatch::Row<Echo, Glimmer>>);

namespace {

struct SampleDispatcherTest : ::testing::Test {
  void SetUp() override {
    Injector::ResetForTests();
    SampleEvents::Register<SampleEvents>();
    Injector::Bind<Events, SampleEvents>();
    // The static cast is valid only because Events was bound to SampleEvents just before. The log
    // is cleared after this step so that a test starts from an empty one.
    events = std::static_pointer_cast<SampleEvents>(Injector::Get<Events>());
    Calls().clear();
  }
  void TearDown() override {
    // The fixture lets go of its dispatcher before the injector is reset.
    events.reset();
    Injector::ResetForTests();
  }
  std::string Joined() const {
    std::string out;
    for (const auto& call : Calls()) out += (out.empty() ? "" : " ") + call;
    return out;
  }
  std::shared_ptr<SampleEvents> events;
};

TEST_F(SampleDispatcherTest, the_injector_wires_the_list_beside_the_games_features) {
  ASSERT_NE(events, nullptr);
  EXPECT_NE(events->glimmer, nullptr);
  // This feature comes from the game's Events, not from the sample list, so both sets have been
  // wired into one object.
  EXPECT_NE(events->gemGroupHandler, nullptr);
  EXPECT_TRUE(Injector::EventsHas<Glimmer>());
  EXPECT_TRUE(Injector::EventsHas<Sparkle>());
  EXPECT_TRUE(Injector::EventsHas<Spawner>());
}

TEST_F(SampleDispatcherTest, rows_follow_the_list_unless_the_dispatcher_writes_its_own) {
  events->PostInit();
  // Echo has no OnPostInit and is skipped without an entry.
  EXPECT_EQ(Joined(), "sparkle glimmer");
  Calls().clear();
  events->Hit(nullptr, nullptr);
  EXPECT_EQ(Joined(), "glimmer echo");
}

TEST_F(SampleDispatcherTest, chain_events_stop_at_the_first_taker_and_call_all_events_ask_everyone) {
  EntitySet gems;
  EXPECT_FALSE(events->ProcessGemGroupInput(nullptr, nullptr, gems));
  // Both handlers decline, so the chain runs to its end; Glimmer does not handle this event.
  EXPECT_EQ(Joined(), "sparkle echo");

  Calls().clear();
  events->sparkle->answer = true;
  EXPECT_TRUE(events->ProcessGemGroupInput(nullptr, nullptr, gems));
  EXPECT_EQ(Joined(), "sparkle");

  Calls().clear();
  EXPECT_TRUE(events->CheckForValidTriggerBySwapping(nullptr));
  EXPECT_EQ(Joined(), "sparkle echo glimmer");

  Calls().clear();
  // With Sparkle declining again no true is left, yet the log still shows all three features.
  events->sparkle->answer = false;
  EXPECT_FALSE(events->CheckForValidTriggerBySwapping(nullptr));
  EXPECT_EQ(Joined(), "sparkle echo glimmer");
}

TEST_F(SampleDispatcherTest, events_nobody_handles_answer_the_neutral_value) {
  EXPECT_TRUE(events->CanBeDestroyed(nullptr, nullptr));
  EXPECT_EQ(events->ComputeDirection(IntVector2(0, 0), IntVector2(1, 0)), Direction::Left);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
