#pragma once
// Services of the layers above the shell that the start-up binds and initialises but the
// shell never asks anything else of. Bindings are keyed by these classes; the owning
// subsystems derive the real ones. On their own they do nothing, as their services do
// without a network.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/mission_models.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/neighbours/tracking_and_social_services.h"

// The popup cool-downs' record on the device, read at start-up; meta's Cooldowns.
class CooldownsStore {
 public:
  virtual ~CooldownsStore() = default;
  virtual void Initialize() {}
};

// The animations of a charm upgrade after a team battle.
class TeamBattleCharmUpgradeAnimations {
 public:
  virtual ~TeamBattleCharmUpgradeAnimations() = default;
  virtual void Initialize() {}
};

// The daily reminder among the local notifications.
class DailyLocalNotification {
 public:
  virtual ~DailyLocalNotification() = default;
  virtual void Initialize() {}
};

// Completing or replacing a mission for gold or coins. Each is a routine the caller runs to
// its end before reading the token; on its own nothing is paid and the token says so.
class IMissionPurchasesManager {
 public:
  virtual ~IMissionPurchasesManager() = default;
  virtual engine::RoutinePtr CompleteMissionByPaying(std::shared_ptr<MissionPurchaseToken> /*token*/,
                                                     MissionModel& /*mission*/) {
    return nullptr;
  }
  virtual engine::RoutinePtr ReplaceMissionByPaying(std::shared_ptr<MissionPurchaseToken> /*token*/,
                                                    MissionModel& /*mission*/) {
    return nullptr;
  }
};

// The spinning wheels' settings.
class SpinningWheelConfiguration {
 public:
  virtual ~SpinningWheelConfiguration() = default;
};

// The browser build's loading progress; nothing on this platform.
struct WebGLBridge {
  static void ProgressSet(float /*progress*/) {}
  static void ProgressHide() {}
};

GAME_TYPE_NAME(CooldownsStore, "CooldownsStore")
GAME_TYPE_NAME(TeamBattleCharmUpgradeAnimations, "TeamBattleCharmUpgradeAnimations")
GAME_TYPE_NAME(DailyLocalNotification, "DailyLocalNotification")
GAME_TYPE_NAME(IMissionPurchasesManager, "IMissionPurchasesManager")
GAME_TYPE_NAME(SpinningWheelConfiguration, "SpinningWheelConfiguration")
