/*
 * Declares modal panels whose services arrive by injection and whose scene objects are reached
 * through VisitReferences. In the sales panel a button handler passes a coroutine to Start, which
 * runs it on the injected runner and hands back its handle. The routine reports through Write into
 * a single label, and Output reads that label back. Every service field is both declared and named
 * in its class's GAME_INJECT list, so a new one needs both entries.
 */
#pragma once
// The developer panels of the menus, switched off like the cheat menu: nothing opens them
// (the menu's impersonation routine, which nothing starts, is the only loader of one).
// The sales panel works; the spinning wheel, impersonation, league and team battle
// panels' handlers do nothing.
#include <memory>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/menu_modals/spinning_wheel_timers.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_offer_manager.h"
#include "shell/neighbours/i_pending_notifications.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/iap_controller.h"
#include "shell/neighbours/launcher_services.h"
#include "shell/neighbours/social_services.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

namespace Injection {
// A forward declaration is enough because this header only holds a pointer to the injector.
class Injector;
}

// The four button handlers that return a handle may still be at work when they return, so a caller
// that needs the result waits on the handle. OnConsumeAllProducts goes through its products within
// the call itself.
class SalesCheatingPanelRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SalesCheatingPanelRoot)
 public:
  // Optional: without a label, Write drops its text and Output gives an empty string.
  engine::Ref<engine::Label> _outputText;

  // Asks for a new level-up offer, waits for it, writes the outcome and then shows the offer's
  // sale.
  std::shared_ptr<engine::RoutineHandle> OnGenerateOfferButtonClicked();
  // Writes a refusal when there is no available offer; otherwise it waits for the rejection and
  // names the rejected offer.
  std::shared_ptr<engine::RoutineHandle> OnRejectOfferButtonClicked();
  // Only reports whether a promotion is available; it opens no sale.
  std::shared_ptr<engine::RoutineHandle> OnPromotionAvailableButtonClicked();
  // Reloads the promotions from mock data first, then shows the current one or writes that there
  // is none.
  std::shared_ptr<engine::RoutineHandle> OnPromotionCheatButtonClicked();
  // Confirms every pending store purchase of an offer product (nothing is granted).
  void OnConsumeAllProducts();

  // Returns a copy, so a later Write does not change a string already taken. An empty result can
  // mean a missing label as well as an empty one.
  std::string Output() const { return _outputText ? _outputText->text : std::string(); }
  // The base class goes first so that its own references are visited too; an override without that
  // call would leave them out.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_outputText", _outputText, false);
  }

 private:
  // Replaces the whole text, so the label holds only the latest message.
  void Write(const std::string& text) {
    if (_outputText) _outputText->text = text;
  }
  // Takes the routine as an rvalue because it is handed over to the runner; the caller cannot use
  // it afterwards.
  std::shared_ptr<engine::RoutineHandle> Start(engine::Coroutine&& routine);

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IOfferManager> _offerManager;
  std::shared_ptr<IPromotionManager> _promoManager;
  // The runner and the command factory are plain pointers: the panel does not own them and must
  // not delete them.
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  CommandFactory* _commandFactory = nullptr;
  // OnConsumeAllProducts is the only user of these two: the model lists the store products and the
  // controller consumes them. It checks both for null before it starts.
  std::shared_ptr<IAPController> _iapController;
  std::shared_ptr<IAPModel> _iapModel;
  GAME_INJECT(ModalSceneRoot, _mainPlayer, _offerManager, _promoManager, _coroutineRunner, _commandFactory,
              _iapController, _iapModel)
};

// Until the wheels' own configuration is in the tree, the panel holds the menus' wheel timers.
class SpinningWheelCheatingRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SpinningWheelCheatingRoot)
 public:
  void PrintState() {}
  void OnWinJackpotWoodPressed() {}
  void OnWinJackpotDiamondPressed() {}
  void GrantWoodSpin() {}
  void GrantDiamondSpin() {}

 private:
  std::shared_ptr<IMainPlayer> _mainPlayer;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<SpinningWheelTimers> _spinningWheelTimers;
  GAME_INJECT(ModalSceneRoot, _mainPlayer, _commandFactory, _spinningWheelTimers)
};

class ImpersonateCheatingRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(ImpersonateCheatingRoot)
 public:
  engine::Ref<engine::GameObject> _playerSelection;
  engine::Ref<engine::InputField> _wtEorInput;

  // The transitions are inherited members, which a derived class cannot set in its initialiser
  // list, so they are assigned in the body. This is the one panel here that asks for the HUD and
  // the navigation bar to be hidden.
  ImpersonateCheatingRoot() {
    _hudTransition = SceneTransition::Hide;
    _navBarTransition = SceneTransition::Hide;
  }
  void ImpersonateSelectedFacebookUser() {}
  void Deimpersonate() {}
  void OnWtEorClicked() {}

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_playerSelection", _playerSelection, false);
    visit("_wtEorInput", _wtEorInput, false);
  }

 private:
  std::shared_ptr<IImageCacheService> _imageCacheService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  // A plain pointer to the type declared at the top; code that calls into it needs the full
  // definition.
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(ModalSceneRoot, _imageCacheService, _facebookManager, _mainPlayer, _tbModel, _pendingNotifications,
              _commandFactory, _gameFeatures, _regularEventsModel, _injector)
};

class GlobalTournamentCheatingRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(GlobalTournamentCheatingRoot)
 public:
  engine::Ref<engine::InputField> _eorInputField;

  void PrintState() {}
  void OnStartOfRoundClicked() {}
  void OnGtSetupClicked() {}
  void OnEndOfRoundClicked() {}
  void OnGtSetupWithQualificationClicked() {}
  void OnGtSetupWithPlacementClicked() {}
  void RefreshFromBackend() {}
  void RequestQualification() {}

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_eorInputField", _eorInputField, false);
  }

 private:
  // These two fields have no leading underscore, unlike their namesakes in the other panels, and
  // the GAME_INJECT list has to spell them the same way.
  std::shared_ptr<IImageCacheService> ImageCacheService;
  std::shared_ptr<IFacebookManager> FacebookManager;
  std::shared_ptr<GlobalTournamentModel> _globalTournament;
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(ModalSceneRoot, ImageCacheService, FacebookManager, _globalTournament, _commandFactory)
};

class TeamBattleCheatingRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(TeamBattleCheatingRoot)
 public:
  // One value for all instances of the panel, so it lasts when a panel is closed and another
  // opened. Being inline, it can be defined in this header without clashing between the sources
  // that include it.
  static inline int _score = 10;

  void PrintState() {}
  void OnStartOfRoundClicked() {}
  void OnEndOfRoundClicked() {}
  void ShowPendingInfo() {}
  void RefreshFromBackend() {}

 private:
  std::shared_ptr<IImageCacheService> _imageCacheService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<IPendingNotifications> _pendingNotifications;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(ModalSceneRoot, _imageCacheService, _facebookManager, _mainPlayer, _tbModel, _pendingNotifications,
              _commandFactory, _gameFeatures, _regularEventsModel)
};

// Each string repeats its class name, so renaming a panel means changing both arguments here and
// its GAME_SCENE_ROOT line.
GAME_TYPE_NAME(SalesCheatingPanelRoot, "SalesCheatingPanelRoot")
GAME_TYPE_NAME(SpinningWheelCheatingRoot, "SpinningWheelCheatingRoot")
GAME_TYPE_NAME(ImpersonateCheatingRoot, "ImpersonateCheatingRoot")
GAME_TYPE_NAME(GlobalTournamentCheatingRoot, "GlobalTournamentCheatingRoot")
GAME_TYPE_NAME(TeamBattleCheatingRoot, "TeamBattleCheatingRoot")
