#pragma once
// Completing a mission for gold and replacing one for coins: paid locally at once, then
// reported to the game server through the queue. No answer undoes the payment.
#include <memory>

#include "economy/backend/backend.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/startup/startup_neighbours.h"

class MissionPurchasesManager : public IMissionPurchasesManager, public Injection::Injectable {
 public:
  static constexpr std::int64_t NotEnoughResourcesStatus = 400;

  engine::RoutinePtr CompleteMissionByPaying(std::shared_ptr<MissionPurchaseToken> token,
                                             MissionModel& mission) override;
  engine::RoutinePtr ReplaceMissionByPaying(std::shared_ptr<MissionPurchaseToken> token,
                                            MissionModel& mission) override;

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IMissionsManager> _missionsManager;
  GAME_INJECT(Injection::Injectable, _backend, _mainPlayer, _missionsManager)
};

GAME_TYPE_NAME(MissionPurchasesManager, "MissionPurchasesManager")
