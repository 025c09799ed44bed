// The way back from a round on the real application, headless, against the loopback game
// server and collector. A player at level 12 one point short of level 13 plays a weekly
// round from home: it comes back through the score result, the level-up to 13 with its
// gold and the plasma burst's feature screen, then the main menu's popup queue shows a
// provider bound for the test, whose "popups" event reaches the collector. A player at
// level 20 on a running team battle plays its round: the score result shows its charm
// stage with the battle's bonus, then its charm upgrade. Nothing is logged as an error
// (the tour checks each step).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/loopback_tour.h"
#include "economy/commands/tests/setup_answers.h"
#include "economy/experience/experience_calculator.h"
#include "engine/core/coroutine.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "meta/popup_queue/pending_notifications.h"
#include "meta/progress_screens/feature_unlocked_root.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/progress_screens/level_up_unlocked_features.h"
#include "meta/score_result/score_result_root.h"
#include "meta/score_result/show_score_result_async_command.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "telemetry/tracking/tracking.h"
#include "tools/social_server/social_server.h"
#include "tournaments/overview/all_tournaments_root.h"
#include "tournaments/team_battle/team_battle_root.h"

std::vector<TourStep> RunningTournamentsFirstLaunch();

namespace {

using T = PlayerTour;
using Zintu::Services::Tracking::Tracking;

template <class Service>
std::shared_ptr<Service> AppService() {
  auto app = engine::FindObjectOfType<Application>(true);
  return app && app->initialized() ? app->context().Injector.GetInstance<Service>() : nullptr;
}

// Frames until done() holds, for up to 20 s of real time: what comes from the loopback
// servers takes real time, however fast the frames are stepped.
bool WaitInRealTime(T& t, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) {
    t.Wait(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// The analytics events the collector has received, up to a marker tracked now: once the
// marker arrives, everything sent before it has.
std::vector<std::string> CollectedUpToNow(T& t, const tools::Collector& collector) {
  Tracking::Track("marker");
  EXPECT_TRUE(WaitInRealTime(t, [&] {
    const auto targets = collector.Targets();
    return !targets.empty() && targets.back().find("/marker/") != std::string::npos;
  })) << "the marker never reached the collector";
  return collector.Targets();
}

void SkipDoubleExperienceOffer() {
  if (auto videos = AppService<IVideoAdsManager>()) videos->SetXpBoostPopupSeen(true);
}

engine::Coroutine Popup(int* shown) {
  ++*shown;
  for (int i = 0; i < 5; ++i) co_yield nullptr;
}

// A popup that has something to show once the player has reached its level.
struct LevelPopup final : NotificationProvider {
  explicit LevelPopup(std::int32_t level) : level(level) {}
  std::int32_t level;
  int shown = 0;
  bool IsMandatory() const override { return true; }
  std::string TrackingPopupName() const override { return "test_popup"; }
  bool HasNotification() override {
    auto player = AppService<IMainPlayer>();
    return shown == 0 && player && player->Level() >= level;
  }
  std::string TypeName() const override { return "LevelPopup"; }

 protected:
  engine::RoutinePtr RunNotificationInternal(PostActions&) override { return Popup(&shown).Share(); }
};

struct RoundReturnHosts : LoopbackTourHosts {
  // The analytics client sends to the loopback collector instead of the closed port.
  AnalyticsCollector analytics{dataRoot.Path()};
};

// ---- a normal round that levels up ------------------------------------------------------

struct LevelUpRoundTest : RoundReturnHosts, ::testing::TestWithParam<bool> {
  static constexpr std::int32_t Level = 12;
  std::shared_ptr<LevelPopup> popup = std::make_shared<LevelPopup>(Level + 1);

  LevelUpRoundTest() {
    // One experience point short of the next level: any round levels up.
    const std::int64_t xp = ExperienceCalculator::CalculateXpNeededForLevel(Level + 1) - 1;
    game_testing::ServerPlayer player = server.Player();
    player.level = Level;
    player.xp = xp;
    player.events.clear();  // no timed event asks for its tutorial on the way
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [xp](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = Level;
      answer.xp = xp;
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  std::vector<TourStep> Route() {
    auto bindPopup = [popup = popup](T& t) {
      WaitInRealTime(t, [] { return static_cast<bool>(AppService<PendingNotifications>()); });
      auto queue = AppService<PendingNotifications>();
      ASSERT_TRUE(queue) << "no popup queue";
      queue->SetProviderListFactory([popup] { return PendingNotifications::Providers{popup}; });
      queue->Initialize();
    };
    auto gold = std::make_shared<std::int32_t>(0);
    return {{"level-up-launch", [](T&) { engine::SceneManager::LoadScene(kLauncherScene); }, "GDPRPopup"},
            {"level-up-consent",
             [bindPopup](T& t) {
               t.Click("OkButton");
               t.WaitFor("NewHome");
               bindPopup(t);
               SkipDoubleExperienceOffer();
             },
             "NewHome"},
            {"level-up-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
            {"level-up-boosts", [](T& t) { t.Click("PlayButton"); }, "BoostSelection"},
            {"level-up-start", [](T& t) { t.Click("PlayButton"); }, "Ingame"},
            {"level-up-round-to-the-end",
             [gold](T& t) {
               *gold = AppService<IMainPlayer>()->Gold().Amount();
               t.TapGroups(5);
               t.PlayRoundToTheEnd();
               t.WaitFor("ScoreResultCommon");
               EXPECT_EQ(AppService<IMainPlayer>()->Level(), Level + 1);
             },
             "ScoreResultCommon"},
            {"level-up-score-closed", [](T& t) { t.Click("CloseButton"); }, "LevelUp"},
            {"level-up-screen",
             [gold, popup = popup](T&) {
               auto root = SceneRoot::GetInstance<LevelUpRoot>();
               ASSERT_TRUE(root);
               EXPECT_EQ(root->LevelNumberText->text, std::to_string(Level + 1));
               // The level's gold is the player's already, and the screen counts it.
               const std::int32_t won = AppService<IMainPlayer>()->Gold().Amount() - *gold;
               EXPECT_GT(won, 0);
               EXPECT_EQ(root->GoldBonus, won);
               EXPECT_TRUE(root->GoldBonusContainer->activeInHierarchy());
               EXPECT_EQ(root->GoldBonusText->text, "+" + std::to_string(won));
               EXPECT_EQ(popup->shown, 0) << "the queue ran before the round's screens closed";
             },
             "LevelUp"},
            {"level-up-closed", [](T& t) { t.Click("CloseButton"); }, "FeatureUnlocked"},
            {"level-up-feature",
             [](T&) {
               auto root = SceneRoot::GetInstance<FeatureUnlockedRoot>();
               ASSERT_TRUE(root);
               const auto* entry = LevelUpUnlockedFeatures::Generated()->GetEntry(GameFeature::PlasmaBurst);
               ASSERT_TRUE(entry);
               EXPECT_EQ(root->FeatureUnlockedTitleText->text, L::Format(entry->TitleKey));
             },
             "FeatureUnlocked"},
            {"level-up-feature-closed",
             [popup = popup](T& t) {
               t.Click("CloseButton");
               EXPECT_TRUE(WaitInRealTime(t, [&] { return popup->shown == 1; })) << "the queue showed nothing";
             },
             "AllTournaments"},
            {"level-up-popup-tracked",
             [this](T& t) {
               const auto targets = CollectedUpToNow(t, analytics.collector);
               const auto opened = std::count_if(targets.begin(), targets.end(), [](const std::string& target) {
                 return target.find("/popups/") != std::string::npos &&
                        target.find("popup_name=test_popup") != std::string::npos &&
                        target.find("popup_action=open") != std::string::npos;
               });
               EXPECT_EQ(opened, 1) << ::testing::PrintToString(targets);
             },
             "AllTournaments"},
            {"level-up-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
            {"level-up-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
  }
};

TEST_P(LevelUpRoundTest, a_weekly_round_levels_up_through_its_screens_then_the_queue_shows_its_popup) {
  PlayTourInOrientation(GetParam(), Route());
  EXPECT_EQ(popup->shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Orientations, LevelUpRoundTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

// ---- a team battle round ---------------------------------------------------------------

std::string TopModal() {
  auto modals = AppService<ModalSceneManager>();
  auto top = modals ? modals->stack().Top() : nullptr;
  return top ? top->gameObject().scene().name() : "";
}

bool BattleRunning() {
  auto overview = SceneRoot::GetInstance<AllTournamentsRoot>();
  auto root = overview ? overview->roots[static_cast<int>(TournamentMode::TeamBattle)].As<TeamBattleRoot>() : nullptr;
  return root && root->tbModel() && root->tbModel()->GetState() == TeamBattleModel::State::Active &&
         root->State() != TeamBattleRoot::ViewState::None;
}

struct TeamBattleRoundTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  social_testing::SocialServer social{false};
  ScopedVariable graph{"GAME_SOCIAL_GRAPH_URL", social.BaseUrl()};
  ScopedVariable token{"GAME_SOCIAL_ACCESS_TOKEN", "token-me"};

  TeamBattleRoundTest() {
    // Signed in with two friends: one on the player's team, one on the other.
    social_testing::SocialUser me{"1002", "Me Myself", "Me", "Myself"};
    for (const char* id : {"3001", "3002"}) {
      social.AddUser({id, std::string("Friend ") + id, "Friend", id});
      me.friends.push_back(id);
    }
    social.AddUser(me);
    social.AddToken("token-me", me.id);
    game_testing::ServerPlayer player = server.Player();
    player.level = 20;
    player.events.clear();
    // The player's charms give the round a bonus.
    player.battleScore = 700;
    player.battleRoundCount = 3;
    player.battleDailyCount = 2;
    player.battleBoostCount = 1;
    player.blueUsers = {{"3001", 1200, 2, 1, 1}};
    player.redUsers = {{"3002", 1500, 1, 0, 1}};
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = 20;
      answer.xp = ExperienceCalculator::CalculateXpNeededForLevel(20);
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  std::vector<TourStep> Route() {
    auto shown = std::make_shared<std::vector<std::string>>();
    return {{"battle-relaunch",
             [](T& t) {
               engine::SceneManager::LoadScene(kLauncherScene);
               WaitInRealTime(t, [] { return engine::SceneManager::GetSceneByName("NewHome").IsValid(); });
               t.CloseUntil("NewHome");
               SkipDoubleExperienceOffer();
             },
             "NewHome"},
            {"battle-tournaments", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
            {"battle-page",
             [](T& t) {
               t.Swipe(-0.6f);
               t.Swipe(-0.6f);
               EXPECT_TRUE(WaitInRealTime(t, BattleRunning)) << "the team battle is not running";
             },
             "AllTournaments"},
            {"battle-boosts", [](T& t) { t.Click("PlayButton"); }, "BoostSelection"},
            {"battle-start", [](T& t) { t.Click("PlayButton"); }, "Ingame"},
            {"battle-round-to-the-end",
             [](T& t) {
               t.TapGroups(5);
               t.PlayRoundToTheEnd();
               t.WaitFor("ScoreResultCommon");
             },
             "ScoreResultCommon"},
            {"battle-charm-stage",
             [](T& t) {
               auto root = SceneRoot::GetInstance<ScoreResultCommonRoot>();
               ASSERT_TRUE(root);
               EXPECT_TRUE(root->_isTeamBattle);
               // The timeline reaches the charm stage, which shows the battle's bonus.
               EXPECT_TRUE(WaitInRealTime(t, [&] { return root->_charmBonusContainer->activeInHierarchy(); }))
                   << "the charm stage never showed";
               auto model = AppService<TeamBattleModel>();
               ASSERT_TRUE(model);
               const int percent = ShowScoreResultAsyncCommand::TeamBattleBonusPercent(model->GetMainPlayerCharmAndTeamBonus());
               EXPECT_GT(percent, 0);
               EXPECT_EQ(root->_charmBonusTxt->text, L::Format("ui_percentage", {L::FormatNumber(percent)}));
               // The reward stage follows; its coins count into the HUD before the tour looks at it.
               t.Wait(3);
             },
             "ScoreResultCommon"},
            {"battle-score-closed",
             [shown](T& t) {
               t.Click("CloseButton");
               // What the menu shows after the score result, up to the tournaments again:
               // the charm upgrade goes by itself once it has played.
               for (int i = 0; i < 6; ++i) {
                 t.Wait(1.5);
                 const std::string top = TopModal();
                 if (top.empty() || top == "AllTournaments") break;
                 shown->push_back(top);
                 if (!WaitInRealTime(t, [&] { return TopModal() != top; })) t.Click("CloseButton");
               }
             },
             "AllTournaments"},
            {"battle-settled",
             [this, shown](T& t) {
               // The round went to the battle's end-of-round call and raised the player's charms.
               EXPECT_TRUE(WaitInRealTime(t, [&] { return server.Player().roundsSettled["/tb/eor"] == 1; }));
               EXPECT_EQ(server.Player().roundsSettled["/game/eor"], 0);
               EXPECT_EQ(*shown, std::vector<std::string>{"CharmsUpgrade"});
             },
             "AllTournaments"},
            {"battle-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
            {"battle-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
  }
};

TEST_P(TeamBattleRoundTest, a_team_battle_round_shows_the_charm_stage_of_its_score_result) {
  PlayTourInOrientation(GetParam(), RunningTournamentsFirstLaunch());
  if (HasFailure()) return;
  PlayTourInOrientation(GetParam(), Route());
}

INSTANTIATE_TEST_SUITE_P(Orientations, TeamBattleRoundTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
