// The live-events popup against the loopback game server: each active event with a gift
// waiting gets its info screen, then its claim, before the next one's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"
#include "meta/events/regular_events_model.h"
#include "meta/popup_providers/regular_events_notification.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/neighbours/i_video_ads_manager.h"

using namespace economy_testing;

namespace {

// Keeps only the rewards of each call, in call order, and returns no routine, so a claim has no
// popup to wait for.
struct GiftPopups : RewardPopups {
  std::vector<RewardList> shown;
  engine::RoutinePtr Show(RewardPopups::Kind, const std::string&, const std::string&, const RewardList& rewards, bool,
                          bool) override {
    shown.push_back(rewards);
    return nullptr;
  }
};

// Notes each info screen with what the server had claimed by then.
struct InfoScreens : EventInfoScreen {
  // Not owned. The fixture's constructor sets it before a provider runs, and Show dereferences it
  // without a check.
  game_testing::GameServer* server = nullptr;
  std::vector<std::string> log;
  engine::RoutinePtr Show(const RegularEventModel& event) override {
    std::string claimed;
    // Reads the server at the moment of the call, so a claim sent before its own info screen would
    // show up in that screen's entry. With only e-done claimed, the text becomes " e-done".
    for (const auto& e : server->Player().events)
      if (e.claimed) claimed += " " + e.id;
    log.push_back(event.Id + " (claimed:" + claimed + ")");
    return nullptr;
  }
};

struct EventsPopupTest : EconomyTest {
  std::shared_ptr<RegularEventsModel> model = std::make_shared<RegularEventsModel>();
  std::shared_ptr<GiftPopups> popups = std::make_shared<GiftPopups>();
  std::shared_ptr<InfoScreens> info = std::make_shared<InfoScreens>();

  EventsPopupTest() {
    info->server = &server;
    injector.Bind<IRegularEventsModel>(model);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<EventInfoScreen>(info);
    injector.Bind<IVideoAdsManager>(nullptr);
    injector.Bind<Cooldowns>(std::make_shared<Cooldowns>());
    Start();
    UpdateFromGameStateTransaction::GameState state;
    state.Level = 10;
    Apply<UpdateFromGameStateTransaction>(state, "test");
    model->Initialize();

    // Edits a local player; the events reach the server only through SetPlayer below.
    auto p = server.Player();
    using E = game_testing::ServerPlayer::Event;
    // The claimed event sits between the two unclaimed ones, so the test also covers stepping over
    // it to reach e-cube.
    p.events = {E{"e-one", "empowered_cube"}, E{"e-done", "double_coins"}, E{"e-cube", "empowered_cube"}};
    p.events[1].claimed = true;
    // The two amounts differ, so the recorded popups tell which gift came first.
    p.events[0].rewards = {{"sort", 1}};
    p.events[2].rewards = {{"sort", 2}};
    server.SetPlayer(p);
  }
};

TEST_F(EventsPopupTest, two_unclaimed_events_show_their_info_and_then_their_claim_each_in_turn) {
  // The model was initialized before the server got its events, so it has to fetch them before the
  // provider is asked.
  auto refresh = model->RefreshFromBackend();
  ASSERT_TRUE(refresh);
  ASSERT_TRUE(StepUntilDone(refresh));

  RegularEventsNotification provider;
  injector.Inject(provider);
  ASSERT_TRUE(provider.HasNotification());
  NotificationProvider::PostActions actions;
  auto running = runner->StartRoutine(provider.RunNotification(actions));
  ASSERT_TRUE(StepUntilDone(running));

  // The ids follow the server's list, not the order of claiming. That e-one is in the second entry
  // proves its claim had reached the server before the info screen of e-cube opened.
  EXPECT_EQ(info->log, (std::vector<std::string>{"e-one (claimed: e-done)", "e-cube (claimed: e-one e-done)"}));
  EXPECT_EQ(popups->shown, (std::vector<RewardList>{{{RewardType::EnhancedSort, 1}}, {{RewardType::EnhancedSort, 2}}}));
  for (const auto& e : server.Player().events) EXPECT_TRUE(e.claimed) << e.id;
  // The claims alone must empty the provider: the test does no second refresh.
  EXPECT_FALSE(provider.HasNotification());
  EXPECT_TRUE(actions.empty());
}

}  // namespace
