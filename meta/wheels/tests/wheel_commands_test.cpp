// The spin commands on the real player model against the loopback game server, with the
// shipped wheel tables and an injected UTC clock.
#include <gtest/gtest.h>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/player/reward_transactions.h"
#include "engine/core/clock.h"
#include "engine/core/routine_handle.h"
#include "meta/rewards/spinning_wheel_configuration.h"
#include "meta/wheels/wheel_commands.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/menu_modals/store_screens.h"
#include "shell/neighbours/testing/stub_ads_services.h"
#include "shell/neighbours/video_ad_commands.h"
#include "shell/settings/user_settings.h"

using namespace economy_testing;

namespace {

// Records which currency a shop was asked for and shows nothing. The null routine means there is
// nothing to wait for.
struct Shops : StoreScreens {
  std::vector<ResourceType> opened;
  engine::RoutinePtr ShowShop(ResourceType currency) override {
    opened.push_back(currency);
    return nullptr;
  }
};

struct Popups : RewardPopups {
  std::vector<std::string> shown;
  engine::RoutinePtr Show(Kind kind, const std::string& header, const std::string&, const RewardList& rewards, bool,
                          bool) override {
    // Packs a popup into one comparable line: kind number, header, then type and amount of the
    // first reward, as in "1 You earned WoodSpin 1". A popup with an empty reward list makes at(0)
    // throw, so it cannot pass unnoticed. The message text and both flags are left out.
    shown.push_back(std::to_string(static_cast<int>(kind)) + " " + header + " " +
                    std::string(engine::EnumName(rewards.at(0).first)) + " " + std::to_string(rewards.at(0).second));
    return nullptr;
  }
};

// Plays at once and ends as told.
struct Videos : StubVideoAdsService {
  VideoAdsState endState = VideoAdsState::CompletedOffer;
  Videos() { ready = true; }
  // Both states are announced inside this call, so a whole video passes without stepping a frame.
  // Tests choose the outcome by setting endState beforehand.
  void ShowVideoAd() override {
    Announce(VideoAdsState::Playing);
    Announce(endState);
  }
};

struct Notifications : LocalNotifications {
  std::vector<Type> cancelled;
  void Cancel(Type type) override { cancelled.push_back(type); }
};

class WheelCommandsTest : public EconomyTest {
 protected:
  std::shared_ptr<MetaSpinningWheelConfiguration> configuration = std::make_shared<MetaSpinningWheelConfiguration>();
  std::shared_ptr<Shops> shops = std::make_shared<Shops>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<Notifications> wheelNotifications = std::make_shared<Notifications>();
  std::shared_ptr<MetaSpinningWheelTimers> timers = std::make_shared<MetaSpinningWheelTimers>();

  WheelCommandsTest() {
    LocalizationService::Instance().Initialize();
    injector.Bind<MetaSpinningWheelConfiguration>(configuration);
    injector.Bind<IBoostConfigurations>(prices);
    injector.Bind<StoreScreens>(shops);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<IVideoAdsService>(videos);
    injector.Bind<IVideoAdsManager>(nullptr);
    injector.Bind<TailoredAdsPopups>(std::make_shared<TailoredAdsPopups>());
    injector.Bind<LocalNotifications>(wheelNotifications);
    injector.Bind<SpinningWheelTimers>(timers);
    settings->MarkSeen();
    SetOnline(true);
    Start();
    // Bound uninjected: the video command only asks whether the ads question was seen.
    injector.Bind<UserSettings>(settings);
  }

  // Returns the player's own inventory by reference, so tests set counters and times on it
  // directly before running a command.
  SpinningWheelWoodInventory& Wood() { return player->WoodInventory(); }
  SpinningWheelDiamondInventory& Diamond() { return player->DiamondInventory(); }
  // Reaches the wanted amount by applying the difference as a transaction: going from 20 to 5
  // applies -15. The starting amount therefore does not matter.
  void SetGold(int amount) {
    const int now = player->Gold().Amount();
    Apply<UpdateResourcesTransaction>(RewardType::Gold, amount - now);
  }
  // A null routine counts as finished at once, because there is nothing to start. Otherwise the
  // routine is started and stepped, and the result tells whether it came to its end.
  bool Run(engine::RoutinePtr routine) {
    if (!routine) return true;
    return StepUntilDone(runner->StartRoutine(std::move(routine)));
  }
};

// The bar counter holds the spins already made, so a counter of 3 gives a count of 4 and no
// jackpot, while 4 gives 5 and wins it. The number of jackpots won so far selects which jackpot
// comes next, counted from zero.
TEST_F(WheelCommandsTest, AResultHoldsTheSegmentAndOnTheFifthSpinTheJackpotAddedToTheServerDelta) {
  struct Case {
    WheelType wheel;
    int bar, won;
    bool jackpot;
  };
  for (const Case& c : {Case{WheelType::WoodenWheel, 3, 0, false}, Case{WheelType::WoodenWheel, 4, 2, true},
                        Case{WheelType::DiamondWheel, 4, 0, true}, Case{WheelType::DiamondWheel, 0, 1, false}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.wheel)) + " bar " + std::to_string(c.bar));
    auto* inventory = player->InventoryData(c.wheel);
    inventory->JackpotBarCounter = c.bar;
    inventory->JackpotsWonCounter = c.won;
    // Repeats the calculation and compares it with whichever segment came up, so the checks do not
    // depend on a particular outcome.
    for (int roll = 0; roll < 20; ++roll) {
      const SpinningWheelSpinResult result = factory.Get<CalculateNextSpinResultCommand>()->Execute(c.wheel);
      const auto& table = configuration->GetRewards(c.wheel);
      ASSERT_GE(result.RewardIndex, 0);
      ASSERT_LT(result.RewardIndex, static_cast<int>(table.WheelRewards.size()));
      const RewardsDelta& segment = table.WheelRewards[static_cast<std::size_t>(result.RewardIndex)].RewardsDelta;
      EXPECT_EQ(result.Reward.RewardsDelta, segment);
      EXPECT_EQ(result.JackpotCount, c.bar + 1);
      const RewardsDelta jackpot = configuration->GetJackpotDelta(c.won, c.wheel);
      // The type of the coming jackpot is filled in on each spin, won or not. JackpotDelta, by
      // contrast, is present just on the winning spin.
      EXPECT_EQ(result.JackpotType, SpinningWheelReward::GetRewardType(*events, jackpot));
      // Works on a copy, since AddNullables changes the delta it is called on and segment refers
      // into the configuration's table.
      RewardsDelta expected = RewardsDelta::CopyOf(segment);
      if (c.jackpot) expected.AddNullables(jackpot);
      // Reward stays the bare segment even on a winning spin, while RewardBE also carries the
      // jackpot. Swapping the two would lose the jackpot on the server side or count it in the
      // segment.
      EXPECT_EQ(result.RewardBE.RewardsDelta, expected);
      EXPECT_EQ(result.JackpotDelta.has_value(), c.jackpot);
      if (c.jackpot) {
        EXPECT_EQ(*result.JackpotDelta, jackpot);
      }
    }
    EXPECT_EQ(inventory->JackpotBarCounter, c.bar);  // nothing stored
  }
  // The wooden wheel's third jackpot is two hours of unlimited lives.
  EXPECT_EQ(configuration->GetJackpotDelta(2, WheelType::WoodenWheel).UnlimitedSecondsLife, 7200);
}

// The gold rows sit on both sides of each price: 5 passes and 4 fails for the diamond wheel, 2
// passes and 1 fails for the wooden one. The shop opens just when gold is short. A video spin is
// refused here even with 50 gold, and being offline refuses a paid spin without opening the shop.
TEST_F(WheelCommandsTest, ASpinIsGrantedByKindGoldAndConnection) {
  struct Case {
    WheelType wheel;
    SpinningWheelSpinningType type;
    int gold;
    bool online, granted, shop;
  };
  using T = SpinningWheelSpinningType;
  for (const Case& c : {Case{WheelType::DiamondWheel, T::SpendGold, 5, true, true, false},
                        Case{WheelType::DiamondWheel, T::SpendGold, 4, true, false, true},
                        Case{WheelType::WoodenWheel, T::SpendGold, 2, true, true, false},
                        Case{WheelType::WoodenWheel, T::SpendGold, 1, true, false, true},
                        Case{WheelType::WoodenWheel, T::FreeSpin, 0, true, true, false},
                        Case{WheelType::WoodenWheel, T::WatchVideo, 50, true, false, false},
                        Case{WheelType::DiamondWheel, T::SpendGold, 50, false, false, false}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.wheel)) + " " + std::string(engine::EnumName(c.type)) + " " +
                 std::to_string(c.gold));
    SetGold(c.gold);
    // Each row sets its own connection state, so the offline row cannot affect another one if the
    // rows are reordered.
    SetOnline(c.online);
    shops->opened.clear();
    auto grant = factory.Get<GrantSpinAsyncCommand>();
    ASSERT_TRUE(Run(grant->Run(c.wheel, c.type)));
    // Gives anything the command started without waiting for it time to run before the shop calls
    // are counted.
    world.StepFrames(2);
    EXPECT_EQ(grant->SpinGranted, c.granted);
    EXPECT_EQ(shops->opened.size(), c.shop ? 1u : 0u);
    EXPECT_EQ(player->Gold().Amount(), c.gold);  // never taken here
  }
}

// The segment gives 10 gold and the spin costs 2, so the server is told 10 - 2 = 8. The player
// still receives the full 10, going from 20 to 30, because this command does not take the price
// from the local balance.
TEST_F(WheelCommandsTest, APaidSpinTellsTheServerTheNetGoldAndThePlayerGetsTheSegment) {
  SetGold(20);
  RewardsDelta segment;
  segment.GoldDelta = 10;
  // This local delta hides the fixture's member of the same name, which is why the fault below is
  // set through this->server.
  RewardsDelta server = RewardsDelta::CopyOf(segment);
  RewardsDelta price;
  price.GoldDelta = -2;
  server.AddNullables(price);
  auto grant = factory.Get<GrantSpinningWheelRewardsAsyncCommand>();
  ASSERT_TRUE(Run(grant->Run(segment, server, WheelType::WoodenWheel, TimeoutBehaviourType::DiscardFromQueue)));
  EXPECT_TRUE(grant->Successful);
  EXPECT_NE(BodyOf("/missions/eor").find("\"gold\":8"), std::string::npos) << BodyOf("/missions/eor");
  EXPECT_EQ(player->Gold().Amount(), 30);
  EXPECT_TRUE(telemetry->Has("spend spin WoodenWheel 1 Gold 2"));

  // An error answer: a warning, nothing applied, no spend event.
  telemetry->events.clear();
  server.GoldDelta = 10;
  this->server.SetFault("/missions/eor", game_testing::GameFault{.status = 500});
  auto failing = factory.Get<GrantSpinningWheelRewardsAsyncCommand>();
  ASSERT_TRUE(Run(failing->Run(segment, server, WheelType::WoodenWheel, TimeoutBehaviourType::DiscardFromQueue)));
  EXPECT_FALSE(failing->Successful);
  EXPECT_TRUE(Logged("Spinning wheel: error sending backend call"));
  // Still 30 from the first grant; an applied segment would have made it 40.
  EXPECT_EQ(player->Gold().Amount(), 30);
  EXPECT_TRUE(telemetry->events.empty());
}

// With 4 spins on the bar the next one is the fifth and wins, and with 2 jackpots already won it
// is the third jackpot that is due, the one with unlimited lives.
TEST_F(WheelCommandsTest, AGrantedJackpotSpinAppliesTheJackpotCountsItAndReportsTheMission) {
  Wood().JackpotBarCounter = 4;
  Wood().JackpotsWonCounter = 2;
  // Both counters must be set before this call, because the result is worked out from them. The
  // same result is used again for the failing grant below, so the two runs differ in the server's
  // answer and not in the reward.
  SpinningWheelSpinResult result = factory.Get<CalculateNextSpinResultCommand>()->Execute(WheelType::WoodenWheel);
  ASSERT_TRUE(result.JackpotDelta);
  auto grant = factory.Get<GrantSpinResultAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(grant->ExecuteAsync(result, WheelType::WoodenWheel)));
  EXPECT_TRUE(grant->Finished);
  EXPECT_TRUE(grant->Successful);
  EXPECT_EQ(Wood().JackpotsWonCounter, 3);
  EXPECT_TRUE(player->Lives().IsUnlimited());  // the jackpot's two hours
  // An assertion that stops the test, since the next line reads the first entry.
  ASSERT_EQ(missions->tracked.size(), 1u);
  EXPECT_EQ(missions->tracked[0], std::make_pair(MissionType::MissionSpinWoodJackpot, 1));

  // A failing call applies neither segment nor jackpot, and still finishes.
  server.SetFault("/missions/eor", game_testing::GameFault{.status = 500});
  auto failing = factory.Get<GrantSpinResultAsyncCommand>();
  ASSERT_TRUE(StepUntilDone(failing->ExecuteAsync(result, WheelType::WoodenWheel)));
  EXPECT_TRUE(failing->Finished);
  EXPECT_FALSE(failing->Successful);
  // The counter and the mission list keep the values from the successful grant, which shows that
  // the failed one added nothing.
  EXPECT_EQ(Wood().JackpotsWonCounter, 3);
  EXPECT_EQ(missions->tracked.size(), 1u);
}

// The clock is set 85800 seconds after t0. The 600-second wait for the next video then ends at t0
// + 86400, the very moment at which the daily count is reset, so both expected times are the same.
TEST_F(WheelCommandsTest, AWatchedVideoGivesATicketAndSetsTheTimesOnTheUtcClock) {
  // 2026-01-01 23:50 UTC.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t0 + 23 * 3600 + 50 * 60)));
  auto video = factory.Get<GrantVideoSpinAsyncCommand>();
  ASSERT_TRUE(Run(video->Run()));
  EXPECT_TRUE(video->SpinGranted);
  EXPECT_EQ(Wood().SpinTickets, 1);
  EXPECT_EQ(Wood().VideosWatchedToday, 1);
  // Both at midnight: the next video after 600 s, the count reset at the start of the next day.
  EXPECT_EQ(UtcClock::ToSystem(Wood().NextVideoSpinTime), engine::SystemTime(std::chrono::seconds(t0 + 86400)));
  EXPECT_EQ(UtcClock::ToSystem(Wood().NextVideosWatchedResetTime), engine::SystemTime(std::chrono::seconds(t0 + 86400)));
  ASSERT_EQ(popups->shown.size(), 1u);
  EXPECT_EQ(popups->shown[0], "1 You earned WoodSpin 1");

  // Cancelled or offline: nothing.
  videos->endState = VideoAdsState::AbortedOffer;
  auto cancelled = factory.Get<GrantVideoSpinAsyncCommand>();
  ASSERT_TRUE(Run(cancelled->Run()));
  SetOnline(false);
  auto offline = factory.Get<GrantVideoSpinAsyncCommand>();
  ASSERT_TRUE(Run(offline->Run()));
  EXPECT_FALSE(cancelled->SpinGranted || offline->SpinGranted);
  // The one ticket is from the first, completed video.
  EXPECT_EQ(Wood().SpinTickets, 1);
}

// A time equal to now already counts as due: a reset 0 seconds away clears the 3 videos, while one
// 60 seconds away keeps them. Likewise a free spin due now gives one ticket, clears its timer and
// cancels one notification, while one 30 seconds away changes nothing.
TEST_F(WheelCommandsTest, TheTimerCheckResetsTheVideoCountAndGivesTheFreeTicketOnlyOnceDue) {
  // Read once, so that all rows are offsets from the same moment.
  const engine::DateTime now = UtcClock::Now();
  struct Case {
    int videos;
    double resetIn;  // seconds from now
    // Empty means that no free spin timer is running, which differs from 0.0, a timer that is due
    // right now.
    std::optional<double> freeIn;
    int videosAfter, ticketsAfter;
    bool cancelled;
  };
  for (const Case& c : {Case{3, 0, std::nullopt, 0, 0, false}, Case{3, 60, std::nullopt, 3, 0, false},
                        Case{0, -60, std::nullopt, 0, 0, false}, Case{0, 60, 0.0, 0, 1, true},
                        Case{0, 60, 30.0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.videos) + " " + std::to_string(c.resetIn));
    Wood().VideosWatchedToday = c.videos;
    Wood().NextVideosWatchedResetTime = now.AddSeconds(c.resetIn);
    // The value is wrapped in an optional because the two branches of the conditional need a
    // common type, which a bare DateTime and nullopt do not have.
    Wood().NextFreeSpinTime = c.freeIn ? std::optional(now.AddSeconds(*c.freeIn)) : std::nullopt;
    Wood().SpinTickets = 0;
    // The recorder is shared by all rows, so an earlier cancellation would otherwise be counted
    // again.
    wheelNotifications->cancelled.clear();
    factory.Get<SpinningWheelCheckTimersCommand>()->Execute();
    EXPECT_EQ(Wood().VideosWatchedToday, c.videosAfter);
    EXPECT_EQ(Wood().SpinTickets, c.ticketsAfter);
    // The timer survives just when one was set and was not yet due; once the ticket is given it is
    // emptied, so the next check has no due timer to pay out again.
    EXPECT_EQ(Wood().NextFreeSpinTime.has_value(), c.freeIn && !c.cancelled);
    EXPECT_EQ(wheelNotifications->cancelled.size(), c.cancelled ? 1u : 0u);
  }
}

}  // namespace
