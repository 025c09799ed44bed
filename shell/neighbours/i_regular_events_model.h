#pragma once
// The live events as the shell asks about them; meta implements it.
#include <memory>
#include <string>

#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"
#include "shell/types/regular_event_type.h"

class IRegularEventsModel {
 public:
  virtual ~IRegularEventsModel() = default;
  virtual void Initialize() = 0;
  // Some known event of that type runs now (both ends inclusive) for the player's level.
  virtual bool IsEventActive(RegularEventType type) const = 0;
  // Starts (at most one at a time) the refresh from the game server; null when none runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() { return nullptr; }
  // Marks the stored event with that id as claimed and saves.
  virtual void ClaimRewardLocal(const std::string& /*eventId*/) {}
};

GAME_TYPE_NAME(IRegularEventsModel, "IRegularEventsModel")
