#pragma once
// The main menu's popup queue as the shell runs it; meta implements it. What the queue
// holds from a round (the end-of-round statistics) is declared with the round.
#include "engine/core/routine_handle.h"
#include "engine/runtime/type_name.h"

class IPendingNotifications {
 public:
  virtual ~IPendingNotifications() = default;
  virtual void Initialize() = 0;
  // No display runs, the menu HUD stands and some provider has something to show.
  virtual bool CanDisplayNotifications() const = 0;
  // Starts the display, or answers the one that runs.
  virtual std::shared_ptr<engine::RoutineHandle> DisplayNotifications() = 0;
};

GAME_TYPE_NAME(IPendingNotifications, "IPendingNotifications")
