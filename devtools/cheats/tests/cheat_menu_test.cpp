// The cheat menu and the menu panels on the real player and game server client against
// the loopback game server, with the modal stack and the tournament screens.
#include <gtest/gtest.h>

#include <map>

#include "devtools/cheats/cheat_menu_root.h"
#include "devtools/cheats/cheat_screens.h"
#include "devtools/cheats/cheat_toggle_button.h"
#include "devtools/cheats/events_and_missions_panels.h"
#include "devtools/cheats/menu_cheat_panels.h"
#include "engine/platform/player_prefs.h"
#include "meta/rewards/reward_type_localizer.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/load_modal_scene_command.h"
#include "social/inbox/inbox_root.h"
#include "tournaments/league/league_popups.h"
#include "tournaments/overview/tests/screens_fixture.h"
#include "tournaments/team_battle/tb_result_popups.h"
#include "tournaments/weekly/wt_end_of_tournament.h"

namespace {

// Records each reward popup asked for.
struct RecordedPopups : RewardPopups {
  // Popup requests are kept in call order, so `back()` is the latest one. The two bool arguments
  // are not recorded, and no test here can check them.
  struct Shown {
    Kind kind;
    std::string header, subheader;
    RewardList rewards;
  };
  std::vector<Shown> shown;
  engine::RoutinePtr Show(Kind kind, const std::string& header, const std::string& subheader, const RewardList& rewards,
                          bool, bool) override {
    // Recorded before the null return, which gives the caller no popup routine to wait on. The
    // grant can then finish without anyone closing a popup.
    shown.push_back({kind, header, subheader, rewards});
    return nullptr;
  }
};

// Keeps just the ids, in the order the events were shown, and opens no screen.
struct RecordedEventInfo : EventInfoScreen {
  std::vector<std::string> shown;
  engine::RoutinePtr Show(const RegularEventModel& event) override {
    shown.push_back(event.Id);
    return nullptr;
  }
};

// The two lists are set separately, so a test can have events overall while none is active. That
// is the case where the menu falls back from one list to the other.
struct EventList : economy_testing::Events {
  std::vector<RegularEventModel> activeEvents, allEvents;
  std::vector<RegularEventModel> GetActiveEvents() const override { return activeEvents; }
  const std::vector<RegularEventModel>& GetAllEvents() const override { return allEvents; }
};

// Keeps the inbox a refresh finished with and announces it, as the service does.
struct LifeRequests : ILifeRequestsService {
  std::shared_ptr<LifeRequestsInboxData> inbox;
  // The raw pointer stays good only until the next refresh replaces `inbox`. It is null before the
  // first one.
  const ILifeRequestsInboxDataReadonly* InboxData() const override { return inbox.get(); }
  void FinishRefreshInbox(std::shared_ptr<LifeRequestsInboxData> refreshed) override {
    // Stored before the base call, so a listener that reads InboxData during the announcement
    // already gets the new inbox. The move empties `refreshed`, which is why the stored pointer is
    // the one passed on.
    inbox = std::move(refreshed);
    ILifeRequestsService::FinishRefreshInbox(inbox);
  }
};

RegularEventModel Event(std::string id) {
  RegularEventModel event;
  event.Id = std::move(id);
  return event;
}

class CheatMenuTest : public tournament_screens_testing::TournamentScreensTest {
 protected:
  // Each object is shared with the injector, so a test changes or reads through these pointers the
  // same object the menu works with.
  std::shared_ptr<RecordedPopups> rewardPopups = std::make_shared<RecordedPopups>();
  std::shared_ptr<RecordedEventInfo> eventInfo = std::make_shared<RecordedEventInfo>();
  std::shared_ptr<EventList> eventList = std::make_shared<EventList>();
  std::shared_ptr<LifeRequests> lifeRequests = std::make_shared<LifeRequests>();

  // Bound at construction, before a test body starts the screens or opens a panel, so whatever is
  // resolved later gets these objects.
  CheatMenuTest() {
    injector.Bind<RewardPopups>(rewardPopups);
    injector.Bind<EventInfoScreen>(eventInfo);
    injector.Bind<IRegularEventsModel>(eventList);
    injector.Bind<ILifeRequestsService>(lifeRequests);
  }
  // PlayerPrefs is one instance for the whole process. The key is removed here rather than at the
  // end of a test, because a failed ASSERT leaves the test body early and the stored secret would
  // reach the next test.
  ~CheatMenuTest() override { engine::PlayerPrefs::Instance().DeleteKey(CheatMenuRoot::TermsSecretKey); }

  // Loads the scene of the given root on top of the current ones and shows it as a modal. The
  // result is an empty Ref when loading does not finish or yields no root, so callers assert on it
  // before use.
  template <class Root>
  engine::Ref<Root> Open() {
    auto load = factory.Get<LoadModalSceneCommand<Root>>();
    if (!StepUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive))) return {};
    auto root = load->LoadedSceneRoot();
    if (root) load->ShowModal(false);
    return root;
  }
  // The screens have to run and the cheat scenes have to be registered before the load command can
  // find the menu's scene.
  engine::Ref<CheatMenuRoot> OpenMenu() {
    StartScreens();
    RegisterCheatScreens();
    return Open<CheatMenuRoot>();
  }
  // Matches any part of the path and keeps the order of the requests, so `back()` is the latest
  // body and a growing size means a new request.
  std::vector<std::string> BodiesContaining(const std::string& part) const {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
      if (r.path.find(part) != std::string::npos) bodies.push_back(r.body);
    return bodies;
  }
};

// Each grant is pressed first with the server failing and then with it answering. A grant given
// before the answer would show up in the failing pass as changed coins or gold.
TEST_F(CheatMenuTest, TheGrantsReachThePlayerOnlyAfterTheGameServerTookThem) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  struct Case {
    void (CheatMenuRoot::*press)();
    RewardType type;
    std::int32_t amount;
    const char* rewardsJson;
  };
  const Case cases[] = {{&CheatMenuRoot::OnGiveCoinsPressed, RewardType::Coins, 4000, R"("rewards":{"coins":4000})"},
                        {&CheatMenuRoot::OnGiveGoldPressed, RewardType::Gold, 40, R"("rewards":{"gold":40})"}};
  for (const auto& c : cases) {
    for (bool fails : {true, false}) {
      SCOPED_TRACE(std::string(engine::EnumName(c.type)) + (fails ? " failing" : " answered"));
      // The answered pass sets no fault and expects its request to succeed, so this fault has to
      // be used up by the one request of the failing pass.
      if (fails) server.SetFault("/missions/eor", game_testing::GameFault{.status = 500});
      const std::int32_t coins = player->Coins().Amount(), gold = player->Gold().Amount();
      // Taken anew in each pass because the totals carry over: the four passes add one request
      // each, but only the two answered ones add a popup.
      const std::size_t calls = BodiesContaining("/missions/eor").size(), popups = rewardPopups->shown.size();
      ((*menu).*c.press)();
      ASSERT_TRUE(menu->LastRoutine());
      ASSERT_TRUE(StepUntilDone(menu->LastRoutine()));
      const auto bodies = BodiesContaining("/missions/eor");
      // The failing pass must have sent its request too, otherwise unchanged amounts would prove
      // nothing.
      ASSERT_EQ(bodies.size(), calls + 1);
      EXPECT_NE(bodies.back().find(c.rewardsJson), std::string::npos) << bodies.back();
      if (fails) {
        EXPECT_EQ(player->Coins().Amount(), coins);
        EXPECT_EQ(player->Gold().Amount(), gold);
        EXPECT_EQ(rewardPopups->shown.size(), popups);
        continue;
      }
      // Both currencies are checked in both cases, so a grant to the wrong one fails: the coins
      // case expects 4000 more coins and 0 more gold.
      EXPECT_EQ(player->Coins().Amount(), coins + (c.type == RewardType::Coins ? c.amount : 0));
      EXPECT_EQ(player->Gold().Amount(), gold + (c.type == RewardType::Gold ? c.amount : 0));
      ASSERT_EQ(rewardPopups->shown.size(), popups + 1);
      const auto& popup = rewardPopups->shown.back();
      EXPECT_EQ(popup.kind, RewardPopups::Kind::Sales);
      EXPECT_EQ(popup.header, L::Format("income_got"));
      EXPECT_EQ(popup.subheader, RewardTypeLocalizer::GetSubheaderText(c.type, c.amount));
      EXPECT_EQ(popup.rewards, (RewardList{{c.type, c.amount}}));
    }
  }
}

TEST_F(CheatMenuTest, TheTeamBattleAndLeagueScreensGrantLocallyOnlyWhenWonOrPromoted) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  // `gold` and `coins` are the amounts expected on top of the current ones. `open` is a plain
  // function pointer, because each screen has its own root type and the check has to fit one
  // table.
  struct Case {
    void (CheatMenuRoot::*press)();
    std::int32_t gold, coins;
    bool (*open)();
  };
  const Case cases[] = {
      {&CheatMenuRoot::ShowTbEndOfTournamentWin, 20, 10000, [] { return SceneRoot::HasInstance<TbEndOfTournamentRoot>(); }},
      {&CheatMenuRoot::ShowTbEndOfTournamentLose, 0, 0, [] { return SceneRoot::HasInstance<TbEndOfTournamentRoot>(); }},
      {&CheatMenuRoot::ShowGtEndOfTournamentPromoted, 5, 0, [] { return SceneRoot::HasInstance<GTEndOfTournamentRoot>(); }},
      {&CheatMenuRoot::ShowGtEndOfTournamentRelegated, 0, 0, [] { return SceneRoot::HasInstance<GTEndOfTournamentRoot>(); }},
      {&CheatMenuRoot::ShowGtEndOfTournamentRemain, 0, 0, [] { return SceneRoot::HasInstance<GTEndOfTournamentRoot>(); }},
      {&CheatMenuRoot::ShowWtEndOfTournament, 0, 0, [] { return SceneRoot::HasInstance<WTEndOfTournamentRoot>(); }},
  };
  for (const auto& c : cases) {
    const std::int32_t coins = player->Coins().Amount(), gold = player->Gold().Amount();
    const std::size_t calls = server.Requests().size();
    ((*menu).*c.press)();
    // Granted before the screen opens, on this device only.
    EXPECT_EQ(player->Gold().Amount(), gold + c.gold);
    EXPECT_EQ(player->Coins().Amount(), coins + c.coins);
    ASSERT_TRUE(StepUntil([&] { return c.open(); }));
    // Thirty frames are half a second of game time, enough for a request sent late by the screen
    // to be counted by the next check.
    world.StepFrames(30, 1.0 / 60.0);
    EXPECT_EQ(server.Requests().size(), calls);
    // The case does not say which screen it opened, so the code asks for each root type and checks
    // and dismisses the one that exists.
    if (auto tb = SceneRoot::GetInstance<TbEndOfTournamentRoot>()) {
      EXPECT_EQ(tb->_blueTeamScoreText->text, L::FormatNumber(3000000));
      tb->Dismiss();
    }
    if (auto gt = SceneRoot::GetInstance<GTEndOfTournamentRoot>()) gt->Dismiss();
    if (auto wt = SceneRoot::GetInstance<WTEndOfTournamentRoot>()) {
      ASSERT_FALSE(wt->cells().empty());
      EXPECT_EQ(wt->cells().front()->_playerScore->text, L::FormatNumber(30000));
      wt->Dismiss();
    }
    // The menu's routine is expected to end once its screen is dismissed. It is awaited before the
    // next case because several cases look for the same root type, and a screen left over would
    // pass for the new one.
    ASSERT_TRUE(StepUntilDone(menu->LastRoutine()));
  }
}

TEST_F(CheatMenuTest, TheConsentResetSendsAStoredTestSecretOnly) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  // Starts from no stored secret, whatever ran before in this process.
  engine::PlayerPrefs::Instance().DeleteKey(CheatMenuRoot::TermsSecretKey);
  menu->OnResetGDPR();
  // Without a secret there may be no routine to wait for, so frames are stepped instead, to give
  // an unwanted request time to reach the server.
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_TRUE(BodiesContaining("/terms").empty());

  engine::PlayerPrefs::Instance().SetString(CheatMenuRoot::TermsSecretKey, "secret-a-developer-stored");
  menu->OnResetGDPR();
  ASSERT_TRUE(menu->LastRoutine());
  ASSERT_TRUE(StepUntilDone(menu->LastRoutine()));
  const auto bodies = BodiesContaining("/terms");
  // Exactly one body after two presses: the press without a secret added none, even late.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(R"("secret":"secret-a-developer-stored")"), std::string::npos) << bodies[0];
  EXPECT_NE(bodies[0].find(R"("version":0)"), std::string::npos) << bodies[0];
  // The secret may travel in the request but must not appear in any log entry.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("secret-a-developer-stored"), std::string::npos);
}

TEST_F(CheatMenuTest, TheInboxFillFinishesARefreshWithTwoSampleRequestsThatTheInboxShows) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  int finished = 0;
  Callback<> listener([&finished] { ++finished; });
  lifeRequests->RefreshInboxCompleteSignal.AddListener(listener);
  menu->OnFillInboxPressed();
  // Checked without stepping a frame: the refresh has to finish within the press itself.
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(lifeRequests->InboxData());
  const auto& requests = lifeRequests->InboxData()->LifeRequestList();
  ASSERT_EQ(requests.size(), 2u);
  using Action = FacebookAppRequestData::ActionType;
  EXPECT_EQ(requests[0]->data.Action, Action::AskFor);
  EXPECT_EQ(requests[1]->data.Action, Action::Send);
  for (const auto& r : requests) {
    EXPECT_EQ(r->data.Item, FacebookAppRequestData::Gift::Life);
    // Checks two numbers at once: amount 1 and timestamp 1 give 1 * 10 + 1 = 11.
    EXPECT_EQ(r->data.Amount * 10 + r->data.Timestamp, 11);
    EXPECT_EQ(r->data.Payload, "");
  }
  // The ids are strings, so this joins "1" and "2" and also fixes their order; swapped requests
  // would give "21".
  EXPECT_EQ(requests[0]->appRequestId + requests[1]->appRequestId, "12");
  EXPECT_EQ(requests[0]->senderFacebookUserId, std::optional<std::string>("fake can't accept"));
  EXPECT_EQ(requests[1]->senderFacebookUserId, std::optional<std::string>("fake cant accept"));

  // The inbox screen shows a row for each, in order: an ask offers to send, a gift to claim.
  RegisterInboxScreen();
  auto inbox = Open<InboxRoot>();
  ASSERT_TRUE(inbox);
  inbox->Configure();
  world.StepFrames(3, 1.0 / 60.0);
  std::vector<engine::Ref<InboxEntryCellController>> rows;
  // Counts only active children that carry a row controller, so a hidden child or a decoration in
  // the container is not taken for a request.
  for (auto* child : inbox->_cellContainer->transform().children())
    if (child->gameObject().activeSelf())
      if (auto row = child->gameObject().GetComponent<InboxEntryCellController>()) rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Request()->appRequestId, "1");
  EXPECT_TRUE(rows[0]->_sendLivesButton->gameObject().activeSelf());
  EXPECT_EQ(rows[1]->Request()->appRequestId, "2");
  EXPECT_TRUE(rows[1]->_claimLivesButton->gameObject().activeSelf());
}

TEST_F(CheatMenuTest, TheEventInfoTakesTheFirstActiveEventElseAnyEventElseOnlyWarns) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  // Drops what opening the menu logged, since the warnings are compared as a complete list.
  log.Clear();
  menu->OnEventInfoDebugPressed();
  EXPECT_TRUE(eventInfo->shown.empty());
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            (std::vector<std::string>{"Did not find any active events!", "Did not find any events at all!"}));

  eventList->allEvents = {Event("a"), Event("b"), Event("c")};
  std::map<std::string, int> picks;
  // With an even pick, the chance that sixty presses miss one given event is (2/3)^60, about 3 in
  // 100 billion, so the check for all three is practically never down to luck.
  for (int i = 0; i < 60; ++i) {
    menu->OnEventInfoDebugPressed();
    ++picks[eventInfo->shown.back()];
  }
  EXPECT_EQ(picks.size(), 3u);  // any of them, at random
  // `allEvents` stays filled, so "x" shows that active events win over the rest and that the first
  // is taken, not a random one.
  eventList->activeEvents = {Event("x"), Event("y")};
  menu->OnEventInfoDebugPressed();
  EXPECT_EQ(eventInfo->shown.back(), "x");

  // The events panel shows the first active event and nothing without one.
  auto panel = Open<EventsCheatingPanelRoot>();
  ASSERT_TRUE(panel);
  panel->OnEventPressed();
  EXPECT_EQ(eventInfo->shown.back(), "x");
  // The full list still holds three events here: unlike the menu, the panel does not fall back to
  // them.
  eventList->activeEvents.clear();
  const std::size_t shown = eventInfo->shown.size();
  panel->OnEventPressed();
  EXPECT_EQ(eventInfo->shown.size(), shown);
}

TEST_F(CheatMenuTest, TheSwitchesShowOffAndStayOffWhenClicked) {
  auto menu = OpenMenu();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->FastFlow && menu->DontConsumeLives);
  EXPECT_FALSE(menu->FastFlow->isOn() || menu->DontConsumeLives->isOn());
  EXPECT_FALSE(menu->CheatFastFlow() || menu->CheatDontConsumeLives());
  // Switching on through the setter must have no effect either, not only the initial state.
  menu->SetCheatFastFlow(true);
  EXPECT_FALSE(menu->CheatFastFlow());
  // A switch's click asks Cheating to switch, which leaves every cheat off.
  auto switches = menu->gameObject().GetComponentsInChildren<CheatToggleButton>();
  ASSERT_EQ(switches.size(), 2u);
  // Gives the switches two frames to start up before they are clicked.
  world.StepFrames(2);
  for (const auto& s : switches) s->gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_FALSE(Cheating::IsEnabled(Cheating::Cheat::FastFlow) || Cheating::IsEnabled(Cheating::Cheat::DontConsumeLives));
}

TEST_F(CheatMenuTest, AMissionsPanelWithoutAMissionResetsNothingAndStaysOpen) {
  StartScreens();
  RegisterCheatScreens();
  // The command's routine lasts as long as the panel is open. That makes `shown` the measure for
  // whether the reset closed it.
  auto shown = factory.Get<ShowMissionsCheatingAsyncCommand>()->ExecuteAsync(MissionDifficulty::Easy);
  ASSERT_TRUE(StepUntil([] { return SceneRoot::HasInstance<MissionsCheatingRoot>(); }));
  auto panel = SceneRoot::GetInstance<MissionsCheatingRoot>();
  panel->OnResetPressed();
  world.StepFrames(30, 1.0 / 60.0);
  EXPECT_FALSE(shown->IsDone());
  panel->Dismiss();
  EXPECT_TRUE(StepUntilDone(shown));
}

}  // namespace
