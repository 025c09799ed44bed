#pragma once
// Promotions offered by the main-menu popup queue; meta implements it.
#include <memory>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"

enum class PromoTrigger : int { None = 0, AfterLogin = 1, AfterLevelUp = 2, AfterOneRound = 3 };
GAME_ENUM(PromoTrigger, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(AfterLogin), GAME_ENUM_VALUE(AfterLevelUp),
          GAME_ENUM_VALUE(AfterOneRound))

class IPromotionManager {
 public:
  virtual ~IPromotionManager() = default;
  virtual void Initialize() = 0;
  virtual void CheckForEnqueuablePromotionForTrigger(PromoTrigger trigger) = 0;
  // Starts (at most one at a time) the refresh from the game server; null when none runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() { return nullptr; }
  // The current promotion exists, is available and is active.
  virtual bool IsPromotionAvailable() const { return false; }
  // The current promotion's identifier (empty when there is none).
  virtual std::string CurrentPromotionId() const { return {}; }
};

GAME_TYPE_NAME(IPromotionManager, "IPromotionManager")
