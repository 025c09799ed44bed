/*
 * Runs the game's tracking against a test collector and compares the request targets that arrive.
 * Small fakes give the injected services fixed answers, and StartUp binds them and goes through
 * the launch in the order the service needs: Initialize, injection, then OnApplicationReady. The
 * tests cover the held-back session start, the takeover of an install, the texts built by
 * TrackingCalls and the two thin adapters. Time is moved by the rig, and a test waits with Pump
 * until the expected calls have arrived.
 */
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "foundation/injection/injector.h"
#include "shell/migration/native_client_migration.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "telemetry/game_tracking/client_tracking.h"
#include "telemetry/game_tracking/economy_tracking_calls.h"
#include "telemetry/game_tracking/game_tracking_service.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/tracking.h"
#include "../../tracking/tests/tracking_rig.h"

using namespace Zintu::Services::Tracking;
using tracking_testing::TrackingRig;

namespace {

// One flag drives both answers, so a logged-out player also has no user id.
struct Social : IFacebookManager {
  bool loggedIn = true;
  engine::RoutinePtr Initialize() override { return nullptr; }
  bool IsLoggedIn() const override { return loggedIn; }
  std::string UserId() const override { return loggedIn ? "fb-77" : ""; }
  void HandleGiftLink() override {}
};
struct Weekly : WeeklyTournamentModel {
  int GetOpponentsCount() const override { return 4; }
};
struct Server : IBackend {
  void Initialize() override {}
  std::string GetDeviceId() override { return "dev"; }
  std::string GetUserId() override { return "server-user"; }
};
// Reports one active event of fixed id and type, which the session start is expected to carry.
struct Events : IRegularEventsModel {
  void Initialize() override {}
  bool IsEventActive(RegularEventType) const override { return true; }
  bool IsInitialized() const override { return true; }
  std::vector<RegularEventModel> GetActiveEvents() const override {
    RegularEventModel event;
    event.Id = "ev-9";
    event.EventType = RegularEventType::DoubleXp;
    return {event};
  }
};
struct Promotions : IPromotionManager {
  void Initialize() override {}
  void CheckForEnqueuablePromotionForTrigger(PromoTrigger) override {}
  bool IsPromotionAvailable() const override { return true; }
  std::string CurrentPromotionId() const override { return "promo-3"; }
};
// Both answers come from the one optional, so they cannot contradict each other; left empty, the
// lives are limited.
struct UnlimitedLives : FakeResource {
  std::optional<UtcTime> end;
  bool IsUnlimited() override { return end.has_value(); }
  std::optional<UtcTime> UnlimitedEndDate() const override { return end; }
};
// Puts the lives above in place of the fake player's own, so a test can set their end date.
struct Player : FakeMainPlayer {
  UnlimitedLives unlimited;
  IResource& Lives() override { return unlimited; }
};

// The launcher's and the application's parts of the start-up, around the collector.
struct StartUp {
  TrackingRig rig{false};
  Injection::Injector injector;
  std::shared_ptr<Social> social = std::make_shared<Social>();
  std::shared_ptr<Player> player = std::make_shared<Player>();
  std::shared_ptr<GameTrackingService> service;

  StartUp() {
    injector.Bind<IFacebookManager>(social);
    injector.Bind<WeeklyTournamentModel>(std::make_shared<Weekly>());
    injector.Bind<ConfigService>(std::make_shared<ConfigService>());
    injector.Bind<IBackend>(std::make_shared<Server>());
    injector.Bind<IMainPlayer>(player);
    injector.Bind<IRegularEventsModel>(std::make_shared<Events>());
    injector.Bind<IPromotionManager>(std::make_shared<Promotions>());
    injector.Bind<UserSettings>(std::make_shared<UserSettings>());
    // Values that differ from one another, so a parameter filled from the wrong source shows up.
    player->level = 12;
    player->resources[ResourceType::Gold].amount = 40;
    player->boosts[BoostBaseType::SuperCube].amount = 2;
    // Set before Launch so that the client already talks to the collector when Initialize starts
    // it; Initialize would extend this client, not replace it.
    Tracking::SetHttpClient(rig.http);
    // Passes the host part alone, since Endpoint() appends "/qmua/w" itself.
    service = std::make_shared<GameTrackingService>(rig.collector.Endpoint(""));
  }
  // Injects after Initialize, which shows that starting the client needs none of the game's
  // services.
  void Launch() {
    service->Initialize();
    injector.Inject(*service);
  }
};

// Follows one run through its three states: started but not ready, ready, and reset. The "level"
// parameter is the sign of the game's provider, so it must be absent, then 12, then absent again.
TEST(GameTrackingService, TheSessionStartsOnlyOnceTheApplicationIsReadyWithTheGamesParameters) {
  StartUp app;
  app.Launch();
  EXPECT_EQ(app.service->Endpoint(), app.rig.collector.Endpoint());
  EXPECT_EQ(Tracking::environment(), Environment::Release);
  // Three seconds is well over the 1.1 that suffice after OnApplicationReady, so a missing "pgr"
  // means it is held back and not merely late.
  app.rig.Advance(3);
  Tracking::Track("early");
  // Ordinary events are not held back with the session start; this one arrives, but without the
  // game's parameters.
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("early").size() == 1; }));
  EXPECT_TRUE(app.rig.TargetsOf("pgr").empty());
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("early")[0], "level"), "<absent>");

  app.service->OnApplicationReady();
  app.rig.Advance(1.1);
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("pgr").size() == 1; }));
  const std::string start = app.rig.TargetsOf("pgr")[0];
  EXPECT_EQ(TrackingRig::Param(start, "friends_playing"), "4");
  EXPECT_EQ(TrackingRig::Param(start, "s"), "fb-77");
  const std::vector<std::string> keys = TrackingRig::Keys(start);
  // The provider's 17 parameters close the request, after the client's own, and their order is
  // part of what is checked.
  const std::vector<std::string> game(keys.end() - 17, keys.end());
  EXPECT_EQ(game, (std::vector<std::string>{"level", "gold_pit", "coins_pit", "lives_pit", "bomb_pit", "time_pit",
                                            "color_pit", "hole_pit", "sort_pit", "qmbeuserid", "current_event_id",
                                            "current_event_type", "current_sale_active", "current_sale_id", "layout",
                                            "fb", "gdpr_ad"}));
  EXPECT_EQ(TrackingRig::Param(start, "level"), "12");
  EXPECT_EQ(TrackingRig::Param(start, "gold_pit"), "40");
  // The SuperCube boost set in StartUp is reported under the name "sort_pit".
  EXPECT_EQ(TrackingRig::Param(start, "sort_pit"), "2");
  EXPECT_EQ(TrackingRig::Param(start, "qmbeuserid"), "server-user");
  EXPECT_EQ(TrackingRig::Param(start, "current_event_type"), "DoubleXp");
  EXPECT_EQ(TrackingRig::Param(start, "current_sale_id"), "promo-3");
  EXPECT_EQ(TrackingRig::Param(start, "fb"), "1");
  EXPECT_EQ(TrackingRig::Param(start, "gdpr_ad"), "0");

  // A round, as the start- and end-of-round commands report it.
  Tracking::roundTracker().TrackStartOfRound(0, "default");
  Tracking::roundTracker().TrackEndOfRound(0, "default", 2500, static_cast<int>(RoundOutcome::RoundWon));
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("eor").size() == 1; }));
  // The round calls are given 0, so the 12 comes from the player's level.
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("eor")[0], "level"), "12");
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("eor")[0], "score"), "2500");

  app.service->Reset();
  Tracking::Track("after_reset");
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("after_reset").size() == 1; }));
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("after_reset")[0], "level"), "<absent>");
}

// The logged-out counterpart of the test above: the friends count is left out entirely, while "fb"
// is still sent, as 0.
TEST(GameTrackingService, WithoutASocialLoginTheStartCarriesNoFriendsAndUnlimitedLivesCountWholeHours) {
  StartUp app;
  app.social->loggedIn = false;
  // 90 minutes, less the few seconds the test takes, is more than one hour and less than two, so
  // it is reported as 1.
  app.player->unlimited.end = engine::Clock::UtcNow() + std::chrono::minutes(90);
  app.Launch();
  app.service->OnApplicationReady();
  app.rig.Advance(2.1);
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("pgr").size() == 1; }));
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("pgr")[0], "friends_playing"), "<absent>");
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("pgr")[0], "u_lives_pit"), "1");
  EXPECT_EQ(TrackingRig::Param(app.rig.TargetsOf("pgr")[0], "fb"), "0");
}

TEST(GameTrackingService, ATakenOverInstallMarksTheInstallEventsAsSent) {
  StartUp app;
  // Set before Launch because Initialize is where a pending takeover is looked for.
  engine::PlayerPrefs::Instance().SetInt(NativeClientMigration::PREVENT_APA_CALL, 1);
  app.Launch();
  // Initialize has to clear the pending state itself, or the next launch would take the install
  // over again.
  EXPECT_FALSE(NativeClientMigration::NeedsMigrateTracking());
  EXPECT_TRUE(Tracking::HasAlreadyTrackedOnce("apa"));
  EXPECT_TRUE(Tracking::HasAlreadyTrackedOnce("macd"));
  // Just the two install events are marked; the device event must still go out for a player who
  // was taken over.
  EXPECT_FALSE(Tracking::HasAlreadyTrackedOnce("device"));
}

// Sends one or more samples through each kind of call and compares the exact texts in order. The
// inputs are in mixed case and the expected values in lower case, so the conversion is covered
// too.
TEST(TrackingCalls, TheVocabularyBuildsItsEvents) {
  TrackingRig rig;
  TrackingCalls::TrackRequestSend(LifeRequestType::AskForLife, {"a", "b"});
  TrackingCalls::TrackSpend("Boost", "MysticBomb", 1, ResourceType::Gold, 9);
  TrackingCalls::TrackBoostUsage(BoostBaseType::ColorSplash);
  // A mission event without a mission keeps its parameters and fills them with NULL.
  TrackingCalls::TrackMission("open_missions", nullptr);
  // German writes 0.5 as "0,5", which is escaped to "0%2C5" in the expected text. The culture is
  // static state, so it is set back to en-US below before the remaining calls.
  TrackingCalls::SetDeviceCulture(engine::CultureInfo("de-DE"));
  TrackedMission mission{"m1", 0.5, "ExplodeGems", 30, MissionType::MissionXpEarn};
  TrackingCalls::TrackMission("complete_play", &mission);
  TrackingCalls::SetDeviceCulture(engine::CultureInfo("en-US"));
  TrackingCalls::TrackResourceIncrease("coins", "eor", ResourceType::Coins, 120, "round-1");
  RewardsDelta spin;
  // Two changed amounts make two "inc" events, gold before bomb; the amounts left at zero send
  // nothing.
  spin.GoldDelta = 5;
  spin.BombBoostsDelta = 1;
  TrackingCalls::TrackSpin(spin, "Wooden");
  // The middle reward has no type and is skipped, so three entries give two events.
  std::vector<TrackedReward> league{{RewardType::Gold, 10}, {std::nullopt, 3}, {RewardType::Bomb, 2}};
  TrackingCalls::TrackGtEot(&league);
  // A null list sends nothing, and neither does the missing jackpot below.
  TrackingCalls::TrackGtEot(nullptr);
  // Coins of 0 are left out, so this jackpot gives the single gold event that ends the list.
  TrackingCalls::TrackTbEotClaim(TrackedJackpot{.gold = 5, .coins = 0});
  TrackingCalls::TrackTbEotClaim(std::nullopt);
  // One each for request, spend, boost and resource increase, two missions, two for the spin, two
  // for the league and one for the jackpot make 11.
  ASSERT_TRUE(rig.Pump([&] { return rig.Calls().size() == 11; }));
  const std::vector<std::string> expected{
      "/qmua/w/rqs/?type=inbox_rqs_lives&user_ids=a%2Cb&num_sent=2&",
      "/qmua/w/spend/?itype=boost&itemid=mysticbomb&qt=1&currency=gold&price=9&",
      "/qmua/w/boost/?type=colorsplash&",
      "/qmua/w/mission/?action=open_missions&id=NULL&progress=NULL&kind=NULL&goal=NULL&type=NULL&",
      "/qmua/w/mission/?action=complete_play&id=m1&progress=0%2C5&kind=explodegems&goal=30&type=missionxpearn&",
      "/qmua/w/inc/?category=coins&isource=eor&currency=coins&quantity=120&tid=round-1&",
      "/qmua/w/inc/?category=reward&isource=spinner&currency=gold&quantity=5&tid=wooden&",
      "/qmua/w/inc/?category=reward&isource=spinner&currency=bomb&quantity=1&tid=wooden&",
      "/qmua/w/inc/?category=gt&isource=eot&currency=gold&quantity=10&tid=&",
      "/qmua/w/inc/?category=gt&isource=eot&currency=bomb&quantity=2&tid=&",
      "/qmua/w/inc/?category=tb&isource=eot&currency=gold&quantity=5&tid=&",
  };
  std::vector<std::string> targets;
  for (const auto& t : rig.collector.Targets()) {
    const auto call = t.substr(0, t.find("/?"));
    // These calls come from the client itself and not from the lines above, so they are taken out
    // before the lists are matched by position.
    if (call.ends_with("/awake") || call.ends_with("/pgr") || call.ends_with("/device") || call.ends_with("/apa")) continue;
    targets.push_back(t);
  }
  ASSERT_EQ(targets.size(), expected.size());
  // Compares the beginning only, because the client's common parameters follow the event's own.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(targets[i].rfind(expected[i], 0), 0u) << targets[i];
}

TEST(ClientTracking, TheShellsInterfaceReachesTheClientAndIsQuietBeforeIt) {
  ClientTracking tracking;
  // No client is running yet, so the call must return quietly and "before" is not sent later.
  EXPECT_NO_THROW(tracking.Track("before", {{"a", "1"}}));
  TrackingRig rig;
  tracking.SetVyxUserId("v-1");
  // The parameters are given as b, a but arrive as a, b, because a std::map hands them over sorted
  // by key.
  tracking.Track("shell", {{"b", "2"}, {"a", "1"}});
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("shell").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("shell")[0].rfind("/qmua/w/shell/?a=1&b=2&", 0), 0u);
  EXPECT_EQ(TrackingRig::Param(rig.TargetsOf("shell")[0], "vyxuserid"), "v-1");
  EXPECT_EQ(tracking.Id(), Tracking::Id());
}

}  // namespace

// Calls through the base class pointer, as the economy does, so the overrides and the order of
// their arguments are covered along with the resulting texts.
TEST(TrackingCalls, TheEconomysCallsAreSentAsTheVocabularysEvents) {
  TrackingRig rig;
  std::shared_ptr<EconomyTrackingCalls> economy = std::make_shared<GameEconomyTrackingCalls>();
  economy->TrackSpend("life", "life", 1, ResourceType::Gold, 12);
  economy->TrackBoostUsage(BoostBaseType::BlackHole);
  economy->TrackResourceIncrease("mainmenu", "video_ads", ResourceType::Coins, 50, "ad-1");
  // Waits for the three events by name, so other calls the client makes do not disturb the count.
  ASSERT_TRUE(rig.Pump([&] { return rig.TargetsOf("spend").size() == 1 && rig.TargetsOf("boost").size() == 1 &&
                                    rig.TargetsOf("inc").size() == 1; }));
  EXPECT_EQ(rig.TargetsOf("spend")[0].rfind("/qmua/w/spend/?itype=life&itemid=life&qt=1&currency=gold&price=12&", 0), 0u);
  EXPECT_EQ(rig.TargetsOf("boost")[0].rfind("/qmua/w/boost/?type=blackhole&", 0), 0u);
  EXPECT_EQ(rig.TargetsOf("inc")[0].rfind("/qmua/w/inc/?category=mainmenu&isource=video_ads&currency=coins&quantity=50&tid=ad-1&", 0), 0u);
}

namespace {

// Both popups share the event "ltp" and are told apart by "type", which the GDPR popup does not
// send. OnApplicationReady is not needed, since the popups do not depend on the game's parameters.
TEST(GameTrackingService, TheLegalPopupsAreTrackedAsLtpWithTheirSectionsVersion) {
  StartUp app;
  app.Launch();
  app.rig.Advance(3);
  app.service->TrackGdprPopup("0");
  app.service->TrackAdsPopup("2");
  ASSERT_TRUE(app.rig.Pump([&] { return app.rig.TargetsOf("ltp").size() == 2; }));
  const auto sent = app.rig.TargetsOf("ltp");
  EXPECT_EQ(TrackingRig::Param(sent[0], "action"), "0");
  EXPECT_EQ(TrackingRig::Param(sent[0], "type"), "<absent>");
  // The ConfigService from StartUp has had no configuration loaded, and its version is 0.
  EXPECT_EQ(TrackingRig::Param(sent[0], "ltp_version"), "0");
  EXPECT_EQ(TrackingRig::Param(sent[1], "action"), "2");
  EXPECT_EQ(TrackingRig::Param(sent[1], "type"), "ads");
  EXPECT_EQ(TrackingRig::Param(sent[1], "ltp_version"), "0");
}

}  // namespace
