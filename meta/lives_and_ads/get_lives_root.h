/*
 * Declares the lives screen with its prices, its bound scene references and the state that keeps
 * its routines apart. The scene builder fills the public references, injection supplies the
 * private services, and Configure has to run before the screen is shown. The purchase handle is
 * the shared state that gates the button handlers and Dismiss.
 */
#pragma once
// The lives screen: the time to the next life, a refill of 5 lives for 3 gold (the gold
// shop when the player has less) and, for a logged-in player, asking friends for lives.
// While a refill runs, buying, asking and closing are ignored.
#include <memory>

#include "engine/core/routine_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/network/network_state_change_manager.h"
#include "shell/effects/effect_manager.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/widgets/countdown_timers.h"

class GetLivesRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(GetLivesRoot)
 public:
  static constexpr std::int32_t RefillGoldCost = 3;
  // Equal to MaxLives, so one refill fills an empty stock: 0 + 5 = 5.
  static constexpr std::int32_t RefillLives = 5;
  static constexpr std::int32_t MaxLives = 5;

  // Starting point of the hearts animation after a purchase.
  engine::Ref<engine::Image> _buyHeartImage;
  engine::Ref<engine::Label> _livePurchaseGoldAmountText;
  engine::Ref<engine::Label> _livePurchaseGoldCostText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Button> _askFriendsButton;
  engine::Ref<CountdownTimerJoined> _countdownTimer;
  // End point of the gold animation after a purchase.
  engine::Ref<engine::Image> _goldBarImage;
  engine::Ref<engine::GameObject> _waitTimerContainer;
  engine::Ref<engine::GameObject> _askFriendsContainer;
  engine::Ref<engine::Label> _livesFullText;

  void Configure();
  void MainLoop();
  void OnBuyButtonPressed();
  void OnAskFriendsButtonPressed();
  void OnNetworkStateChanged(NetworkStateChangeManager::OnlineState state);
  void Dismiss() override;
  void OnDisable() override;
  // False before the first purchase, when there is no handle, and again once the routine has
  // finished.
  bool BuyRunning() const { return _buyCoroutine && !_buyCoroutine->IsDone(); }

  // Lists each scene reference under its field name after those of the base class; a newly added
  // reference needs its own line here.
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_buyHeartImage", _buyHeartImage);
    visit("_livePurchaseGoldAmountText", _livePurchaseGoldAmountText);
    visit("_livePurchaseGoldCostText", _livePurchaseGoldCostText);
    visit("_buyButton", _buyButton);
    visit("_askFriendsButton", _askFriendsButton);
    visit("_countdownTimer", _countdownTimer);
    visit("_goldBarImage", _goldBarImage);
    visit("_waitTimerContainer", _waitTimerContainer);
    visit("_askFriendsContainer", _askFriendsContainer);
    visit("_livesFullText", _livesFullText);
  }

 private:
  engine::RoutinePtr BuyEnumerator();

  std::shared_ptr<engine::RoutineHandle> _buyCoroutine;
  std::shared_ptr<engine::RoutineHandle> _mainLoop;
  bool _subscribed = false;
  // Target of the running countdown, compared on each pass so the timer isn't restarted every
  // second. Empty while no countdown has been started or lives are full.
  std::optional<IMainPlayer::UtcTime> _countingTo;

  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<NetworkStateChangeManager> _networkStateChangeManager;
  EffectManager* _effectManager = nullptr;
  std::shared_ptr<IFacebookManager> _facebookManager;
  // Optional: without it the purchase runs as a routine of the screen itself.
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _mainPlayer, _networkStateChangeManager, _effectManager, _facebookManager,
              _coroutineRunner)
};

void RegisterGetLivesScreen();

GAME_TYPE_NAME(GetLivesRoot, "GetLivesRoot")
