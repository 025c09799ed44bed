#pragma once
// The live events as the shell asks about them; meta implements it.
#include "engine/runtime/type_name.h"
#include "shell/types/regular_event_type.h"

class IRegularEventsModel {
 public:
  virtual ~IRegularEventsModel() = default;
  virtual void Initialize() = 0;
  // Some known event of that type runs now (both ends inclusive) for the player's level.
  virtual bool IsEventActive(RegularEventType type) const = 0;
};

GAME_TYPE_NAME(IRegularEventsModel, "IRegularEventsModel")
