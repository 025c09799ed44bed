#pragma once
// The double-experience video offer before a round: once a session, when the feature is
// unlocked, no double experience runs and a video can be shown. A video watched to the end
// gives two hours of double experience and closes the offer; an aborted one keeps it open.
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/settings/game_features.h"

class AdOfferRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(AdOfferRoot)
 public:
  static constexpr const char* DoubleXpTrackingSTring = "DoubleXp";

  engine::Ref<engine::Label> _headerTxt;
  engine::Ref<engine::Label> _subHeaderTxt;
  engine::Ref<engine::Label> _buttonTxt;
  engine::Ref<engine::Button> _watchAdBtn;
  // Outlives the screen, which goes when dismissed.
  std::shared_ptr<bool> watchedVideo = std::make_shared<bool>(false);
  bool WatchedVideo() const { return *watchedVideo; }

  void Configure();
  void OnWatchAdButtonPressed();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_headerTxt", _headerTxt);
    visit("_subHeaderTxt", _subHeaderTxt);
    visit("_buttonTxt", _buttonTxt);
    visit("_watchAdBtn", _watchAdBtn);
  }

 private:
  engine::RoutinePtr WatchVideoRoutine();
  bool configured_ = false;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IVideoAdsManager> _videoManager;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _videoManager, _mainPlayer)
};

class TryShowAdOfferAsyncCommand : public BaseAsyncCommand {
 public:
  // Null when the offer is not due (the flow goes on at once).
  engine::RoutinePtr Run();
  bool IsDue() const;

 private:
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IVideoAdsManager> _videoManager;
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  std::shared_ptr<ModalSceneManager> _modalSceneManager;
  GAME_INJECT(BaseAsyncCommand, _gameFeatures, _mainPlayer, _videoManager, _videoAdsService, _modalSceneManager)
};

void RegisterAdOfferScreen();

GAME_TYPE_NAME(AdOfferRoot, "AdOfferRoot")
GAME_TYPE_NAME(TryShowAdOfferAsyncCommand, "TryShowAdOfferAsyncCommand")
