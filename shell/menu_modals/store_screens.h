#pragma once
// The shops' and the get-lives screen's work, bound under this class; meta derives the
// real screens. On its own it shows nothing and the commands end at once.
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "shell/types/resource_type.h"

class StoreScreens {
 public:
  virtual ~StoreScreens() = default;
  // The coin shop (Coins) or the gold shop (Gold); an open shop of the other currency
  // closes first. Ends when the shop was closed; null when nothing is shown.
  virtual engine::RoutinePtr ShowShop(ResourceType /*currency*/) { return nullptr; }
  // Closes the shops first. Ends when the screen was closed; null when nothing is shown.
  virtual engine::RoutinePtr ShowGetLives() { return nullptr; }
};

GAME_TYPE_NAME(StoreScreens, "StoreScreens")
