/*
 * Checks the funnel from the loaded table to the events that a test collector receives. The
 * fixture wires a FunnelTracking to a fake player, a small feature table and the attribution
 * service, and its helpers turn the received events into short "number:description" texts to
 * compare. Two further groups work without the fixture: one feeds LoadSteps good and broken texts,
 * the other builds the descriptions the game can send and looks them up in the shipped table.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"
#include "foundation/injection/context.h"
#include "sdk/attribution/attribution_sdk.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "telemetry/attribution/adjust_service.h"
#include "telemetry/funnel/funnel_tracking.h"
#include "../../tracking/tests/tracking_rig.h"

namespace {

using tracking_testing::TrackingRig;

// The rig is declared first, so it is built before the services and destroyed after them.
struct FunnelTrackingTest : ::testing::Test {
  TrackingRig rig;
  Injection::Context context;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<AdjustService> adjust = std::make_shared<AdjustService>();
  std::shared_ptr<FunnelTracking> funnel = std::make_shared<FunnelTracking>();

  FunnelTrackingTest() {
    // The attribution calls are recorded in static state shared by the whole process, so they are
    // cleared before and after each test.
    sdk::Attribution::Reset();
    auto& in = context.Injector;
    in.Bind<IMainPlayer>(player);
    in.Bind<GameFeatures>(features);
    in.Bind<IAdjustService>(adjust);
    in.Bind<IFunnelTracking>(funnel);
    in.Bind<IFacebookIntegrationService>(nullptr);
    in.PostBindings();
    // Two announced features among silent ones: a boost at 4, a diamond at 5.
    features->InitializeFromText(R"({"2": ["MainMenu", "Coins"], "4": ["BoostSelection", "BombBoost"],
                                     "5": ["MagicDiamond"], "6": ["Gold"]})");
    // Runs after the bindings because the level-up listener is added only if a player has been
    // injected by then.
    funnel->Initialize();
  }
  ~FunnelTrackingTest() override { sdk::Attribution::Reset(); }

  // The funnel events received as "number:description", once a marker shows all arrived.
  std::vector<std::string> Steps() {
    // The marker is tracked last, so its arrival stands for that of the steps before it. This
    // works once per test: on a second call the first marker would already satisfy the wait.
    Zintu::Services::Tracking::Tracking::Track("marker");
    EXPECT_TRUE(rig.Pump([&] { return rig.TargetsOf("marker").size() == 1; }));
    std::vector<std::string> steps;
    for (const auto& target : rig.TargetsOf("funnel"))
      steps.push_back(TrackingRig::Param(target, "step_number") + ":" + TrackingRig::Param(target, "step_description"));
    return steps;
  }
  // Takes the number from the loaded table, so the tests hold no step numbers of their own. at()
  // throws if the description is not in the table, which fails the test.
  std::string Step(const std::string& description) {
    return std::to_string(funnel->Steps().at(description)) + ":" + description;
  }
  std::vector<std::string> AttributionTokens() const {
    std::vector<std::string> tokens;
    // Other kinds of recorded calls are left out, so the tests compare event tokens alone.
    for (const auto& call : sdk::Attribution::Calls())
      if (call.kind == sdk::Attribution::Call::Kind::TrackEvent) tokens.push_back(call.event.token);
    return tokens;
  }
};

// The last level below the gate and the first one at it are tried in turn. At 15 three known steps
// go out and the unknown one is logged; at 16 nothing is sent, and the same unknown description
// adds no second warning.
TEST_F(FunnelTrackingTest, steps_go_out_below_level_16_only_and_a_missing_description_is_logged) {
  engine::LogCapture log;
  player->level = 15;
  funnel->TrackIntroWelcomeScreen();
  funnel->TrackStartRound(15);
  funnel->TrackIntroIngameTutorialTap(2);
  funnel->TrackFeatureOpened("nosuchscreen");
  player->level = 16;
  funnel->TrackIntroLogin();
  // Names round 15, yet is held back, because the gate uses the player's level of 16.
  funnel->TrackEndRound(15);
  funnel->TrackFeatureOpened("nosuchscreen");
  EXPECT_EQ(Steps(), (std::vector<std::string>{Step("intro_welcomescreen"), Step("round_level15_startofround"),
                                               Step("intro_ingametutorial_tap2")}));
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"Funnel tracking description not found: feature_level15_nosuchscreen"});
}

// Walks the player through the levels of the fixture's table. Level 4 lists BoostSelection before
// BombBoost, but the boost is the one announced; level 6 unlocks Gold, which is silent, so no step
// follows level 5. The attribution token must appear exactly once.
TEST_F(FunnelTrackingTest, level_ups_announce_new_features_and_level_5_reaches_attribution) {
  player->LevelUpTo(2);  // only silent features
  player->LevelUpTo(4);
  funnel->TrackFreeGiftBoost();
  player->LevelUpTo(5);
  funnel->TrackFreeGiftBoost();  // a diamond is no boost: nothing
  player->LevelUpTo(6);
  EXPECT_EQ(Steps(), (std::vector<std::string>{Step("levelup_level4_unlock_bombboost"),
                                               Step("freegift_level4_bombboost"),
                                               Step("levelup_level5_unlock_magicdiamond")}));
  EXPECT_EQ(AttributionTokens(), std::vector<std::string>{AdjustTokens::LevelUp5});
}

// Uses a bare FunnelTracking with nothing injected, which works because LoadSteps touches no
// service and the destructor has no listener to remove.
TEST(FunnelSteps, values_are_read_without_blanks_and_a_broken_table_is_a_clear_error) {
  FunnelTracking funnel;
  funnel.LoadSteps(R"({"a": " 1 2 ", "b": "7", "c": "\t40\t"})");
  EXPECT_EQ(funnel.Steps(), (std::map<std::string, std::uint32_t>{{"a", 12}, {"b", 7}, {"c", 40}}));
  // In order: an array instead of an object, a letter after a digit, an empty value, a number one
  // above the 32-bit maximum of 4294967295, and JSON that ends too early. The parser's own error
  // must come out as FormatException as well.
  for (const char* broken : {R"(["a"])", R"({"a": "1x"})", R"({"a": ""})", R"({"a": "4294967296"})", "{"}) {
    SCOPED_TRACE(broken);
    EXPECT_THROW(funnel.LoadSteps(broken), engine::FormatException);
  }
  EXPECT_EQ(funnel.Steps().size(), 3u);  // a failed load keeps the table it had
}

// Every description the game can send below level 16 is in the shipped table.
TEST(FunnelSteps, the_shipped_table_lists_every_description_the_game_sends) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  Injection::Context context;
  auto player = std::make_shared<FakeMainPlayer>();
  auto features = std::make_shared<GameFeatures>();
  auto funnel = std::make_shared<FunnelTracking>();
  context.Injector.Bind<IMainPlayer>(player);
  context.Injector.Bind<GameFeatures>(features);
  context.Injector.Bind<IAdjustService>(std::make_shared<MockAdjustService>());
  context.Injector.Bind<IFunnelTracking>(funnel);
  context.Injector.PostBindings();
  features->Initialize();
  // Reads the table through the resource path, unlike the tests that pass a text to LoadSteps.
  // Without it the lookups below would have nothing to search, so a failure ends the test here.
  ASSERT_NO_THROW(funnel->Initialize());

  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // The descriptions that carry no player level; the tutorial is expected to have three taps.
  std::vector<std::string> expected = {"intro_welcomescreen", "intro_loginfacebook", "intro_ingametutorial_tap1",
                                       "intro_ingametutorial_tap2", "intro_ingametutorial_tap3"};
  // Pairs the name a screen passes to TrackFeatureOpened with the feature that unlocks it. Three
  // names belong to the one tournament feature, so they become expected from the same level on.
  const std::vector<std::pair<std::string, GameFeature>> screens = {
      {"missions", GameFeature::Missions},
      {"woodenwheel", GameFeature::WoodenWheel},
      {"diamondwheel", GameFeature::DiamondWheel},
      {"globaltournament", GameFeature::GlobalTournament},
      {"globaltournament_profile", GameFeature::GlobalTournament},
      {"globaltournament_clickprofile", GameFeature::GlobalTournament},
      {"teambattle", GameFeature::TeamBattle}};
  // The upper bound is exclusive, as in Track, so 15 is the last level checked. The rounds alone
  // give 16 levels times 2, or 32 descriptions.
  for (int level = 0; level < FunnelTracking::GateLevel; ++level) {  // a new player plays the tutorial at 0
    const std::string l = std::to_string(level);
    expected.push_back("round_level" + l + "_startofround");
    expected.push_back("round_level" + l + "_endofround");
    if (auto feature = features->GetNotificableUnlockedFeature(level)) {
      expected.push_back("levelup_level" + l + "_unlock_" + lower(engine::EnumToString(*feature)));
      // Repeats the list in IsBoostFeature, which is out of reach in its unnamed namespace. A new
      // boost has to be added in both places, or its free gift goes unchecked here.
      if (*feature == GameFeature::BombBoost || *feature == GameFeature::TimeBoost ||
          *feature == GameFeature::ColorBoost || *feature == GameFeature::HoleBoost ||
          *feature == GameFeature::SuperCubeBoost)
        expected.push_back("freegift_level" + l + "_" + lower(engine::EnumToString(*feature)));
    }
    // A screen can be opened again at later levels, so it is expected from its unlock level up to
    // 15. A feature without an unlock level counts as open from level 1, which leaves out the
    // tutorial level 0.
    for (const auto& [name, feature] : screens)
      if (level >= features->GetUnlockLevel(feature).value_or(1)) expected.push_back("feature_level" + l + "_" + name);
  }
  // A missing entry does not stop the loop, so one run names every gap in the table.
  for (const auto& description : expected) EXPECT_EQ(funnel->Steps().count(description), 1u) << description;
}

}  // namespace
