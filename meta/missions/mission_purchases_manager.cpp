/*
 * Charges the player for completing or replacing a mission, changes the mission, and then reports
 * the spend to the backend. Each method starts a coroutine that takes the price, checks the
 * balance, runs the transaction, calls the missions manager and fills the token before it waits
 * for the report. The token therefore tells the outcome of the local purchase, not the server's
 * answer.
 */
#include "meta/missions/mission_purchases_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "economy/backend/economy_calls.h"
#include "economy/player/purchase_transactions.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "telemetry/game_tracking/tracking_calls.h"
#include "telemetry/tracking/tracking.h"

namespace {

// Goes through unsigned char because tolower is undefined for negative char values, which bytes
// outside ASCII can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The spend call for what was paid, and the spend event once the server took it.
engine::Coroutine ReportSpend(std::shared_ptr<Backend> backend, std::string missionId, ResourceType currency,
                              std::int32_t price) {
  // Shared with the request, so the response can still be read here after the wait.
  auto call = std::make_shared<MissionCurrencySpendCall>(currency, price);
  co_yield backend->Request(call, TimeoutBehaviourType::Wait);
  // A merged call ends here without a spend event, before its response code is looked at.
  if (call->Response().WasMerged) co_return;
  // A refusal is only logged; the local balance and the mission stay as they are.
  if (call->Response().ResponseCode == MissionPurchasesManager::NotEnoughResourcesStatus) {
    ZynDebug::LogWarning("", "No enough remote resources! ");
    co_return;
  }
  if (!call->IsError() && Zintu::Services::Tracking::Tracking::IsInitialized()) TrackingCalls::TrackSpend("mission", Lower(missionId), 1, currency, price);
}

// Passed to the coroutines as a parameter, since parameters are copied into the coroutine's frame
// while captures would die with the temporary lambda. The shared pointers keep the services alive
// during the wait.
struct Deps {
  std::shared_ptr<Backend> backend;
  std::shared_ptr<IMainPlayer> mainPlayer;
  std::shared_ptr<IMissionsManager> missionsManager;
};

}  // namespace

// The mission is held by address, so it must stay alive until the coroutine has read its id for
// the report.
engine::RoutinePtr MissionPurchasesManager::CompleteMissionByPaying(std::shared_ptr<MissionPurchaseToken> token,
                                                                    MissionModel& mission) {
  return [](Deps self, std::shared_ptr<MissionPurchaseToken> token,
            MissionModel* mission) -> engine::Coroutine {
    // Taken first, while the mission still has its real progress; completing it raises the count
    // to the goal.
    const std::int32_t price = self.missionsManager->Prices().GetRequiredGoldForCompleting(*mission);
    // Completing never yields a new mission, so a result left in the token is cleared on both
    // outcomes.
    token->NewReplacedMissionModel = nullptr;
    if (!self.mainPlayer->Gold().HasEnough(price)) {
      token->WasSuccessful = false;
      co_return;
    }
    CompleteMissionByPayingTransaction pay(price);
    self.mainPlayer->ExecuteTransaction(pay);
    self.missionsManager->CompleteActiveMission(*mission);
    token->WasSuccessful = true;
    co_yield ReportSpend(self.backend, mission->Id, ResourceType::Gold, price).Share();
  }(Deps{_backend, _mainPlayer, _missionsManager}, std::move(token), &mission)
             .Share();
}

engine::RoutinePtr MissionPurchasesManager::ReplaceMissionByPaying(std::shared_ptr<MissionPurchaseToken> token,
                                                                   MissionModel& mission) {
  return [](Deps self, std::shared_ptr<MissionPurchaseToken> token,
            MissionModel* mission) -> engine::Coroutine {
    const std::int32_t price = self.missionsManager->Prices().GetRequiredCoinsForReplacing(*mission);
    // Copied before the swap, so the spend is reported under the mission given up and not the one
    // drawn.
    const std::string id = mission->Id;
    if (!self.mainPlayer->Coins().HasEnough(price)) {
      token->WasSuccessful = false;
      co_return;
    }
    ReplaceMissionPayingTransaction pay(price);
    self.mainPlayer->ExecuteTransaction(pay);
    // The manager has stored the swap by the time this returns, so the wait that follows concerns
    // only the report.
    token->NewReplacedMissionModel = self.missionsManager->ReplaceActiveMissionWithNewMission(*mission);
    token->WasSuccessful = true;
    co_yield ReportSpend(self.backend, id, ResourceType::Coins, price).Share();
  }(Deps{_backend, _mainPlayer, _missionsManager}, std::move(token), &mission)
             .Share();
}
