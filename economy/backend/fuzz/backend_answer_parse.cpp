// Arbitrary bytes as a game server answer, given to every call that reads its answer and
// to the parse-from-text forms. Parsing may refuse with the game's own errors, never
// with anything else, and what the models keep must write again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/offer_calls.h"
#include "economy/backend/reward_calls.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/social_calls.h"
#include "economy/backend/tournament_calls.h"

namespace {
// Swallows only engine::Exception. Any other exception type leaves the fuzz entry point uncaught,
// which ends the run and shows up as a crash.
template <class F>
void Refusable(F&& parse) {
  try {
    parse();
  } catch (const engine::Exception&) {
    // The game's own refusal of a malformed answer.
  }
}

// A fresh call for each parse keeps one call's state out of the next. SetResponse stands outside
// Refusable, so an exception from it is not forgiven.
template <class C>
void Parse(const BackendResponseData& response) {
  C call;
  call.SetResponse(response);
  Refusable([&] { (void)call.ParseResponse(); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  BackendResponseData response;
  response.ResponseCode = 200;
  response.Text = std::string(input);
  // The input's size picks the receive time. An even size puts it 799 seconds below the upper
  // bound in EndTimeFromAnswer, so a team battle with 800 or more seconds remaining reaches the
  // final clamp there.
  response.TimestampReceivedSecondsSince1970 = size % 2 ? 1'700'000'000 : 253'402'300'000;
  // When no node comes back, JsonObject stays unset and the calls below have to cope with an
  // answer that has only its text.
  if (auto node = JSON::Deserialize(input)) response.JsonObject = std::shared_ptr<JSONNode>(std::move(node));

  Parse<WeeklyTournamentStartOfRoundCall>(response);
  Parse<WeeklyTournamentEndOfRoundCall>(response);
  Parse<GlobalTournamentEndOfRoundCall>(response);
  Parse<TeamBattleEndOfRoundCall>(response);
  Parse<BuyBoostCall>(response);
  Parse<BuyLifeCall>(response);
  Parse<MergeCall>(response);
  Parse<MergeUserCall>(response);
  Parse<PayingUserCall>(response);
  Parse<EventsCall>(response);
  Parse<ClaimEventCall>(response);
  Parse<DailySpinSetupCall>(response);
  Parse<ClaimFacebookGiftCall>(response);
  Parse<Fyber2Call>(response);
  Parse<PromotionsCall>(response);
  Parse<GenerateOfferMobileCall>(response);
  Parse<GenerateOfferWebGLCall>(response);
  Parse<RejectOfferCall>(response);
  Parse<PrepareItemCall>(response);
  Parse<AcceptItemCall>(response);
  Parse<WeeklyTournamentScoresCall>(response);
  Parse<GlobalTournamentSetupCall>(response);
  Parse<GlobalTournamentUserCall>(response);
  Parse<TeamBattleSetupCall>(response);
  Parse<TeamBattleClaimCall>(response);

  // IsValid and Serialize run too, because a value that parses can still fail when it is used.
  // They share the one Refusable, so they may also refuse with engine::Exception.
  Refusable([&] {
    auto promotion = PromotionsCall::ParsePromotionResponseFromString(input);
    (void)promotion.IsValid();
    (void)JSON::Serialize(promotion);
  });
  Refusable([&] { (void)JSON::Serialize(GenerateOfferMobileCall::ParseResponseFromString(input)); });
  Refusable([&] { (void)JSON::Serialize(GenerateOfferWebGLCall::ParseResponseFromString(input)); });
  Refusable([&] { (void)RejectOfferCall::ParseResponseFromString(input).IsValid(); });
  Refusable([&] { (void)ClaimFacebookGiftCall::ParseResponseFromString(input).Amount(); });
  Refusable([&] { (void)PayingUserCall::ParsePromotionResponseFromString(input); });
  Refusable([&] { (void)Fyber2Call::FromJson(input).ConvertToJson(); });
  // Adding the two remaining times makes every friend row compute both from the input's values
  // before the whole record is written again.
  Refusable([&] {
    auto scores = JSON::Deserialize<WtResponseData>(input);
    for (const auto& row : scores.FriendScores) (void)(row.SendLifeCapRemainingSeconds() + row.AskLifeCapRemainingSeconds());
    (void)JSON::Serialize(scores);
  });
  return 0;
}
