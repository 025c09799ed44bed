/*
 * Checks the tournament, social, offer and reward calls in both directions, and that calls survive
 * being stored. Tests built on the fixture queue calls, wait for the last one and compare what the
 * server received or what its answers parse into. The plain tests skip the server and place
 * hand-written answers in a call through Answer, which suits malformed input and edge values. Some
 * tests set the shared clock because end times and cooldowns depend on it, and they put the system
 * clock back when done. The last test writes the queue to the preferences and reads it back.
 */
#include <gtest/gtest.h>

#include "economy/backend/economy_calls.h"
#include "economy/backend/offer_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/reward_calls.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/social_calls.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/backend/tournament_calls.h"
#include "economy/backend/utc_date_time.h"
#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/runtime/exceptions.h"

namespace {

// Settles a call as if the server had replied with status 200. Text that does not parse leaves
// JsonObject null, and the received time can be chosen because some records compute their end time
// from it.
void Answer(BackendCall& call, std::string_view text, std::int64_t received = 1'700'000'000) {
  BackendResponseData r;
  r.ResponseCode = 200;
  r.TimestampReceivedSecondsSince1970 = received;
  if (auto node = JSON::Deserialize(text)) r.JsonObject = std::shared_ptr<JSONNode>(std::move(node));
  call.SetResponse(std::move(r));
}

// Returns the message of whatever standard exception f throws, so messages can be compared in one
// expression. The text "no error" marks a call that went through and matches none of the expected
// messages.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(BackendTest, tournament_social_offer_and_reward_calls_send_their_exact_bodies_signed) {
  struct Case {
    std::shared_ptr<BackendCall> call;
    const char* path;
    std::string members;
  };
  // The four values map in order to id, sender, digest and can_respond in the expected body of the
  // accept call.
  AcceptItemCall::AcceptRequest request{"r1", "friend-1", "dg", true};
  // Missing optional values follow two rules: the setup call leaves qualification_score out, while
  // the battle claim and the gift claim write null. Both forms are part of the exact body, so they
  // must not be swapped.
  const std::vector<Case> cases = {
      {std::make_shared<WeeklyTournamentScoresCall>(std::vector<std::string>{"f1", "f2"}, 7), "/game/tournament_scores",
       R"(,"user_friends_playing":["f1","f2"],"user_total_friends":7)"},
      {std::make_shared<GlobalTournamentSetupCall>(true, 1500), "/gt/setup", R"(,"place_me":true,"qualification_score":1500)"},
      {std::make_shared<GlobalTournamentSetupCall>(false, std::nullopt), "/gt/setup", R"(,"place_me":false)"},
      {std::make_shared<GlobalTournamentUserCall>("FR", ProfileImage::Avatar3), "/gt/user",
       R"(,"country":"FR","profile_image":"av3")"},
      {std::make_shared<TeamBattleSetupCall>(), "/tb/setup", ""},
      {std::make_shared<TeamBattleClaimCall>(std::nullopt), "/tb/claim", R"(,"battle_id":null)"},
      {std::make_shared<EventsCall>(), "/events", ""},
      {std::make_shared<ClaimEventCall>("event-1"), "/events/tutorial", R"(,"id":"event-1")"},
      {std::make_shared<DailySpinSetupCall>(), "/daily_spin/setup", ""},
      {std::make_shared<ClaimFacebookGiftCall>(std::nullopt), "/gift_links/gift_link", R"(,"hash":null)"},
      {std::make_shared<Fyber2Call>("tx-1", std::map<std::string, std::int32_t>{{"coins", 30}}), "/fyber2",
       R"(,"transaction_id":"tx-1","rewards":{"coins":30})"},
      {std::make_shared<PromotionsCall>(), "/promotions", ""},
      {std::make_shared<GenerateOfferMobileCall>(), "/android_offers/generate", ""},
      {std::make_shared<RejectOfferCall>(), "/android_offers/reject", ""},
      {std::make_shared<GenerateOfferWebGLCall>(), "/offers/generate", ""},
      {std::make_shared<PrepareItemCall>(RequestAction::AskLife, std::vector<std::string>{"f1"}), "/requests/prepare",
       R"(,"request_action":"ask_life","recipients":["f1"])"},
      {std::make_shared<SentItemCall>(std::vector<std::string>{}, std::vector<std::string>{"f2"}), "/requests/sent",
       R"(,"requests":{"ask_life":[],"send_life":["f2"]})"},
      {std::make_shared<AcceptItemCall>(std::vector<AcceptItemCall::AcceptRequest>{request}), "/requests/accept",
       R"(,"requests":[{"id":"r1","sender":"friend-1","digest":"dg","can_respond":true}])"},
  };
  Start();
  std::shared_ptr<bool> last;
  // Only the newest flag is kept, since calls finish in queue order and the last to finish is the
  // last one queued.
  for (const auto& c : cases) last = Queue(c.call);
  ASSERT_TRUE(StepUntil([&] { return *last; }));
  auto requests = server.Requests();
  // Must hold before the loop, which pairs request i with case i.
  ASSERT_EQ(requests.size(), cases.size());
  const std::string ids = R"({"user_id":")" + backend->GetDeviceId() + R"(","device_id":")" + backend->GetDeviceId() + "\"";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(requests[i].path, cases[i].path);
    EXPECT_EQ(requests[i].body, ids + cases[i].members + "}") << cases[i].path;
    EXPECT_TRUE(requests[i].verified) << cases[i].path << ": " << requests[i].rejection;
    // Beyond the signature, this shows that the server gave each path a usable JSON answer.
    EXPECT_FALSE(cases[i].call->IsError()) << cases[i].path;
  }
}

TEST_F(BackendTest, the_servers_answers_parse_into_their_records) {
  // Gives the test a known time that does not depend on the machine. It is undone by
  // UseSystemClock in the last line.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'800'000'000)));
  auto scores = std::make_shared<WeeklyTournamentScoresCall>(std::vector<std::string>{"friend-1"}, 3);
  auto setup = std::make_shared<GlobalTournamentSetupCall>(true, std::nullopt);
  auto user = std::make_shared<GlobalTournamentUserCall>("IT", ProfileImage::Avatar6);
  auto battle = std::make_shared<TeamBattleSetupCall>();
  auto events = std::make_shared<EventsCall>();
  auto claim = std::make_shared<ClaimEventCall>("event-1");
  // Claims the same event a second time; the server remembers the first claim, so the two answers
  // must differ.
  auto claimAgain = std::make_shared<ClaimEventCall>("event-1");
  auto wheels = std::make_shared<DailySpinSetupCall>();
  auto gift = std::make_shared<ClaimFacebookGiftCall>("gift-1");
  auto giftAgain = std::make_shared<ClaimFacebookGiftCall>("gift-1");
  auto video = std::make_shared<Fyber2Call>("tx-9", std::map<std::string, std::int32_t>{{"coins", 30}});
  // Repeats the transaction id of the call above, so that the server sees a reward it has already
  // settled.
  auto videoAgain = std::make_shared<Fyber2Call>("tx-9", std::map<std::string, std::int32_t>{{"coins", 30}});
  auto promotion = std::make_shared<PromotionsCall>();
  auto offer = std::make_shared<GenerateOfferMobileCall>();
  // The league's last tournament has ended: the placement moves the player into group-1.
  auto state = server.Player();
  // The changed player state has to be on the server before the calls go out, as the setup answer
  // depends on it.
  state.leagueEnded = true;
  state.leagueGroupNumber = 0;
  server.SetPlayer(state);
  auto reject = std::make_shared<RejectOfferCall>();
  auto prepare = std::make_shared<PrepareItemCall>(RequestAction::SendLife, std::vector<std::string>{"f1", "f2"});
  // The two requests differ in their last value, can_respond, which decides who gets a response
  // further down.
  auto accept = std::make_shared<AcceptItemCall>(std::vector<AcceptItemCall::AcceptRequest>{
      {"r1", "friend-1", "ask_life:lives:1:5:", true}, {"r2", "friend-2", "ask_life:lives:1:5:", false}});
  Start();
  std::shared_ptr<bool> last;
  // The order matters: the placement comes before the user call, and each first claim comes before
  // its repeat. Other orders would give other answers.
  for (std::shared_ptr<BackendCall> call :
       std::vector<std::shared_ptr<BackendCall>>{scores, setup, user, battle, events, claim, claimAgain, wheels, gift,
                                                 giftAgain, video, videoAgain, promotion, offer, reject, prepare, accept})
    last = Queue(call);
  ASSERT_TRUE(StepUntil([&] { return *last; }));

  auto wt = scores->ParseResponse();
  // One friend was asked for but two rows come back, and the friend's row is the second.
  ASSERT_EQ(wt.FriendScores.size(), 2u);
  EXPECT_EQ(wt.FriendScores[1].FacebookId, "friend-1");
  EXPECT_EQ(wt.FriendScores[1].WeekHighscore, 1200);
  // The row was made by the parse just above, so nothing has yet been taken off its 3600 seconds.
  EXPECT_EQ(wt.FriendScores[1].SendLifeCapRemainingSeconds(), 3600);
  EXPECT_EQ(wt.FriendScores[1].GetAwards().GoldMedalCount, 1);

  auto gt = setup->ParseResponse();
  EXPECT_EQ(gt.League, GlobalTournamentLeague::Silver);
  EXPECT_EQ(gt.CurrentLeagueId, "group-1");
  // The end is counted from the moment the answer was received, one day of 86400 seconds later,
  // and not from when it is parsed.
  EXPECT_EQ(UnixSecondsOf(gt.EndOfTournamentDateTime), setup->Response().TimestampReceivedSecondsSince1970 + 86400);
  ASSERT_EQ(gt.RewardsConfig.at(GlobalTournamentLeague::Silver).size(), 2u);
  EXPECT_EQ(gt.RewardsConfig.at(GlobalTournamentLeague::Silver)[0][1].Type, GlobalTournamentReward::Bomb);
  EXPECT_EQ(gt.TournamentResults.PreviousRanking, 2);
  EXPECT_EQ(gt.Opponents.at("o001").FacebookUserId, "friend-1");
  EXPECT_EQ(gt.Opponents.at("o001").ProfileImage, ProfileImage::Avatar2);
  auto player = user->ParseResponse();
  EXPECT_EQ(player.Country, "IT");
  EXPECT_EQ(player.ProfileImage, ProfileImage::Avatar6);
  // The user call ran after the placement, so it already reports the new group.
  EXPECT_EQ(player.CurrentLeagueId, "group-1");

  auto tb = battle->ParseResponse();
  EXPECT_EQ(tb.BattleId, "battle-1");
  EXPECT_EQ(tb.TeamPlayers.at(TeamBattleTeam::Color::Red)[0].UserId, "rival");
  EXPECT_FALSE(tb.IsEndOfTournament);

  auto list = events->ParseResponse();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Type, RegularEventType::DoubleXp);
  EXPECT_EQ(UnixSecondsOf(list[0].StartsAt), 1767225600);
  EXPECT_EQ(list[0].Tutorial.Rewards.at("bomb"), 3);
  EXPECT_EQ(claim->ParseResponse().Message, "ok");
  // A repeated claim is answered normally and parses; only the message tells it apart from the
  // first.
  EXPECT_EQ(claimAgain->ParseResponse().Message, "already claimed");
  EXPECT_EQ(wheels->ParseResponse().Wood.FreeSpins, 1);
  EXPECT_EQ(wheels->ParseResponse().Diamond.Jackpot.Level, 1);

  // The static form takes a pointer to the call, while the repeat below uses the member form; both
  // give the same kind of record.
  auto g = ClaimFacebookGiftCall::ParseResponse(gift.get());
  EXPECT_EQ(g.ClaimStatus, ClaimFacebookGiftCall::Status::Accepted);
  EXPECT_EQ(g.Type, GiftType::Coins);
  EXPECT_EQ(g.Amount(), 25);
  EXPECT_EQ(giftAgain->ParseResponse().ClaimStatus, ClaimFacebookGiftCall::Status::AlreadyAccepted);
  EXPECT_EQ(video->ParseResponse().ResponseMessage, "ok");
  // The repeated transaction is recognised by its response code, so nothing is parsed here.
  EXPECT_EQ(videoAgain->Response().ResponseCode, Fyber2Call::AlreadySettledStatus);

  auto promo = promotion->ParseResponse();
  EXPECT_TRUE(promo.IsValid());
  EXPECT_EQ(promo.Package->RewardsDelta.GoldDelta, 10);
  // The price is held as a float, so it is compared within rounding and not bit for bit.
  EXPECT_FLOAT_EQ(*promo.Package->Price, 0.99f);
  EXPECT_EQ(promo.Filter->LevelRequirements->MaxLevel, 99);
  EXPECT_EQ(promo.TextKeysDictionary.at("de").at("title"), "Angebot");
  EXPECT_EQ(offer->ParseResponse().RewardsDelta.CoinsDelta, 500);
  EXPECT_EQ(offer->ParseResponse().Discount, 0.5);
  EXPECT_TRUE(reject->ParseResponse().IsValid());

  auto prepared = prepare->ParseResponse();
  // Both recipients share one digest, so they come back as one entry and not two.
  ASSERT_EQ(prepared.size(), 1u);
  EXPECT_EQ(prepared[0].Digest, "send_life:lives:1:1767225600:");
  EXPECT_EQ(prepared[0].Recipients, (std::vector<std::string>{"f1", "f2"}));
  auto accepted = accept->ParseResponse();
  EXPECT_EQ(accepted.AcceptedList, (std::vector<std::string>{"r1", "r2"}));
  // Both requests are accepted, but a response goes only to friend-1, because r2 was sent with
  // can_respond false.
  EXPECT_EQ(accepted.FbDataList.at(0).Recipients, (std::vector<std::string>{"friend-1"}));
  EXPECT_EQ(accepted.FbDataList.at(0).Digest, "send_life_response:lives:1:1767225600:");
  engine::Clock::UseSystemClock();
}

// An unknown word is never skipped or replaced by a default. The parse throws as a whole, so no
// half-filled record reaches the caller.
TEST(ContentAnswers, wire_names_outside_the_lists_and_misshapen_answers_fail_the_whole_parse) {
  EventsCall events;
  Answer(events, R"({"events":[{"id":"e","type":"quadruple_xp"}]})");
  EXPECT_ANY_THROW(events.ParseResponse());
  // The enumerator's own name is not a wire name, so this fails just as an invented word does.
  Answer(events, R"({"events":[{"id":"e","type":"DoubleXp"}]})");
  EXPECT_ANY_THROW(events.ParseResponse());
  // The wire word and the enumerator differ completely here, so the pairing cannot be worked out
  // from the name.
  Answer(events, R"({"events":[{"id":"e","type":"empowered_hole2"}]})");
  EXPECT_EQ(events.ParseResponse().at(0).Type, RegularEventType::EmpoweredHoleSuperNova);
  // A missing list means no events and is no error, unlike a list with a bad entry.
  Answer(events, R"({"other":1})");
  EXPECT_TRUE(events.ParseResponse().empty());

  ClaimFacebookGiftCall gift;
  // One fault per text: a type that gifts do not allow, an unknown status word, and a status given
  // as a number where a word belongs.
  for (const char* text : {R"({"status":"accepted","type":"hole"})", R"({"status":"gone","type":"coins"})",
                           R"({"status":0,"type":"coins"})"}) {
    Answer(gift, text);
    EXPECT_ANY_THROW(gift.ParseResponse()) << text;
  }
  GlobalTournamentSetupCall setup;
  Answer(setup, R"({"league":"wood"})");
  EXPECT_ANY_THROW(setup.ParseResponse());
  // The league names used as keys in the reward table are checked as strictly as the league value
  // itself.
  Answer(setup, R"({"reward_config":{"iron":[]}})");
  EXPECT_ANY_THROW(setup.ParseResponse());
  PrepareItemCall prepare;
  // The members look right, but a single object is not the shape this answer has to have.
  Answer(prepare, R"({"digest":"d","recipients":[]})");
  EXPECT_ANY_THROW(prepare.ParseResponse());
}

// The amount 99999999999 consists of digits alone, yet it is above 2,147,483,647 and so counts 0
// like the text "x".
TEST(ContentAnswers, small_record_rules) {
  // Gift amounts are decimal text; anything else counts 0.
  for (auto [text, amount] : std::vector<std::pair<const char*, int>>{
           {R"({"amount":"25"})", 25}, {R"({"amount":"x"})", 0}, {"{}", 0}, {R"({"amount":"99999999999"})", 0}})
    EXPECT_EQ(ClaimFacebookGiftCall::ParseResponseFromString(text).Amount(), amount) << text;
  // The match is exact and case counts: "OK" is not valid while "ok" is.
  EXPECT_FALSE(RejectOfferCall::ParseResponseFromString(R"({"message":"OK"})").IsValid());
  EXPECT_TRUE(RejectOfferCall::ParseResponseFromString(R"({"message":"ok"})").IsValid());
  EXPECT_FALSE(PromotionsCall::ParsePromotionResponseFromString("{}").IsValid());
  // An id that is present but empty is treated like a missing one.
  EXPECT_FALSE(PromotionsCall::ParsePromotionResponseFromString(R"({"id":""})").IsValid());
  EXPECT_TRUE(PayingUserCall::ParsePromotionResponseFromString(R"({"result":true})").IsPayingUser);

  // A kept promotion leaves out what it does not have, but always writes its text keys.
  auto promo = PromotionsCall::ParsePromotionResponseFromString(R"({"id":"p","package":{"rewards":{"coin":5}}})");
  // The input says "coin" and the output "coins", so reading takes a spelling that writing does
  // not produce. Text written from a promotion can therefore differ from the text it was read
  // from.
  EXPECT_EQ(JSON::Serialize(promo), R"({"id":"p","package":{"rewards":{"coins":5}},"text_keys":{}})");

  // A null call gets a message of its own, separate from that of a call without an answer, tested
  // a few lines below.
  EXPECT_EQ(ErrorOf([] { ClaimFacebookGiftCall::ParseResponse(nullptr); }), "Response or call object itself is null!");
  EXPECT_EQ(ErrorOf([] { RejectOfferCall::ParseResponse(nullptr); }), "Response or call object itself is null!");
  EXPECT_EQ(ErrorOf([] { GenerateOfferMobileCall::ParseResponseFromString(""); }), "Invalid or null json content found!");
  EXPECT_EQ(ErrorOf([] { GenerateOfferWebGLCall::ParseResponseFromString({}); }), "Invalid or null json content found!");
  // Empty promotion text ends in a different exception type from the offers above, so a handler
  // for one does not cover the other by message.
  EXPECT_THROW(PromotionsCall::ParsePromotionResponseFromString(""), engine::NullReferenceException);
  RejectOfferCall unanswered;
  EXPECT_EQ(ErrorOf([&] { RejectOfferCall::ParseResponse(&unanswered); }), "Response can't be parsed if errors are present");

  auto video = Fyber2Call::FromJson(R"({"transaction_id":"t","rewards":{"gold":2}})");
  EXPECT_EQ(video.TransactionId, "t");
  EXPECT_EQ(video.Rewards.at("gold"), 2);

  // The jackpot: values when given, else nothing; the claim does not test the error itself.
  TeamBattleClaimCall claim;
  // The claim has had no answer at this point. Where the other calls throw, this one returns an
  // empty jackpot, so a zero here does not prove that the server replied.
  EXPECT_EQ(claim.ParseResponse().Gold, 0);
  // A missing reward, a null one and an empty one all give 0 and 0; only the last text carries
  // values.
  for (auto [text, gold, coins] : std::vector<std::tuple<const char*, int, int>>{
           {R"({"reward":{}})", 0, 0}, {"{}", 0, 0}, {R"({"reward":null})", 0, 0}, {R"({"reward":{"gold":5,"coins":100}})", 5, 100}}) {
    Answer(claim, text);
    EXPECT_EQ(claim.ParseResponse().Gold, gold) << text;
    EXPECT_EQ(claim.ParseResponse().Coins, coins) << text;
  }
  // A league answer processed at S ends at S + its remaining seconds.
  GlobalTournamentSetupCall setup;
  // Received at 1,000,000 with 86,400 seconds left, the tournament must end at 1,086,400 whatever
  // the clock says at parse time.
  Answer(setup, R"({"seconds_to_gt_end":86400,"profile_image":"av1"})", 1'000'000);
  EXPECT_EQ(UnixSecondsOf(setup.ParseResponse().EndOfTournamentDateTime), 1'086'400);
  // An answer without an opponents member gives an empty table and does not fail.
  EXPECT_TRUE(setup.ParseResponse().Opponents.empty());
}

TEST(ContentAnswers, life_request_cooldowns_count_down_from_the_moment_the_row_was_made) {
  engine::TestWorld world;
  // The clock has to be set before the text is read, because the row takes its starting moment
  // from it.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'000'000)));
  auto data = JSON::Deserialize<WtResponseData>(R"({"friends_scores":[{"user_id":"f","send_life_ttl":3600,"ask_life_ttl":10}]})");
  const auto& row = data.FriendScores.at(0);
  // With 3600 seconds to start from, 61 elapsed leave 3539 and 3600 leave 0. After 3700 the result
  // is -100: it is not held at zero, so callers must treat zero and below as expired.
  for (auto [elapsed, left] : std::vector<std::pair<int, int>>{{61, 3539}, {3600, 0}, {3700, -100}}) {
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'000'000 + elapsed)));
    EXPECT_EQ(row.SendLifeCapRemainingSeconds(), left) << elapsed;
  }
  // The clock still stands at the loop's last step, 3700 seconds on, so the 10 second cooldown
  // reads -3690. The two cooldowns share a start but run separately.
  EXPECT_EQ(row.AskLifeCapRemainingSeconds(), 10 - 3700);
  engine::Clock::UseSystemClock();
}

// Builds the row from the local model without asking the server. The id is handed in by the
// caller, and the level and scores are copied from the player.
TEST_F(BackendTest, the_players_own_row_comes_from_the_player_model) {
  SetPlayer({.Level = 12, .AllTimeHighscore = 900, .WeekHighscore = 400});
  auto row = WtResponseData::BackendPlayerData::CreateFromMainPlayer(*player, "me");
  EXPECT_EQ(row.FacebookId, "me");
  EXPECT_EQ(row.Level, 12);
  EXPECT_EQ(row.AllTimeHighscore, 900);
  EXPECT_EQ(row.WeekHighscore, 400);
  // A player has no cooldown towards themselves, so the row must read 0 and not some leftover
  // time.
  EXPECT_EQ(row.SendLifeCapRemainingSeconds(), 0);
}

}  // namespace

namespace {

// Storage has to bring back the right class as well as its data. Nothing here finds call classes
// by itself, so a new one is covered only once it is added to the list.
TEST_F(BackendTest, every_call_class_reads_back_from_the_stored_queue_with_its_exact_body) {
  RewardsDelta rewards;
  // The arguments mostly differ from the defaults, so that a member lost on the way through
  // storage changes the body.
  rewards.GoldDelta = 3;
  const std::vector<BoostType> boosts{BoostType::BlackHole()};
  IngameStatisticsModel round;
  round.ScoreWithLevelBonus = 10;
  const std::vector<std::shared_ptr<BackendCall>> calls = {
      std::make_shared<GameSetupCall>(),
      std::make_shared<WeeklyTournamentStartOfRoundCall>(&boosts, true),
      std::make_shared<GlobalTournamentStartOfRoundCall>(&boosts),
      std::make_shared<WeeklyTournamentEndOfRoundCall>(round, 3, 4),
      std::make_shared<GlobalTournamentEndOfRoundCall>(round, 3, 4),
      std::make_shared<TeamBattleEndOfRoundCall>(round, 3, 4, "b", 12),
      std::make_shared<MissionEoRCall>(rewards),
      std::make_shared<GetLifeCall>(1),
      std::make_shared<BuyBoostCall>(BoostBaseType::TimeBonus, 5, ResourceType::Coins),
      std::make_shared<BuyLifeCall>(5, 1),
      std::make_shared<MissionCurrencySpendCall>(ResourceType::Gold, 2),
      std::make_shared<MergeCall>(),
      std::make_shared<MergeUserCall>("d"),
      std::make_shared<TermsCall>("s", 2),
      std::make_shared<PayingUserCall>(),
      std::make_shared<EventsCall>(),
      std::make_shared<ClaimEventCall>("e"),
      std::make_shared<DailySpinSetupCall>(),
      std::make_shared<ClaimFacebookGiftCall>("h"),
      std::make_shared<Fyber2Call>("t", std::map<std::string, std::int32_t>{{"coins", 1}}),
      std::make_shared<PromotionsCall>(),
      std::make_shared<GenerateOfferMobileCall>(),
      std::make_shared<GenerateOfferWebGLCall>(),
      std::make_shared<RejectOfferCall>(),
      std::make_shared<PrepareItemCall>(RequestAction::AskLife, std::vector<std::string>{"a"}),
      std::make_shared<SentItemCall>(std::vector<std::string>{"a"}, std::vector<std::string>{}),
      std::make_shared<AcceptItemCall>(std::vector<AcceptItemCall::AcceptRequest>{{"i", "s", "d", true}}),
      std::make_shared<WeeklyTournamentScoresCall>(std::vector<std::string>{"f"}, 1),
      std::make_shared<GlobalTournamentSetupCall>(true, 9),
      std::make_shared<GlobalTournamentUserCall>("DE", ProfileImage::Avatar4),
      std::make_shared<TeamBattleSetupCall>(),
      std::make_shared<TeamBattleClaimCall>("b"),
      std::make_shared<TestTimeoutCall>(),
  };
  Start();
  // Kept out of the send loop so that every call stays queued as it was made.
  backend->SetSettings(BackendSettings{});
  // Handed over directly and without a flag to wait for, since none of these calls is meant to
  // finish.
  for (const auto& call : calls) backend->Request(call);
  // Writes the queue to the preferences now, so that the load below reads these calls under the
  // same key.
  backend->Flush();
  auto stored = Backend::LoadQueue(backend->PrefStoreKey);
  // A call that could not be read back would shift the later ones, so the count is settled before
  // the two lists are compared by index.
  ASSERT_EQ(stored->BackendCallContainers.size(), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const BackendCall& back = *stored->BackendCallContainers[i]->Call;
    // The name is compared as well as the body, because calls with no members of their own, such
    // as the setup and events calls, cannot be told apart by their bodies.
    EXPECT_EQ(back.ClassName(), calls[i]->ClassName());
    EXPECT_EQ(back.ConvertToJson(), calls[i]->ConvertToJson()) << calls[i]->ClassName();
  }
}

}  // namespace
