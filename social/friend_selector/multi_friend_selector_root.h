#pragma once
// The friend selector: the weekly tournament's friends who are not in the cooldown of the
// action, all selected at first; confirming asks them for lives or sends them lives.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/menu_modals/multi_friend_selector_command.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/widgets/progress_bar.h"
#include "social/friend_selector/mfs_cell.h"

class MultiFriendSelectorRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(MultiFriendSelectorRoot)
 public:
  static constexpr int MaxListed = 50;

  engine::Ref<engine::RectTransform> _playerCellsContainer;
  engine::Ref<engine::GameObject> _mfsCellBlueprint;
  engine::Ref<engine::Button> _confirmBtn;
  engine::Ref<engine::Label> _confirmBtnTxt;
  engine::Ref<engine::Label> _headerTxt;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<ProgressBar> _friendsBar;

  void Configure(MultiFriendSelectorType type, std::vector<std::string> preselectedUserIds);
  // A first build sets the progress bar at once; later ones animate it.
  void Rebuild(bool firstBuild);
  void OnConfirmPressed();
  // Of type Send with preselected ids: sends to them first.
  void Dismiss() override;
  void OnDestroy() override;

  MultiFriendSelectorType Type() const { return _type; }
  const std::vector<std::string>& PreselectedUserIds() const { return _implicitPreselectedUserIds; }
  // The cells in the container's order.
  std::vector<engine::Ref<MfsCell>> Cells() const;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_playerCellsContainer", _playerCellsContainer);
    visit("_mfsCellBlueprint", _mfsCellBlueprint);
    visit("_confirmBtn", _confirmBtn);
    visit("_confirmBtnTxt", _confirmBtnTxt);
    visit("_headerTxt", _headerTxt);
    visit("_iconImg", _iconImg);
    visit("_friendsBar", _friendsBar);
  }

 private:
  void OnModelChanged() { Rebuild(false); }
  void UpdateConfirmButton();
  static engine::Coroutine Confirm(engine::Ref<MultiFriendSelectorRoot> self);
  static engine::Coroutine DismissAfterSend(engine::Ref<MultiFriendSelectorRoot> self);
  static engine::RoutinePtr RunLivesCommand(CommandFactory* factory, MultiFriendSelectorType type,
                                            std::vector<std::string> ids);
  void BaseDismiss() { ModalSceneRoot::Dismiss(); }

  MultiFriendSelectorType _type = MultiFriendSelectorType::Send;
  std::vector<std::string> _implicitPreselectedUserIds;
  bool _listening = false;
  bool _dismissing = false;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IImageCacheService> _imageCacheService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<WeeklyTournamentModel> _weeklyTournamentModel;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _imageCacheService, _facebookManager, _weeklyTournamentModel,
              _coroutineRunner)
};

// The real screen behind the shell's ShowMultiFriendSelectorAsyncCommand: offline, the
// offline popup; without the friend-list permission it asks for it first.
class SocialMultiFriendSelectorScreen final : public MultiFriendSelectorScreen, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(MultiFriendSelectorType type, std::vector<std::string> preselectedUserIds) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  GAME_INJECT(Injection::Injectable, _commandFactory, _facebookIntegrationService)
};

// Registers the "MultiFriendSelector" scene.
void RegisterMultiFriendSelectorScreen();

GAME_TYPE_NAME(MultiFriendSelectorRoot, "MultiFriendSelectorRoot")
GAME_TYPE_NAME(SocialMultiFriendSelectorScreen, "SocialMultiFriendSelectorScreen")
