#pragma once
// Boost selection's outside services: the purchase through the economy's command; the
// shops, the get-lives screen, the ad offer and the fly effects through the menu's parts
// (logged and skipped while those are not part of the build).
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "round/boost_selection/boost_selection_services.h"

class BoostSelectionAdapter : public IBoostSelectionServices, public Injection::Injectable {
 public:
  void BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) override;
  engine::RoutinePtr ShowShop(ResourceType currency) override;
  engine::RoutinePtr ShowGetLives() override;
  engine::RoutinePtr TryShowAdOffer() override;
  engine::RoutinePtr AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform> target,
                                              int loops) override;
  void AnimatePunch(engine::RectTransform& rect) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};
