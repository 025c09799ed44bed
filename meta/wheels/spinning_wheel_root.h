/*
 * Declares the scene roots for the wheel screen and the jackpot explanation, the component that
 * draws the jackpot bar, and the command and screen object that other code calls to show them. A
 * spin comes in with its wheel, its kind and a starting velocity, and its SpinningWheelSpinResult
 * is what the jackpot bar and the event parameters are then built from. The wheel shown and the
 * input lock token are the state the methods share. Work that takes several frames is offered as a
 * RoutinePtr, which still has to be started, or as a RoutineHandle, which can be waited on.
 */
#pragma once
// The wheel screen: both wheels, one shown at a time, and everything a spin does on the
// screen (the spin routine around the wheel's animation, the video route to a wooden
// ticket, switching wheels, the reward popups, the jackpot bar and its information), and
// the "spinner" event of a spin.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/player/spinning_wheel_inventory.h"
#include "engine/core/coroutine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/network/network_state_change_manager.h"
#include "meta/rewards/reward_sprites.h"
#include "meta/rewards/spinning_wheel_configuration.h"
#include "meta/wheels/spin_result.h"
#include "meta/wheels/spinning_wheel_controller.h"
#include "shell/effects/effect_manager.h"
#include "shell/hud/notification_views.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_funnel_tracking.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/tracking.h"

class SpinningWheelJackpotView final : public engine::Component {
 public:
  // The order matters, because an overlay's index is compared with the number of filled segments:
  // with 3 filled, overlays 0, 1 and 2 are shown and the rest hidden. With 0 filled none is shown.
  std::vector<engine::Ref<engine::GameObject>> _countOverlays;
  engine::Ref<engine::Image> _jackpotImage;
  std::shared_ptr<RewardSprites> _rewardSprites;

  // Overlay i shown exactly when i < filledSegments; the image is the jackpot's icon.
  void UpdateState(int filledSegments, RewardType jackpotRewardType);
  int shownOverlays() const;
  RewardType jackpotType() const { return _jackpotType; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  // Stays None until the bar is first updated, so jackpotType() can be asked before that.
  RewardType _jackpotType = RewardType::None;
};

class SpinningWheelRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SpinningWheelRoot)
 public:
  engine::Ref<SpinningWheelController> _woodenWheelController;
  engine::Ref<SpinningWheelController> _diamondWheelController;
  engine::Ref<SpinningWheelJackpotView> _jackpotView;
  engine::Ref<engine::Button> _jackpotInfoButton;
  engine::Ref<engine::GameObject> _interactionBlocker;
  engine::Ref<SpinsNotificationView> SpinAmountWoodenWheel;
  engine::Ref<SpinsNotificationView> SpinAmountDiamondWheel;
  engine::Ref<engine::Button> _helpButton;

  void Configure(std::optional<WheelType> initialWheelType, bool hideNavBar);
  // The returned routine does nothing until it is started. OnSpinRequested takes the same three
  // arguments but returns nothing, so its caller has no handle with which to wait for the end of
  // the spin.
  engine::RoutinePtr SpinRoutine(WheelType wheelType, SpinningWheelSpinningType spinningType, float initialVelocity);
  void OnSpinRequested(WheelType wheelType, SpinningWheelSpinningType spinningType, float initialVelocity);
  engine::RoutinePtr WatchVideoEnumerator();
  void WatchVideo();
  engine::RoutinePtr ChangeWheel(WheelType targetWheelType);
  // Returns a handle where ChangeWheel returns a bare routine. The choice of wheel is kept apart
  // in ChooseWheelWithFreeSpins, which is const and so can be asked without switching anything.
  std::shared_ptr<engine::RoutineHandle> ChangeToWheelWithFreeSpins(WheelType defaultWheelType);
  // The wheel ChangeToWheelWithFreeSpins picks; none when neither wheel is unlocked.
  std::optional<WheelType> ChooseWheelWithFreeSpins(WheelType defaultWheelType) const;
  void OnWheelSwitchRequested(WheelType wheelType);
  std::shared_ptr<engine::RoutineHandle> ShowRewardOverlay(RewardType rewardType, std::int32_t value, bool isJackpot);
  void UpdateJackpotView(WheelType wheelType);
  void UpdateJackpotViewBySpinResult(const SpinningWheelSpinResult& result);
  void ShowJackpotInfo(WheelType wheelType);
  // This and the diamond variant fix the wheel type, so that each can serve as a callback that
  // passes no arguments.
  void OnShowWoodenJackpotInfo() { ShowJackpotInfo(WheelType::WoodenWheel); }
  void OnShowDiamondJackpotInfo() { ShowJackpotInfo(WheelType::DiamondWheel); }
  // The "spinner" event's parameters.
  std::map<std::string, std::string> TrackParameters(WheelType wheelType, SpinningWheelSpinningType spinningType,
                                                     const SpinningWheelSpinResult& result) const;
  void Track(WheelType wheelType, SpinningWheelSpinningType spinningType, const SpinningWheelSpinResult& result);
  // Static, so the price cannot depend on this screen's injected configuration or player, just on
  // the wheel type passed in.
  static std::int32_t GetRequiredGoldToSpin(WheelType wheelType);
  // The pointer is borrowed, so the caller must not delete it. The method is const, yet the
  // inventory it hands out can be changed through the pointer.
  ISpinningWheelInventory* GetTargetWheelInventory(WheelType wheelType) const;
  SpinningWheelController* GetTargetWheelController(WheelType wheelType) const;
  void SwitchCloseButton(WheelType targetWheel);
  void UnlockInputIfRequired();
  void OnHelpPressed();
  void Dismiss() override;
  void OnNetworkStateChanged(NetworkStateChangeManager::OnlineState state);
  void OnDestroy() override;

  // The wheel shown (none before the first switch).
  std::optional<WheelType> shownWheel() const { return _shownWheel; }
  bool inputLocked() const { return _activeBlockInputToken != nullptr; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  // Static, with the screen passed by value as a Ref: a coroutine copies its parameters into its
  // frame, whereas a member coroutine would carry a bare this pointer across its suspensions.
  // Switch follows the same pattern.
  static engine::Coroutine Spin(engine::Ref<SpinningWheelRoot> self, WheelType wheel, SpinningWheelSpinningType type,
                                float velocity);
  static engine::Coroutine Switch(engine::Ref<SpinningWheelRoot> self, WheelType target);
  void SetBlocker(bool on);
  // Without a GameFeatures object each feature counts as locked. The null check has to come first,
  // since the call behind it goes through the pointer.
  bool Unlocked(GameFeature feature) const { return _gameFeatures && _gameFeatures->IsUnlocked(feature); }

  // inputLocked() is true exactly while this is set, so a path that leaves the token in place
  // leaves the screen reporting itself as locked.
  std::shared_ptr<BlockInputToken> _activeBlockInputToken;
  std::optional<WheelType> _shownWheel;
  bool _subscribed = false;

  std::shared_ptr<MetaSpinningWheelConfiguration> _spinningWheelConfiguration;
  // Injected fields that are raw pointers do not own their object, unlike the shared_ptr fields
  // beside them, so the object has to outlive its use here.
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  std::shared_ptr<IRegularEventsModel> _regularEvents;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFunnelTracking> _funnelTracking;
  std::shared_ptr<IMissionsManager> _missionsManager;
  EffectManager* _effectManager = nullptr;
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<NetworkStateChangeManager> _networkStateChangeManager;
  std::shared_ptr<ITracking> _tracking;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  // The base class comes first, then the fields to fill. A new dependency has to be both declared
  // above and named in this list.
  GAME_INJECT(ModalSceneRoot, _spinningWheelConfiguration, _commandFactory, _mainPlayer, _videoAdsService,
              _regularEvents, _gameFeatures, _funnelTracking, _missionsManager, _effectManager, _injector,
              _networkStateChangeManager, _tracking, _coroutineRunner)
};

class SWJackpotInfoRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SWJackpotInfoRoot)
 public:
  engine::Ref<engine::Label> _descriptionText;
  engine::Ref<engine::Image> _rewardImage;
  std::shared_ptr<RewardSprites> _rewardSprites;

  void Configure(RewardType rewardType, std::int32_t value);
  // Static and public, so the text for a reward can be obtained from its type and amount without
  // opening the scene.
  static std::string GetRewardDescriptionText(RewardType rewardType, std::int32_t value);

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  std::shared_ptr<MetaSpinningWheelConfiguration> _spinningWheelConfiguration;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(ModalSceneRoot, _spinningWheelConfiguration, _regularEventsModel)
};

class ShowSWJackpotInfoAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(RewardType rewardType, std::int32_t value);
  // The bare routine, for a caller that runs it itself. ExecuteAsync takes the same arguments and
  // gives back a handle.
  engine::RoutinePtr Run(RewardType rewardType, std::int32_t value);
};

// The real screen behind the shell's ShowSpinningWheelAsyncCommand.
class MetaSpinningWheelScreen final : public SpinningWheelScreen, public Injection::Injectable {
 public:
  engine::RoutinePtr Show(std::optional<WheelType> initialWheelType, bool hideNavBar) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// Registers the scenes "SpinningWheel" and "SWJackpotInfo".
void RegisterSpinningWheelScreens();

// These strings repeat the class names and are separate from the scene names: the root of the
// scene "SpinningWheel" has the type name "SpinningWheelRoot".
GAME_TYPE_NAME(SpinningWheelJackpotView, "SpinningWheelJackpotView")
GAME_TYPE_NAME(SpinningWheelRoot, "SpinningWheelRoot")
GAME_TYPE_NAME(SWJackpotInfoRoot, "SWJackpotInfoRoot")
GAME_TYPE_NAME(ShowSWJackpotInfoAsyncCommand, "ShowSWJackpotInfoAsyncCommand")
GAME_TYPE_NAME(MetaSpinningWheelScreen, "MetaSpinningWheelScreen")
