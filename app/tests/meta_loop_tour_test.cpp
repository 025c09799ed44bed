// The whole meta loop on the real application, headless, in portrait and landscape: a
// player the loopback game server knows at level 12, one point short of 13, the desktop
// store approving every purchase and the analytics sent to the loopback collector, with
// the shared generator on a fixed seed. A weekly round from home levels up: the score
// result, the level-up and the plasma burst's screen come first, then the main menu's
// popup queue with the game's own providers: the level offer (bought on its sales
// screen), the promotion's sale, the running event's information and claim, and the
// wheel, spun with the wooden ticket the player holds; then the main menu again. The game
// server's calls, the player's coins, gold, tickets and boosts and the "popups" events
// come in the order the loop makes them, and nothing is logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <thread>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/loopback_tour.h"
#include "economy/commands/tests/setup_answers.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/random.h"
#include "meta/popup_providers/spinning_wheel_available_notification.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "telemetry/tracking/tracking.h"

namespace {

using T = PlayerTour;
using Zintu::Services::Tracking::Tracking;

constexpr std::int32_t Level = 12;
constexpr std::int32_t Seed = 20260101;

template <class Service>
std::shared_ptr<Service> AppService() {
  auto app = engine::FindObjectOfType<Application>(true);
  return app && app->initialized() ? app->context().Injector.GetInstance<Service>() : nullptr;
}

bool WaitInRealTime(T& t, const std::function<bool()>& done, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done() && std::chrono::steady_clock::now() < until) {
    t.Wait(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// The time that far from now, as the game server writes it.
std::string UtcText(std::chrono::hours fromNow) {
  const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + fromNow);
  std::tm utc{};
  gmtime_r(&at, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// What the player holds, as the loop checks it between screens.
struct Holdings {
  std::int32_t coins = 0, gold = 0, woodenTickets = 0;
  std::map<std::string, std::int32_t> boosts;
};

Holdings Held() {
  Holdings h;
  auto player = AppService<IMainPlayer>();
  if (!player) return h;
  h.coins = player->Coins().Amount();
  h.gold = player->Gold().Amount();
  h.woodenTickets = player->GetSpinTickets(WheelType::WoodenWheel);
  for (auto [name, type] : {std::pair{"bomb", BoostBaseType::MysticBomb}, {"time", BoostBaseType::TimeBonus},
                            {"color", BoostBaseType::ColorSplash}, {"hole", BoostBaseType::BlackHole},
                            {"sort", BoostBaseType::SuperCube}})
    h.boosts[name] = player->GetBoost(type).Amount();
  return h;
}

// The popups the collector received, by name, in the order they opened.
std::vector<std::string> OpenedPopups(const std::vector<std::string>& targets) {
  std::vector<std::string> names;
  for (const std::string& target : targets) {
    if (target.find("/popups/") == std::string::npos || target.find("popup_action=open") == std::string::npos) continue;
    const auto at = target.find("popup_name=");
    if (at == std::string::npos) continue;
    const auto start = at + std::string("popup_name=").size();
    names.push_back(target.substr(start, target.find('&', start) - start));
  }
  return names;
}

struct MetaLoopTest : LoopbackTourHosts, ::testing::TestWithParam<bool> {
  AnalyticsCollector analytics{dataRoot.Path()};
  ScopedVariable store{"GAME_DESKTOP_STORE", "approve"};
  std::shared_ptr<Holdings> before = std::make_shared<Holdings>();

  MetaLoopTest() {
    const std::int64_t xp = ExperienceCalculator::CalculateXpNeededForLevel(Level + 1) - 1;
    game_testing::ServerPlayer player = server.Player();
    player.level = Level;
    player.xp = xp;
    // A running event whose claim sets the bombs to seven.
    player.events = {game_testing::ServerPlayer::Event{"event-1", "more_lucky_gems"}};
    player.events.front().rewards = {{"bomb", 7}};
    // Running since yesterday, for three more days.
    player.events.front().startsAt = UtcText(std::chrono::hours(-24));
    player.events.front().endsAt = UtcText(std::chrono::hours(72));
    // The event is for level 13 on and the promotion comes after a level-up: the round brings both.
    player.events.front().minLevel = Level + 1;
    player.promotion =
        "{\"id\":\"promo-1\",\"package_id\":\"gems.promo_1\",\"remaining_time\":3600,\"starts_at\":\"" +
        UtcText(std::chrono::hours(-24)) + "\",\"ends_at\":\"" + UtcText(std::chrono::hours(72)) + "\","
        "\"filter\":{\"client\":\"android\",\"trigger\":\"after_level_up\",\"level\":{\"min\":2,\"max\":99}},"
        "\"package\":{\"rewards\":{\"gold\":10,\"bomb\":2},\"price\":0.99,\"price_point\":\"gems.promo_1\",\"discount\":0.5},"
        "\"text_keys\":{\"en\":{\"title\":\"Gold rush\"}}}";
    server.SetPlayer(player);
    server.SetHandler("/game/setup", [xp](const game_testing::GameRequest&) {
      economy_testing::SetupAnswer answer;
      answer.level = Level;
      answer.xp = xp;
      return game_testing::GameAnswer{200, answer.Text()};
    });
  }

  // The paths of the game server's calls from the n-th on, in order.
  std::vector<std::string> CallsFrom(std::size_t first) const {
    std::vector<std::string> paths;
    const auto requests = server.Requests();
    for (std::size_t i = first; i < requests.size(); ++i) paths.push_back(requests[i].path);
    return paths;
  }

  std::vector<TourStep> Route();
};

std::vector<TourStep> MetaLoopTest::Route() {
  auto callsAtRound = std::make_shared<std::size_t>(0);
  auto levelUpGold = std::make_shared<std::int32_t>(0);
  return {{"loop-launch",
           [](T&) {
             // The wheel popup's session number lives for the run: this launch is a new one.
             SpinningWheelAvailableNotification::ResetForTests();
             engine::Random::Shared().InitState(Seed);
             engine::SceneManager::LoadScene(kLauncherScene);
           },
           "GDPRPopup"},
          {"loop-consent",
           [](T& t) {
             t.Click("OkButton");
             t.WaitFor("NewHome");
             if (auto videos = AppService<IVideoAdsManager>()) videos->SetXpBoostPopupSeen(true);
           },
           "NewHome"},
          {"loop-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          {"loop-boosts", [](T& t) { t.Click("PlayButton"); }, "BoostSelection"},
          {"loop-start",
           [this, callsAtRound](T& t) {
             // A wooden ticket, given once the first menu's queue is past (the wheel's own set-up
             // is not asked for on this route).
             auto player = std::dynamic_pointer_cast<MainPlayer>(AppService<IMainPlayer>());
             ASSERT_TRUE(player);
             player->WoodInventory().SpinTickets = 1;
             *before = Held();
             *callsAtRound = server.RequestCount();
             t.Click("PlayButton");
           },
           "Ingame"},
          {"loop-round-to-the-end",
           [](T& t) {
             t.TapGroups(5);
             t.PlayRoundToTheEnd();
             t.WaitFor("ScoreResultCommon");
           },
           "ScoreResultCommon"},
          {"loop-score-closed", [](T& t) { t.Click("CloseButton"); }, "LevelUp"},
          {"loop-level-up-closed",
           [levelUpGold](T& t) {
             auto root = SceneRoot::GetInstance<LevelUpRoot>();
             ASSERT_TRUE(root && root->GoldBonus);
             *levelUpGold = *root->GoldBonus;
             EXPECT_GT(*levelUpGold, 0);
             t.Click("CloseButton");
           },
           "FeatureUnlocked"},
          {"loop-feature-closed", [](T& t) { t.Click("CloseButton"); }, "Sales"},
          {"loop-level-offer-bought",
           [this](T& t) {
             const Holdings was = Held();
             t.Click("BuyButton");
             t.WaitFor("SalesRewardPopup");
             // The level offer's coins, through the approving store.
             EXPECT_EQ(Held().coins, was.coins + 500);
             EXPECT_EQ(Held().gold, was.gold);
           },
           "SalesRewardPopup"},
          {"loop-level-offer-reward-closed", [](T& t) { t.Click("CloseButton"); }, "Sales"},
          {"loop-promotion-closed",
           [](T& t) {
             const Holdings was = Held();
             t.Click("CloseButton");
             t.WaitFor("EventInfo");
             EXPECT_EQ(Held().gold, was.gold) << "the promotion was not bought";
           },
           "EventInfo"},
          {"loop-event-info-closed",
           [](T& t) {
             t.Click("OkButton");
             t.WaitFor("RewardPopup");
             // The event's claim: the bombs its reward names (a stock, not an addition).
             EXPECT_EQ(Held().boosts.at("bomb"), 7);
           },
           "RewardPopup"},
          {"loop-event-reward-closed", [](T& t) { t.Click("CloseButton"); }, "SpinningWheel"},
          {"loop-wheel-spin",
           [](T& t) {
             auto root = SceneRoot::GetInstance<SpinningWheelRoot>();
             ASSERT_TRUE(root);
             EXPECT_EQ(root->shownWheel(), WheelType::WoodenWheel);
             const Holdings was = Held();
             EXPECT_EQ(was.woodenTickets, 1);
             t.Click("SpinDefault");
             t.WaitFor("JackpotRewardPopup", 30);
             // The ticket paid for the spin: no gold was taken.
             EXPECT_EQ(Held().woodenTickets, 0);
             EXPECT_EQ(Held().gold, was.gold);
           },
           "JackpotRewardPopup"},
          {"loop-wheel-reward-closed", [](T& t) { t.Click("CloseButton"); }, "SpinningWheel"},
          {"loop-wheel-closed", [](T& t) { t.Click("WoodenClose"); }, "AllTournaments"},
          {"loop-main-menu", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
          {"loop-checked",
           [this, callsAtRound, levelUpGold](T& t) {
             // The game server heard the loop in this order: the round, the level-up's offer
             // (asked for at the level-up and again by its popup), the event's claim and the spin.
             EXPECT_EQ(CallsFrom(*callsAtRound),
                       (std::vector<std::string>{"/game/start_round", "/android_offers/generate", "/game/eor",
                                                 "/android_offers/generate", "/events/tutorial", "/missions/eor"}));
             const game_testing::ServerPlayer player = server.Player();
             EXPECT_TRUE(player.events.front().claimed);
             EXPECT_EQ(player.roundsSettled.count("/game/eor") ? player.roundsSettled.at("/game/eor") : 0, 1);
             // The gold: the level-up's only (the promotion was not bought, the spin took a ticket).
             EXPECT_EQ(Held().gold, before->gold + *levelUpGold);
             EXPECT_EQ(Held().woodenTickets, 0);
             Tracking::Track("marker");
             EXPECT_TRUE(WaitInRealTime(t, [&] {
               const auto targets = analytics.collector.Targets();
               return !targets.empty() && targets.back().find("/marker/") != std::string::npos;
             }));
             EXPECT_EQ(OpenedPopups(analytics.collector.Targets()),
                       (std::vector<std::string>{"level_offer", "sale", "event", "wheel"}));
           },
           "NewHome"},
          {"loop-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
}

TEST_P(MetaLoopTest, a_level_up_round_returns_through_its_screens_and_the_whole_popup_queue) {
  PlayTourInOrientation(GetParam(), Route());
}

INSTANTIATE_TEST_SUITE_P(Orientations, MetaLoopTest, ::testing::Values(false, true),
                         [](const auto& info) { return OrientationName(info.param); });

}  // namespace
