#pragma once
// Boost selection's outside services: the purchase through the economy's command; the
// shops, the get-lives screen and the fly effects through the menu's parts; the
// double-experience video offer, once a session, when the video service has a video (the
// desktop's offline service never has one). And the tournament screens' play rule.
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "meta/lives_and_ads/ad_offer_root.h"
#include "round/boost_selection/boost_selection_services.h"
#include "shell/effects/effect_manager.h"
#include "shell/menu_modals/menu_modal_roots.h"
#include "economy/player/main_player.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

class BoostSelectionAdapter : public IBoostSelectionServices, public Injection::Injectable {
 public:
  void BuyBoost(TournamentMode tournamentMode, BoostBaseType boost) override;
  engine::RoutinePtr ShowShop(ResourceType currency) override;
  engine::RoutinePtr ShowGetLives() override;
  engine::RoutinePtr TryShowAdOffer() override;
  engine::RoutinePtr AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform> target,
                                              int loops) override;
  void AnimatePunch(engine::RectTransform& rect) override;

  // Whether the offer would show now.
  bool AdOfferDue() const;

 private:
  CommandFactory* _commandFactory = nullptr;
  EffectManager* _effectManager = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory, _effectManager)
};

