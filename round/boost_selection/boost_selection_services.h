#pragma once
// What the boost selection screen needs outside the round: buying a boost (the economy),
// the shops and the get-lives screen, the double-experience ad offer (meta features) and
// the resource icons flying from the HUD (the menu's effects). The application binds it.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/rect_transform.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/tournament_mode.h"

class IBoostSelectionServices {
 public:
  virtual ~IBoostSelectionServices() = default;
  // Spends the price and adds one boost locally at once, then confirms with the server.
  virtual void BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) = 0;
  // The coin shop for coins, the gold shop for gold.
  virtual engine::RoutinePtr ShowShop(ResourceType currency) = 0;
  virtual engine::RoutinePtr ShowGetLives() = 0;
  virtual engine::RoutinePtr TryShowAdOffer() = 0;
  // `loops` icons of the resource from its HUD counter to the target.
  virtual engine::RoutinePtr AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform> target,
                                                      int loops) = 0;
  virtual void AnimatePunch(engine::RectTransform& rect) = 0;
};

GAME_TYPE_NAME(IBoostSelectionServices, "IBoostSelectionServices")
