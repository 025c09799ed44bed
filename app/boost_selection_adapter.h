#pragma once
// Boost selection's outside services: the purchase through the economy's command; the
// shops, the get-lives screen and the fly effects through the menu's parts; the
// double-experience video offer, once a session, when the video service has a video (the
// desktop's offline service never has one). And the tournament screens' play rule.
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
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

  // Whether the offer is due: the feature unlocked, no double experience running, not seen
  // in this session and a video to show.
  bool AdOfferDue() const;

 private:
  static engine::Coroutine ShowAdOffer(CommandFactory* factory, std::shared_ptr<IVideoAdsService> videos,
                                       std::shared_ptr<MainPlayer> player);

  CommandFactory* _commandFactory = nullptr;
  EffectManager* _effectManager = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<MainPlayer> _mainPlayer;
  std::shared_ptr<IVideoAdsManager> _videoAdsManager;
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  GAME_INJECT(Injection::Injectable, _commandFactory, _effectManager, _gameFeatures, _mainPlayer, _videoAdsManager,
              _videoAdsService)
};

// The weekly play button opens boost selection once it is unlocked (else a boosts-locked
// round); the league's and the team battle's always, with the qualification flag.
class TournamentPlayRule : public TournamentPlayAction, public Injection::Injectable {
 public:
  engine::RoutinePtr Play(TournamentMode mode) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<TeamBattleModel> _tbModel;
  GAME_INJECT(Injection::Injectable, _commandFactory, _tbModel)
};
