/*
 * Builds, on first use, the table that ties the type names in a stored call queue to C++ classes.
 * It covers the cached data, the queue and its containers, the records nested in call bodies and
 * the call classes. Stored queues contain these .NET-style names, so a name has to stay as it is
 * even if its C++ class is renamed.
 */
#include "economy/backend/backend_call_types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/backend/backend.h"
#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/offer_calls.h"
#include "economy/backend/reward_calls.h"
#include "economy/backend/social_calls.h"
#include "economy/backend/tournament_calls.h"
#include "economy/backend/round_calls.h"

namespace {
// Adds one call class under its stored name: "GetLifeCall" becomes "Economy.Backend.GetLifeCall,
// Game". BackendCall is given as the base because a container holds its call through a BackendCall
// pointer.
template <class T>
void Call(JsonTypeRegistry& r, const char* name) {
  r.Register<T, BackendCall>(std::string("Economy.Backend.") + name + ", Game");
}
}  // namespace

std::shared_ptr<const JsonTypeRegistry> BackendCallTypes::Registry() {
  // A function-local static is initialised once, even when threads race to the first call, so
  // callers share one registry.
  static const std::shared_ptr<const JsonTypeRegistry> registry = [] {
    auto r = std::make_shared<JsonTypeRegistry>();
    // In .NET names "+" separates a nested class from the class around it.
    r->Register<Backend::CachedData>("Economy.Backend.Backend+CachedData, Game");
    r->Register<BackendCallContainers>("Economy.Backend.BackendCallContainers, Game");
    r->Register<BackendCallContainer>("Economy.Backend.BackendCallContainer, Game");
    // The "`1" counts the type arguments listed in the inner brackets; the dictionary below has
    // "`2".
    r->Register<std::vector<std::string>>("System.Collections.Generic.List`1[[System.String]], mscorlib");
    // The records nested in call bodies.
    r->Register<std::map<std::string, std::int32_t>>(
        "System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]], mscorlib");
    // The stored name nests this record in MissionEoRCall although the C++ type is used here
    // without that qualifier.
    r->Register<RewardsDelta>("Economy.Backend.MissionEoRCall+RewardsDelta, Game");
    r->Register<SentItemCall::Requests>("Economy.Backend.SentItemCall+Requests, Game");
    r->Register<AcceptItemCall::AcceptRequest>("Economy.Backend.AcceptItemCall+AcceptRequest, Game");
    r->Register<std::vector<AcceptItemCall::AcceptRequest>>(
        "System.Collections.Generic.List`1[[Economy.Backend.AcceptItemCall+AcceptRequest, Game]], mscorlib");
    // Class and name are given separately and the compiler does not compare them, so each pair is
    // kept matching by hand. A new call class that may be stored in the queue needs its own entry.
    Call<GameSetupCall>(*r, "GameSetupCall");
    Call<TestTimeoutCall>(*r, "TestTimeoutCall");
    Call<WeeklyTournamentStartOfRoundCall>(*r, "WeeklyTournamentStartOfRoundCall");
    Call<GlobalTournamentStartOfRoundCall>(*r, "GlobalTournamentStartOfRoundCall");
    Call<GetLifeCall>(*r, "GetLifeCall");
    Call<WeeklyTournamentEndOfRoundCall>(*r, "WeeklyTournamentEndOfRoundCall");
    Call<GlobalTournamentEndOfRoundCall>(*r, "GlobalTournamentEndOfRoundCall");
    Call<TeamBattleEndOfRoundCall>(*r, "TeamBattleEndOfRoundCall");
    Call<MissionEoRCall>(*r, "MissionEoRCall");
    Call<BuyBoostCall>(*r, "BuyBoostCall");
    Call<BuyLifeCall>(*r, "BuyLifeCall");
    Call<MissionCurrencySpendCall>(*r, "MissionCurrencySpendCall");
    Call<MergeCall>(*r, "MergeCall");
    Call<MergeUserCall>(*r, "MergeUserCall");
    Call<TermsCall>(*r, "TermsCall");
    Call<PayingUserCall>(*r, "PayingUserCall");
    Call<EventsCall>(*r, "EventsCall");
    Call<ClaimEventCall>(*r, "ClaimEventCall");
    Call<DailySpinSetupCall>(*r, "DailySpinSetupCall");
    Call<ClaimFacebookGiftCall>(*r, "ClaimFacebookGiftCall");
    Call<Fyber2Call>(*r, "Fyber2Call");
    Call<PromotionsCall>(*r, "PromotionsCall");
    Call<GenerateOfferMobileCall>(*r, "GenerateOfferMobileCall");
    Call<GenerateOfferWebGLCall>(*r, "GenerateOfferWebGLCall");
    Call<RejectOfferCall>(*r, "RejectOfferCall");
    Call<PrepareItemCall>(*r, "PrepareItemCall");
    Call<SentItemCall>(*r, "SentItemCall");
    Call<AcceptItemCall>(*r, "AcceptItemCall");
    Call<WeeklyTournamentScoresCall>(*r, "WeeklyTournamentScoresCall");
    Call<GlobalTournamentSetupCall>(*r, "GlobalTournamentSetupCall");
    Call<GlobalTournamentUserCall>(*r, "GlobalTournamentUserCall");
    Call<TeamBattleSetupCall>(*r, "TeamBattleSetupCall");
    Call<TeamBattleClaimCall>(*r, "TeamBattleClaimCall");
    // Converts to a pointer to const, so callers cannot add entries through it.
    return std::shared_ptr<const JsonTypeRegistry>(std::move(r));
  }();
  return registry;
}
