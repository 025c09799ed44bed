/*
 * Exercises the commands that hand out rewards for watched videos, gift links and events, and the
 * one-time import of the spinning wheels. A test scripts the server's answer for one path, runs a
 * command to its end and then compares the player's stocks, the recorded popups and the log. Video
 * and gift rewards depend on the server's consent, whereas an event reward is granted even when
 * the call times out. What is granted and what the popup shows can differ, because the popup's
 * kind may follow the event or the type of reward instead of the stock that grows.
 */
#include "economy/commands/reward_commands.h"

#include "economy/commands/show_video_ad_reward_command.h"

#include "economy/commands/tests/economy_fixture.h"
#include "shell/localization/tests/english_texts.h"
#include "economy/player/round_transactions.h"
#include "economy/resources/utc_clock.h"
#include "engine/platform/player_prefs.h"

using namespace economy_testing;
using localization_testing::EnglishTexts;

namespace {
// Keeps each popup as plain data and returns no routine, so a command that shows one has nothing
// to wait for.
struct Popups : RewardPopups {
  struct Shown {
    std::string header, subheader;
    RewardList rewards;
  };
  std::vector<Shown> shown;
  engine::RoutinePtr Show(RewardPopups::Kind, const std::string& header, const std::string& subheader,
                                                         const RewardList& rewards, bool intro,
                                                         bool outro) override {
    // The rewards in these tests have to come with both the intro and the outro.
    EXPECT_TRUE(intro && outro);
    shown.push_back({header, subheader, rewards});
    return nullptr;
  }
  // A made-up but predictable text, such as "Coins 100", which shows that a command passed on the
  // right type and amount.
  std::string SubheaderText(RewardType type, std::int32_t amount) const override {
    return std::string(engine::EnumName(type)) + " " + std::to_string(amount);
  }
};

struct VideoLimits : IVideoAdsManager {
  // Records which kinds were counted against the video limits, so a test can see that an unknown
  // reward was not.
  std::vector<RewardType> consumed;
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return false; }
  void SetXpBoostPopupSeen(bool) override {}
  void PersistRewardConsumption(RewardType kind) override { consumed.push_back(kind); }
};

struct RewardTest : EconomyTest {
  EnglishTexts texts;
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<VideoLimits> videos = std::make_shared<VideoLimits>();
  RewardTest() {
    injector.Bind<RewardPopups>(popups);
    injector.Bind<IVideoAdsManager>(videos);
    Start();
    UpdateFromGameStateTransaction::GameState state;
    // Level 10 lies above the level 5 that the sample event asks for, and the single bomb makes
    // added bombs distinguishable from replaced ones.
    state.Level = 10;
    state.Coins = 0;
    state.Bombs = 1;
    Apply<UpdateFromGameStateTransaction>(state, "test");
  }
  void Answer(const std::string& path, int status, const std::string& body) {
    // Setting a path again replaces its answer, which the loops below rely on to go from case to
    // case.
    server.SetHandler(path, [=](const game_testing::GameRequest&) { return game_testing::GameAnswer{status, body}; });
  }
  // Claimable as it stands: it began a minute ago, runs for another hour, is not yet claimed and
  // its level is reached. A test spoils one of these conditions at a time.
  RegularEventModel Event(RegularEventType type) {
    RegularEventModel event;
    event.Id = "event-1";
    event.EventType = type;
    event.StartAtUtc = UtcClock::Now().AddSeconds(-60);
    event.EndsAtUtc = UtcClock::Now().AddSeconds(3600);
    event.MinLevel = 5;
    // The reward is the same for all event types, so a popup that shows another kind must have
    // taken it from the type.
    event.Reward.Rewards = {{"color", 3}};
    return event;
  }
};
}  // namespace

TEST_F(RewardTest, video_rewards_come_only_after_the_server_accepted_the_transaction) {
  Answer("/fyber2", 200, R"({"response":"ok"})");
  auto fyber = factory.Get<RewardViaFyberAsyncCommand>();
  // The unknown "hearts" is logged and skipped without holding back the coins next to it.
  ASSERT_TRUE(StepUntilDone(fyber->RewardViaFyber("tx-1", {{"coins", 100}, {"hearts", 2}})));
  EXPECT_EQ(player->Coins().Amount(), 100);
  EXPECT_EQ(videos->consumed, std::vector<RewardType>{RewardType::Coins});
  EXPECT_TRUE(telemetry->Has("inc mainmenu video_ads Coins 100 tx-1"));
  EXPECT_TRUE(Logged("Undefined outcome for given ads reward: hearts"));
  EXPECT_NE(BodyOf("/fyber2").find("\"transaction_id\":\"tx-1\""), std::string::npos);

  // A 400 means that the transaction is already settled, a 500 is a plain failure, and the last
  // case succeeds as a call but does not say "ok". The balance stays at the 100 of the first
  // grant.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
           {400, "{}"}, {500, "{}"}, {200, R"({"response":"later"})"}}) {
    Answer("/fyber2", status, body);
    ASSERT_TRUE(StepUntilDone(factory.Get<RewardViaFyberAsyncCommand>()->RewardViaFyber("tx-1", {{"coins", 100}})));
    EXPECT_EQ(player->Coins().Amount(), 100) << body;
  }
  EXPECT_TRUE(Logged("The given transaction id 'tx-1' is aready settled."));
  EXPECT_TRUE(Logged("Unexpected api response: later"));
}

TEST_F(RewardTest, accepted_gift_link_grants_its_kind_and_shows_it) {
  // The amount arrives as text. "x" is not a number and counts as 0, which is still granted and
  // shown, and the text uses the singular for both 0 and 1.
  for (const auto& [amount, subheader] : std::vector<std::pair<std::string, std::string>>{
           {"3", "You got 3 bombs"}, {"1", "You got 1 bomb"}, {"x", "You got 0 bomb"}}) {
    Answer("/gift_links/gift_link", 200, R"({"status":"accepted","type":"bomb","amount":")" + amount + "\"}");
    // The link is passed by address and stays alive in this scope until the handle is done.
    FbGiftLink link{"hash-9"};
    ASSERT_TRUE(StepUntilDone(
        factory.Get<ClaimFacebookGiftLinkAsyncCommand>()->ClaimFacebookGiftLink(&link, TimeoutBehaviourType::DiscardFromQueue)));
    ASSERT_FALSE(popups->shown.empty());
    EXPECT_NE(popups->shown.back().subheader.find(subheader), std::string::npos) << popups->shown.back().subheader;
  }
  // The starting bomb plus the three gifts: 1 + 3 + 1 + 0 = 5.
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 1 + 3 + 1 + 0);
  EXPECT_EQ(popups->shown[0].rewards, (RewardList{{RewardType::Bomb, 3}}));
  EXPECT_NE(BodyOf("/gift_links/gift_link").find("\"hash\":\"hash-9\""), std::string::npos);
}

TEST_F(RewardTest, gift_link_refusals_and_unknown_answers_grant_nothing) {
  // Two known refusals, a status the command does not know, and an accepted gift of an unknown
  // kind.
  for (const std::string body : {R"({"status":"already_accepted","type":"coins","amount":"5"})",
                                 R"({"status":"not_available","type":"coins","amount":"5"})",
                                 R"({"status":"stolen","type":"coins","amount":"5"})",
                                 R"({"status":"accepted","type":"diamonds","amount":"5"})"}) {
    Answer("/gift_links/gift_link", 200, body);
    auto handle = factory.Get<ClaimFacebookGiftLinkAsyncCommand>()->ClaimFacebookGiftLink(
        nullptr, TimeoutBehaviourType::DiscardFromQueue);
    ASSERT_TRUE(StepUntilDone(handle)) << body;
    // A refusal is an ordinary end of the command, so the handle must finish without a fault.
    EXPECT_FALSE(handle->IsFaulted()) << body;
    EXPECT_EQ(player->Coins().Amount(), 0) << body;
  }
  EXPECT_TRUE(popups->shown.empty());
  EXPECT_TRUE(Logged("[FB] GiftLink: claimed already_accepted"));
}

TEST_F(RewardTest, event_reward_is_claimed_once_and_shown_by_the_events_kind) {
  Answer("/events/tutorial", 200, R"({"message":"ok"})");
  auto event = Event(RegularEventType::EmpoweredColor);
  ASSERT_TRUE(StepUntilDone(factory.Get<ClaimEventCommand>()->ExecuteAsync(event)));
  EXPECT_EQ(events->claimed, std::vector<std::string>{"event-1"});
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 3);
  ASSERT_EQ(popups->shown.size(), 1u);
  EXPECT_EQ(popups->shown[0].subheader, "You got 3 colour splashes");
  // The stock grows by plain colour splashes, while the popup names the enhanced kind because the
  // event is EmpoweredColor.
  EXPECT_EQ(popups->shown[0].rewards, (RewardList{{RewardType::EnhancedColor, 3}}));

  // Already claimed, not started, or below the level: nothing at all.
  event.Reward.Claimed = true;
  auto early = Event(RegularEventType::EmpoweredColor);
  early.StartAtUtc = UtcClock::Now().AddSeconds(60);
  auto locked = Event(RegularEventType::EmpoweredColor);
  // One above the player's level 10.
  locked.MinLevel = 11;
  for (const auto& e : {event, early, locked}) ASSERT_TRUE(StepUntilDone(factory.Get<ClaimEventCommand>()->ExecuteAsync(e)));
  EXPECT_EQ(events->claimed.size(), 1u);
  // The single request is the first claim's; the three events above are turned away before
  // anything is sent.
  EXPECT_EQ(server.RequestCount(), 1u);

  // A kind without a reward popup: claimed, but nothing granted.
  ASSERT_TRUE(StepUntilDone(factory.Get<ClaimEventCommand>()->ExecuteAsync(Event(RegularEventType::DoubleXp))));
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 3);
  EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(RewardTest, offline_event_claim_grants_once_the_call_timed_out_and_keeps_it_queued) {
  SetOnline(false);
  auto handle = factory.Get<ClaimEventCommand>()->ExecuteAsync(Event(RegularEventType::MoreLuckyGems));
  // Sixty frames are not enough for the call to time out, so the claim must still be pending;
  // stepping a further 3.5 takes it past the limit.
  world.StepFrames(60);
  EXPECT_FALSE(handle->IsDone());
  world.Step(3.5);
  ASSERT_TRUE(StepUntilDone(handle));
  EXPECT_EQ(player->GetBoost(BoostBaseType::ColorSplash).Amount(), 3);
  ASSERT_EQ(popups->shown.size(), 1u);
  // The popup shows bombs because the event is MoreLuckyGems, although the reward itself went into
  // the colour splashes.
  EXPECT_EQ(popups->shown[0].rewards, (RewardList{{RewardType::Bomb, 3}}));
  // The claim stays queued after the timeout, so the server can still hear of it once the player
  // is online.
  ASSERT_EQ(backend->Queue().size(), 1u);
  EXPECT_EQ(backend->Queue()[0]->Call->BasePath(), "/events/tutorial");
}

TEST_F(RewardTest, wheel_import_runs_once_and_keeps_the_larger_jackpot_counts) {
  Answer("/daily_spin/setup", 200,
         R"({"wood":{"jackpot":{"won":2,"level":1},"free_spins":3},"diamond":{"free_spins":1}})");
  auto& wood = *player->GetSpinningWheelInventory(WheelType::WoodenWheel);
  // Set above the server's level of 1, so the import has to keep the local 4; the jackpots won
  // come from the server's 2.
  wood.SetJackpotBarCounter(4);
  auto first = factory.Get<DailySpinSetupCommand>();
  ASSERT_TRUE(StepUntilDone(first->ExecuteAsync(TimeoutBehaviourType::Wait)));
  EXPECT_TRUE(first->Successful);
  EXPECT_EQ(wood.GetJackpotsWonCounter(), 2);
  EXPECT_EQ(wood.GetJackpotBarCounter(), 4);
  EXPECT_EQ(wood.GetSpinTickets(), 3);
  EXPECT_EQ(player->GetSpinningWheelInventory(WheelType::DiamondWheel)->GetSpinTickets(), 1);
  EXPECT_TRUE(engine::PlayerPrefs::Instance().HasKey(DailySpinSetupCommand::SyncedKey));

  // A fresh command object, so what stops it is the stored key and not its own state. It ends
  // before sending anything, reports no success, and the tickets stay at 3 instead of growing to
  // 6.
  auto second = factory.Get<DailySpinSetupCommand>();
  ASSERT_TRUE(StepUntilDone(second->ExecuteAsync(TimeoutBehaviourType::Wait)));
  EXPECT_FALSE(second->Successful);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(wood.GetSpinTickets(), 3);
}

TEST_F(RewardTest, a_watched_video_shows_its_reward_only_once_the_server_settled_it) {
  struct Case {
    int status;
    std::string body;
    bool settled;
  };
  const Case cases[] = {{200, R"({"response":"ok"})", true},
                        {400, "{}", false},
                        {500, "{}", false},
                        {200, R"({"response":"later"})", false}};
  // Carries the expected balance through the loop. The first case alone is settled, so it stays at
  // 100 for the three that follow.
  std::int32_t coins = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    // Emptied for each case, so that the count below speaks for this run alone.
    popups->shown.clear();
    Answer("/fyber2", c.status, c.body);
    auto reward = factory.Get<ShowVideoAdRewardCommand>();
    ASSERT_TRUE(StepUntilDone(reward->ExecuteAsync(VideoAdOutcome::End, RewardType::Coins, 100)));
    if (c.settled) coins += 100;
    EXPECT_EQ(player->Coins().Amount(), coins);
    ASSERT_EQ(popups->shown.size(), c.settled ? 1u : 0u);
    if (c.settled) {
      EXPECT_EQ(popups->shown[0].header, L::Format("income_earned"));
      EXPECT_EQ(popups->shown[0].subheader, "Coins 100");
      EXPECT_EQ(popups->shown[0].rewards, (RewardList{{RewardType::Coins, 100}}));
    }
  }
  EXPECT_TRUE(Logged("Ads callback: Finished ads movie"));
  // The transaction id: the local clock's ticks, then the game server's user id.
  const std::string body = BodyOf("/fyber2");
  const std::string id = backend->GetUserId();
  const auto key = body.find("\"transaction_id\":\"");
  ASSERT_NE(key, std::string::npos) << body;
  // The searched text is 18 characters long: the 14 of transaction_id, its two quotes, the colon
  // and the opening quote of the value.
  const auto start = key + 18;
  const auto end = body.find('"', start);
  const std::string transaction = body.substr(start, end - start);
  // Must be strictly longer: equal sizes would mean that there are no ticks, and a shorter text
  // would make the unsigned subtraction below wrap around.
  ASSERT_GT(transaction.size(), id.size());
  EXPECT_EQ(transaction.substr(transaction.size() - id.size()), id);
  const std::string ticks = transaction.substr(0, transaction.size() - id.size());
  EXPECT_EQ(ticks.find_first_not_of("0123456789"), std::string::npos) << ticks;
  EXPECT_NE(body.find(R"("rewards":{"coins":100})"), std::string::npos) << body;
}

TEST_F(RewardTest, video_reward_without_the_server_shows_timed_rewards_with_no_amount_and_aborted_videos_nothing) {
  struct Case {
    VideoAdOutcome result;
    RewardType type;
    std::int32_t quantity;
    // The amount expected in the popup's list: 0 means a popup without a number, -1 no popup at
    // all.
    std::int32_t shown;
  };
  for (const Case& c : {Case{VideoAdOutcome::End, RewardType::DoubleXp, 7200, 0},
                        Case{VideoAdOutcome::End, RewardType::UnlimitedLife, 3600, 0},
                        Case{VideoAdOutcome::End, RewardType::Bomb, 2, 2},
                        Case{VideoAdOutcome::Cancel, RewardType::Coins, 100, -1},
                        Case{VideoAdOutcome::Fail, RewardType::Coins, 100, -1}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.type)) + " " + std::string(engine::EnumName(c.result)));
    popups->shown.clear();
    // The last argument turns the server's settlement off, so the routine can be run to its end
    // without stepping the world.
    auto reward = factory.Get<ShowVideoAdRewardCommand>()->Run(c.result, c.type, c.quantity, false);
    if (c.shown < 0) {
      // A cancelled or failed video yields a null routine, which a caller has to test for before
      // running it.
      EXPECT_FALSE(reward);
      EXPECT_TRUE(popups->shown.empty());
      continue;
    }
    ASSERT_TRUE(reward);
    engine::RunToEnd(reward);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].rewards, (RewardList{{c.type, c.shown}}));
    // The subheader still gets the full quantity: for DoubleXp it reads "DoubleXp 7200" while the
    // list entry holds 0.
    EXPECT_EQ(popups->shown[0].subheader, std::string(engine::EnumName(c.type)) + " " + std::to_string(c.quantity));
  }
  EXPECT_TRUE(Logged("Ads callback: Aborted"));
  EXPECT_EQ(Paths().size(), 0u);  // no "/fyber2" without the server's settlement asked for
}
