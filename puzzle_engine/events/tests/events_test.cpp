/*
 * Pins down which features the game's dispatcher calls for each event, in what order, and what it
 * answers. Most tests use the fixture, whose features are recording doubles that write their names
 * to CallLog; setting a double's answer steers where a chain stops. The failure and wiring tests
 * build their own setup because they need another binding, the default features or a dispatcher
 * without any. The injector's state is shared between tests, so setups reset it before binding and
 * again after dropping the dispatcher. The last test checks the console logger directly against
 * captured log entries.
 */
#include "puzzle_engine/events/events.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "engine/core/coroutine.h"
#include "engine/runtime/log_capture.h"
#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/events/tests/recording_features.h"
#include "puzzle_engine/kernel/injector.h"

// The round layer defines the boost identity; the dispatcher only passes it on.
class BoostType {};

namespace {

// The separator is written before each entry but the first, so an empty log gives an empty string
// and there is no trailing blank to upset the comparisons.
std::string Joined(const std::vector<std::string>& calls) {
  std::ostringstream out;
  for (std::size_t i = 0; i < calls.size(); ++i) out << (i ? " " : "") << calls[i];
  return out.str();
}

// A dispatcher made by the board injector with every feature replaced by its double.
struct EventsTest : ::testing::Test {
  // The doubles must be bound before Events is requested, since the dispatcher gets its features
  // when it is created. Clearing the log last leaves only the calls a test raises itself.
  void SetUp() override {
    Injector::ResetForTests();
    BindRecordingFeatures();
    eventsPtr = Injector::Get<Events>();
    CallLog::calls().clear();
  }
  void TearDown() override {
    // Drop this reference first, then reset, so the fixture holds no dispatcher from the old
    // wiring.
    eventsPtr.reset();
    Injector::ResetForTests();
  }
  template <class Double>
  Double& Feature() {
    // Asks the injector for the double the dispatcher already uses, so a changed answer takes
    // effect in the next event. The returned reference outlives the temporary shared pointer and
    // relies on the wiring to keep the object alive. Inside the fixture this template hides the
    // Feature base class of the same name.
    return *Injector::Get<Double>();
  }

  std::shared_ptr<Events> eventsPtr;
  Events& events() { return *eventsPtr; }
};

// The expected strings are the contract on calling order: moving, adding or removing a feature in
// a row must be matched here. Places differ between events; quillowmereFlow comes first in
// PostInit but next to last in PostGameUpdate.
TEST_F(EventsTest, each_wired_event_calls_its_features_in_the_fixed_order) {
  // This local hides the fixture's events() accessor, so the lambdas below write events.X without
  // the call brackets.
  Events& events = *eventsPtr;
  EntitySet gems;
  std::vector<std::shared_ptr<BrushGroup>> brushes;
  std::string text;
  const IngameTimeInfo timeInfo(1.f, 60, 0.f);
  const auto* time = &timeInfo;
  // One row of the table: the event's name for failure messages, the call that raises it, and the
  // features expected, separated by single blanks.
  struct Case {
    const char* event;
    std::function<void()> raise;
    const char* order;
  };
  // The lambdas capture the locals above by reference, so they may only run while this test body
  // is active. Chain events such as ProcessGemGroupInput list their full row because the doubles
  // decline unless a test sets their answer.
  const Case cases[] = {
      {"PostInit", [&] { events.PostInit(); },
       "quillowmereFlow activeDiamondSystem flowerCubeBoost binaryBlackHoleBoost luckyGemBoost luckyBoostSystem superNovaBlackHoleBoost loveBurstDiamond plasmaDiamond laserDiamond tripleFireDiamond magicDiamond spawnDiamondsSystem empoweredColorSplashBoost goldDustGemGroupHandler colorSplashBoost timeBonusBoost frenzyCoinGemGroupHandler goldDiamond blackHoleBoost superCubeBoost gemGroupHandler mysticBombBoost boostHandler"},
      {"AlteredGemGroup", [&] { events.AlteredGemGroup(nullptr, nullptr); },
       "showAvailableGemSetEffect boostSpawnGemGroupHighlightEffect boostHandler"},
      {"RemovedGemGroup", [&] { events.RemovedGemGroup(nullptr); },
       "showAvailableGemSetEffect boostHandler"},
      {"PostGameUpdate", [&] { events.PostGameUpdate(); },
       "timeBasedObjectiveSystem magicFiremodeSystem settledEntitiesWatcher spawnDiamondsSystem invalidGemGroupHandler gemGroupSeeker quillowmereFlow boostHandler"},
      {"ProcessGemGroupList", [&] { events.ProcessGemGroupList({}); },
       "noGroupResolver showAvailableGemSetEffect"},
      {"LevelInitialized", [&] { events.LevelInitialized(); },
       "luckyBoostSystem topTricklingSystem flowerCubeBoost luckyGemBoost laserDiamond superNovaBlackHoleBoost tripleFireDiamond loveBurstDiamond binaryBlackHoleBoost magicDiamond goldDiamond empoweredColorSplashBoost magicFiremodeSystem plasmaDiamond timeBonusBoost quillowmereFlow colorSplashBoost blackHoleBoost mysticBombBoost ingameMissionProgressTracker eoRTrackingProgressTracker eoRProgressTracker tapperGemGroupHandler timeBasedObjectiveSystem superCubeBoost resourcesLoader"},
      {"GameQuit", [&] { events.GameQuit(); },
       "ingameMissionProgressTracker"},
      {"GameRestarted", [&] { events.GameRestarted(); },
       "ingameMissionProgressTracker magicFiremodeSystem"},
      {"GameHasFinished", [&] { events.GameHasFinished(); },
       "showAvailableGemSetEffect magicFiremodeSystem eoRTrackingProgressTracker timeBonusBoost ingameMissionProgressTracker eoRProgressTracker"},
      {"ProcessGemGroupInput", [&] { events.ProcessGemGroupInput(nullptr, nullptr, gems); },
       "empoweredColorSplashBoost flowerCubeBoost luckyGemBoost superNovaBlackHoleBoost binaryBlackHoleBoost superCubeBoost blackHoleBoost mysticBombBoost timeBonusBoost colorSplashBoost goldDustGemGroupHandler frenzyCoinGemGroupHandler gemGroupHandler"},
      {"EntitiesSettled", [&] { events.EntitiesSettled(); },
       "gemGroupSeeker iOSLikeQuillowmereAgent showAvailableGemSetEffect"},
      {"PreGameUpdate", [&] { events.PreGameUpdate(); },
       "iOSLikeQuillowmereAgent"},
      {"UpdateBoardBackgrounds", [&] { events.UpdateBoardBackgrounds(IntVector2(7, 8), nullptr); },
       "boardBackgroundFrame"},
      {"BoostClicked", [&] { events.BoostClicked(BoostType{}); },
       "ingameStatisticsTracker"},
      {"BoostDissolvedGems", [&] { events.BoostDissolvedGems(BoostType{}, 3); },
       "ingameStatisticsTracker"},
      {"DiamondDissolvedGems", [&] { events.DiamondDissolvedGems(DiamondTypes{}, 3); },
       "ingameStatisticsTracker"},
      {"LevelWon", [&] { events.LevelWon(); },
       "quillowmereFlow"},
      {"UpdateGameTime", [&] { events.UpdateGameTime(*time); },
       "quillowmereFlow luckyBoostSystem boostHandler"},
      {"GamePauseStateChanged", [&] { events.GamePauseStateChanged(true); },
       "magicFiremodeSystem luckyBoostSystem timeBasedObjectiveSystem quillowmereFlow"},
      {"EntityArrived", [&] { events.EntityArrived(nullptr); },
       "quillowmereFlow"},
      {"PauseButtonClicked", [&] { events.PauseButtonClicked(); },
       "quillowmereFlow"},
      {"Trickle", [&] { events.Trickle(false, false, false); },
       "topTricklingSystem"},
      {"Exception", [&] { events.Exception(nullptr); },
       "consoleLogger"},
      {"Log", [&] { events.Log("text"); },
       "consoleLogger"},
      {"SpawnDiamond", [&] { events.SpawnDiamond(DiamondTypes{}, IntVector2(1, 2)); },
       "loveBurstDiamond laserDiamond tripleFireDiamond plasmaDiamond magicDiamond goldDiamond"},
      {"ProcessDiamond", [&] { events.ProcessDiamond(nullptr); },
       "loveBurstDiamond activeDiamondSystem laserDiamond tripleFireDiamond plasmaDiamond magicDiamond goldDiamond magicFiremodeSystem"},
      {"DiamondSpawned", [&] { events.DiamondSpawned(DiamondTypes{}, nullptr); },
       "quillowmereFlow showAvailableGemSetEffect"},
      {"DiamondDissolved", [&] { events.DiamondDissolved(DiamondTypes{}, nullptr); },
       "activeDiamondSystem quillowmereFlow ingameStatisticsTracker"},
      {"ProcessValidGemGroup", [&] { events.ProcessValidGemGroup(nullptr, nullptr, gems); },
       "magicFiremodeSystem ingameStatisticsTracker showAvailableGemSetEffect spawnDiamondsSystem"},
      {"ProcessInvalidGemGroup", [&] { events.ProcessInvalidGemGroup(nullptr, nullptr); },
       "magicFiremodeSystem ingameStatisticsTracker invalidGemGroupHandler spawnDiamondsSystem"},
      {"RemoveSpawnedBoost", [&] { events.RemoveSpawnedBoost(nullptr, nullptr); },
       "boostSpawnGemGroupHighlightEffect"},
      {"DisableSpawnedBoost", [&] { events.DisableSpawnedBoost("g1"); },
       "boostSpawnGemGroupHighlightEffect"},
      {"BoostSpawned", [&] { events.BoostSpawned(nullptr, nullptr); },
       "boostSpawnGemGroupHighlightEffect"},
      {"LevelEditorInitBrushes", [&] { events.LevelEditorInitBrushes(brushes); },
       "spawner gem"},
      {"InitField", [&] { events.InitField(nullptr); },
       "spawner"},
      {"LevelEditorInitField", [&] { events.LevelEditorInitField(nullptr); },
       "spawner"},
      {"LevelEditorSerializeEntity", [&] { events.LevelEditorSerializeEntity(nullptr, text); },
       "spawner"},
      {"InitItem", [&] { events.InitItem(nullptr); },
       "gem"},
      {"Hit", [&] { events.Hit(nullptr, nullptr); },
       "goldDustGemGroupHandler frenzyCoinGemGroupHandler"},
      {"ProcessInput", [&] { events.ProcessInput(); },
       "tapperGemGroupHandler"},
      {"ScoreChanged", [&] { events.ScoreChanged(10); },
       "ingameStatisticsTracker"},
      {"GoldChanged", [&] { events.GoldChanged(10); },
       "ingameStatisticsTracker"},
      {"ExtraCoinsChanged", [&] { events.ExtraCoinsChanged(10); },
       "ingameStatisticsTracker"},
      {"PostRemoveGems", [&] { events.PostRemoveGems({}, GemDestroyEffectType{}); },
       "gemDestroyEffectSystem"},
      {"MagicFireModeStarted", [&] { events.MagicFireModeStarted(); },
       "ingameStatisticsTracker boardBackgroundFrame quillowmereFlow"},
      {"MagicFireModeEnded", [&] { events.MagicFireModeEnded(1.5f); },
       "boardBackgroundFrame quillowmereFlow"},
      {"ShakeBoard", [&] { events.ShakeBoard(0.5f); },
       "boardBackgroundFrame"},
      {"EnableFadedOutBackgroundOverlay", [&] { events.EnableFadedOutBackgroundOverlay(true); },
       "boardBackgroundFrame"},
      {"FreezeGame", [&] { events.FreezeGame(true); },
       "quillowmereFlow"},
      {"FreezeInput", [&] { events.FreezeInput(true); },
       "tapperGemGroupHandler"},
      {"UpdateDiamondBarByPercentage", [&] { events.UpdateDiamondBarByPercentage(0.5f); },
       "spawnDiamondsSystem"},
      {"EnableColorAssignment", [&] { events.EnableColorAssignment(true); },
       "topTricklingSystem"},
      {"ConfirmDirection", [&] { events.ConfirmDirection(IntVector2(1, 1), Direction::Up); },
       "topTricklingSystem"},
      {"LevelEditorSpawningSetsChanged", [&] { events.LevelEditorSpawningSetsChanged({}); },
       "spawner"},
      {"LoadAssets", [&] { events.LoadAssets(); },
       "resourcesLoader"},
      {"PreloadAssetBundles", [&] { events.PreloadAssetBundles(nullptr); },
       "resourcesLoader"},
      {"LogError", [&] { events.LogError("title", "message"); },
       "consoleLogger"},
  };
  for (const auto& c : cases) {
    // Without this the calls of the previous case would be counted in the next one.
    CallLog::calls().clear();
    c.raise();
    // EXPECT lets the remaining cases run after a mismatch, and the event name tells which row
    // failed.
    EXPECT_EQ(Joined(CallLog::calls()), c.order) << c.event;
  }
}

TEST_F(EventsTest, a_group_no_feature_takes_is_offered_to_all_and_leaves_no_additional_gems) {
  EntitySet gems;
  // Puts an entry into the set first, so the final check shows that it was emptied and not merely
  // left as it was.
  gems.Add(nullptr);
  EXPECT_FALSE(events().ProcessGemGroupInput(nullptr, nullptr, gems));
  // The row has 13 features, from empoweredColorSplashBoost to gemGroupHandler, and a group that
  // is declined everywhere passes through all of them.
  EXPECT_EQ(CallLog::calls().size(), 13u);
  EXPECT_EQ(CallLog::calls().back(), "gemGroupHandler");
  EXPECT_TRUE(gems.Empty());
}

TEST_F(EventsTest, the_first_feature_that_takes_a_group_ends_the_chain) {
  Feature<RecordingColorSplashBoost>().answer = true;
  EntitySet gems;
  EXPECT_TRUE(events().ProcessGemGroupInput(nullptr, nullptr, gems));
  // colorSplashBoost is tenth in the row, so the three handlers behind it are not reached. ASSERT
  // is used because calling back() on an empty log would be undefined.
  ASSERT_EQ(CallLog::calls().size(), 10u);
  EXPECT_EQ(CallLog::calls().back(), "colorSplashBoost");
}

TEST_F(EventsTest, the_last_group_handler_decides_when_nothing_before_it_takes) {
  Feature<RecordingGemGroupHandler>().answer = true;
  EntitySet gems;
  EXPECT_TRUE(events().ProcessGemGroupInput(nullptr, nullptr, gems));
  // The count is the same 13 as when nobody takes the group; only the true result tells the two
  // cases apart.
  EXPECT_EQ(CallLog::calls().size(), 13u);
}

TEST_F(EventsTest, spawn_diamond_answers_what_the_last_diamond_answers_after_the_others_declined) {
  // goldDiamond is the sixth and last in the row, so all six are asked in both passes and its
  // answer becomes the result.
  for (bool goldSpawns : {false, true}) {
    CallLog::calls().clear();
    Feature<RecordingGoldDiamond>().answer = goldSpawns;
    EXPECT_EQ(events().SpawnDiamond(DiamondTypes{}, IntVector2(0, 0)), goldSpawns);
    EXPECT_EQ(Joined(CallLog::calls()),
              "loveBurstDiamond laserDiamond tripleFireDiamond plasmaDiamond magicDiamond goldDiamond");
  }
  CallLog::calls().clear();
  // goldDiamond still answers true from the loop's second pass, but laserDiamond is second in the
  // row and ends the chain after two calls.
  Feature<RecordingLaserDiamond>().answer = true;
  EXPECT_TRUE(events().SpawnDiamond(DiamondTypes{}, IntVector2(0, 0)));
  EXPECT_EQ(Joined(CallLog::calls()), "loveBurstDiamond laserDiamond");
}

TEST_F(EventsTest, single_handler_events_answer_their_handlers_result) {
  // The double's initial answer is false, so the change to true below shows that the result really
  // comes from the handler.
  EXPECT_FALSE(events().LevelWon());
  Feature<RecordingQuillowmereFlow>().answer = true;
  EXPECT_TRUE(events().LevelWon());

  std::string serialized;
  Feature<RecordingSpawner>().answer = true;
  EXPECT_TRUE(events().LevelEditorSerializeEntity(nullptr, serialized));

  // The lambda is itself a coroutine and is called at once; it captures nothing, so the coroutine
  // does not depend on the temporary closure. It is not advanced here, only passed around.
  auto routine = std::make_shared<engine::Coroutine>([]() -> engine::Coroutine { co_yield 1; }());
  Feature<RecordingResourcesLoader>().routine = routine;
  // Shared pointers compare by address, so this demands the very same routine and not an equal
  // one.
  EXPECT_EQ(events().LoadAssets(), routine);
  EXPECT_EQ(events().PreloadAssetBundles(nullptr), routine);
}

TEST_F(EventsTest, events_without_features_answer_their_fixed_results_and_call_nobody) {
  std::vector<std::shared_ptr<Objective>> objectives;
  EXPECT_TRUE(events().OutOfMoves());
  EXPECT_TRUE(events().ProcessMatch(nullptr));
  EXPECT_TRUE(events().CanBeDestroyed(nullptr, nullptr));
  EXPECT_TRUE(events().NeedsSmartAssignment(nullptr));
  EXPECT_TRUE(events().CheckForValidTriggerBySwapping(nullptr));
  // Of the boolean events checked here this is the only one whose fixed answer is false; a swap
  // needs a feature to approve it, while the others pass by default.
  EXPECT_FALSE(events().CheckForValidSwap(nullptr, nullptr, nullptr));
  EXPECT_TRUE(events().LevelEditorUpdateAutoAmountObjective(nullptr));
  // The result is the fixed fallback and is not worked out from the two positions.
  EXPECT_EQ(events().ComputeDirection(IntVector2(0, 0), IntVector2(3, 5)), Direction::Down);
  EXPECT_EQ(events().CreateGridAreas(), nullptr);
  EXPECT_EQ(events().ProcessArrivingEntities({}), nullptr);
  EXPECT_EQ(events().InitAndStartLevel(), nullptr);
  EXPECT_EQ(events().GetAssetBundleManagerFactory(), nullptr);
  // These events return nothing, so the checks on the untouched objectives and the empty log at
  // the end are what covers them.
  events().InitLevel();
  events().StartLevel();
  events().PauseGameplay(this, true);
  events().Tap(nullptr);
  events().LevelEditorInitPossibleObjectives(objectives);
  EXPECT_TRUE(objectives.empty());
  EXPECT_TRUE(CallLog::calls().empty());
}

// A feature that fails in the middle of an event.
class ThrowingInvalidGemGroupHandler : public RecordingInvalidGemGroupHandler {
 public:
  // Writes its name before throwing, because the override replaces the recording version and the
  // log should still show that the handler was reached.
  void OnPostGameUpdate() override {
    CallLog::Add("invalidGemGroupHandler");
    throw std::runtime_error("boom");
  }
};

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope, where the class can still be named.
GAME_TYPE_NAME(ThrowingInvalidGemGroupHandler, "ThrowingInvalidGemGroupHandler")

namespace {

// Not a fixture test, because the fixture's SetUp already creates the dispatcher and a binding
// made after that would come too late.
TEST(EventsFailure, a_throwing_handler_leaves_the_event_and_skips_the_later_handlers) {
  Injector::ResetForTests();
  BindRecordingFeatures();
  // Replaces the recording double bound for the same feature one line earlier, so the order of
  // these two lines matters.
  Injector::Bind<InvalidGemGroupHandler, ThrowingInvalidGemGroupHandler>();
  auto events = Injector::Get<Events>();
  CallLog::calls().clear();
  EXPECT_THROW(events->PostGameUpdate(), std::runtime_error);
  // The row has eight features and the fifth throws, so gemGroupSeeker, quillowmereFlow and
  // boostHandler get no call. The exception reaches the caller as it is; the four calls before it
  // are not undone.
  EXPECT_EQ(Joined(CallLog::calls()),
            "timeBasedObjectiveSystem magicFiremodeSystem settledEntitiesWatcher spawnDiamondsSystem "
            "invalidGemGroupHandler");
  events.reset();
  Injector::ResetForTests();
}

// Nothing is bound after the reset, so the injector makes the default feature classes and the
// results below are their neutral answers.
TEST(EventsWiring, the_injector_creates_every_wired_feature_and_knows_them_as_wired) {
  Injector::ResetForTests();
  auto events = Injector::Get<Events>();
  ASSERT_NE(events, nullptr);
  EXPECT_NE(events->gemGroupHandler, nullptr);
  EXPECT_NE(events->spawner, nullptr);
  EXPECT_EQ(events->features, nullptr);
  EXPECT_TRUE(Injector::EventsHas<GemGroupHandler>());
  EXPECT_TRUE(Injector::EventsHas<ConsoleLogger>());
  EXPECT_TRUE(Injector::EventsHas<TripleFireDiamond>());
  // Boost counts as not wired, in contrast to the features checked above it.
  EXPECT_FALSE(Injector::EventsHas<Boost>());
  // The neutral features: nobody takes a group, nothing spawns.
  EntitySet gems;
  EXPECT_FALSE(events->ProcessGemGroupInput(nullptr, nullptr, gems));
  EXPECT_FALSE(events->SpawnDiamond(DiamondTypes{}, IntVector2(0, 0)));
  // The default loader has no routine to offer, so callers of LoadAssets have to expect null.
  EXPECT_EQ(events->LoadAssets(), nullptr);
  events.reset();
  Injector::ResetForTests();
}

TEST(EventsWiring, a_dispatcher_with_a_missing_feature_fails_with_a_null_reference) {
  // Built without the injector, so its feature pointers stay empty.
  Events events;
  // PreGameUpdate has a feature to call and fails on the empty pointer with an engine exception.
  // OutOfMoves calls no feature, so it still gives its fixed answer.
  EXPECT_THROW(events.PreGameUpdate(), engine::NullReferenceException);
  EXPECT_TRUE(events.OutOfMoves());
}

TEST(ConsoleLogger, writes_exceptions_messages_and_titled_errors_to_the_engine_log) {
  // The capture has to exist before the logger writes, or the entries would be missed.
  engine::LogCapture log;
  ConsoleLogger logger;
  logger.OnException(std::make_exception_ptr(engine::InvalidOperationException("bad state")));
  logger.OnLog("hello");
  logger.OnLogError("Title", "details");
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type, engine::LogType::Exception);
  // The logged text puts the exception's type name and a colon in front of its message.
  EXPECT_EQ(entries[0].message, "InvalidOperationException: bad state");
  EXPECT_EQ(entries[1].type, engine::LogType::Log);
  EXPECT_EQ(entries[1].message, "hello");
  EXPECT_EQ(entries[2].type, engine::LogType::Error);
  // Title and message end up in one entry, joined by a line break, which is why three calls give
  // exactly three entries.
  EXPECT_EQ(entries[2].message, "Title\ndetails");
}

}  // namespace
