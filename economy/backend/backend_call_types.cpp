#include "economy/backend/backend_call_types.h"

#include "economy/backend/backend.h"
#include "economy/backend/economy_calls.h"
#include "economy/backend/end_of_round_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"

namespace {
template <class T>
void Call(JsonTypeRegistry& r, const char* name) {
  r.Register<T, BackendCall>(std::string("Economy.Backend.") + name + ", Game");
}
}  // namespace

std::shared_ptr<const JsonTypeRegistry> BackendCallTypes::Registry() {
  static const std::shared_ptr<const JsonTypeRegistry> registry = [] {
    auto r = std::make_shared<JsonTypeRegistry>();
    r->Register<Backend::CachedData>("Economy.Backend.Backend+CachedData, Game");
    r->Register<BackendCallContainers>("Economy.Backend.BackendCallContainers, Game");
    r->Register<BackendCallContainer>("Economy.Backend.BackendCallContainer, Game");
    r->Register<std::vector<std::string>>("System.Collections.Generic.List`1[[System.String]], mscorlib");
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
    return std::shared_ptr<const JsonTypeRegistry>(std::move(r));
  }();
  return registry;
}
