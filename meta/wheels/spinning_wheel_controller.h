/*
 * Gives a prize wheel that can be flicked by hand or spun to a chosen segment, along with its spin
 * button and segments. The SpinningWheelRoot runs each spin: it picks the segment, waits on
 * SpinToResultRoutine, and later passes the same index to PlayFlashEntryAnimation. Setup comes
 * first, since it supplies the root and the services. Being interactable, held by the pointer,
 * running and dragged are four separate flags, so a wheel can be on screen and still not be open
 * to input.
 */
#pragma once
// One wheel of the wheel screen: its ten segments, the spin button in its four states, the
// wooden wheel's countdown, flicking by hand, the free-running physics with the pointer,
// the seven-second spin to the rolled segment, and the won segment's flash. The screen
// decides when a wheel may be used; the wheel asks the screen to run a spin or a video.
#include <memory>
#include <optional>
#include <vector>

#include "economy/player/spinning_wheel_inventory.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/curves/animation_curve.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_events/event_handlers.h"
#include "foundation/commands/command_factory.h"
#include "foundation/signals/signal.h"
#include "meta/rewards/reward_sprites.h"
#include "meta/rewards/spinning_wheel_reward.h"
#include "meta/wheels/wheel_snapper_helper.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/settings/game_features.h"
#include "shell/types/wheel_type.h"
#include "shell/widgets/countdown_timers.h"

class SpinningWheelRoot;
class SpinningWheelController;

// There is one value for each of the four button groups in SpinningWheelSpinButtonController,
// which begins in Disabled.
enum class SpinButtonType : int { Normal = 0, WatchVideo = 1, SpendGold = 2, Disabled = 3 };

// Has one object per state, three of them with a button of their own and the disabled one with
// none, so the state shown decides which kind of spin a click can start. The wheel arrives through
// Setup and is held as a Ref, not owned.
class SpinningWheelSpinButtonController final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _defaultSpinningWheelTransform;
  engine::Ref<engine::Button> _spinButtonDefault;
  engine::Ref<engine::GameObject> _watchVideoSpinningWheelTransform;
  engine::Ref<engine::Button> _spinButtonViaVideoWatch;
  engine::Ref<engine::GameObject> _viaGoldSpinningWheelTransform;
  engine::Ref<engine::Label> _spinViaGoldText;
  engine::Ref<engine::Button> _spinButtonViaGold;
  engine::Ref<engine::GameObject> _disabledSpinningWheelTransform;
  engine::Ref<engine::RectTransform> GoldIcon;

  // The gold label becomes "spin_for" with the price.
  void Setup(SpinningWheelController& wheel, std::int32_t goldPrice);
  // Exactly one group shown.
  void SetSpinState(SpinButtonType type);
  SpinButtonType state() const { return _state; }
  void StartSpinByDefault();
  void StartSpinByVideWatch();
  void StartSpinByGold();
  // While disabled the three buttons call nothing.
  void OnEnable() override;
  void OnDisable() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void Listen(bool on);
  engine::Ref<SpinningWheelController> _wheelController;
  SpinButtonType _state = SpinButtonType::Disabled;
};

// The class is open to derivation and PlayFlashAnimation is virtual, so a derived segment can
// flash in its own way. FlashAnimationRoutine is static and takes a Ref in place of this, because
// a segment may be destroyed while the routine is suspended.
class SpinningWheelSegmentBehaviour : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Label> _amountLabel;
  engine::Ref<engine::ParticleSystem> _flashParticleSystem;
  engine::Ref<engine::Button> _debugGetThisReward;

  void Configure(RewardType rewardType, std::int32_t value, std::shared_ptr<const engine::Sprite> sprite);
  virtual engine::RoutinePtr PlayFlashAnimation();
  static engine::Coroutine FlashAnimationRoutine(engine::Ref<SpinningWheelSegmentBehaviour> self);
  // The amount as a segment shows it: hours ("2H") or minutes ("30M") for the unlimited kinds.
  static std::string AmountText(RewardType rewardType, std::int32_t value);

  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class SpinningWheelController final : public engine::Component,
                                      public engine::IBeginDragHandler,
                                      public engine::IDragHandler,
                                      public engine::IEndDragHandler,
                                      public engine::IPointerDownHandler {
 public:
  static constexpr float MinRadialVelocity = 60.f;
  // The slices have to fill one full turn: 10 x 36 = 360 degrees. HalfSliceRadialSize is half of
  // that slice size, so these three constants change together.
  static constexpr int SlicesCount = 10;
  static constexpr float SliceRadialSize = 36.f;
  static constexpr float HalfSliceRadialSize = 18.f;
  static constexpr float EaseOutTime = 7.f;
  static constexpr int EaseOutRounds = 4;
  // Equals EaseOutRounds full turns in degrees, 4 x 360 = 1440. It is written out, not computed,
  // so a change to the rounds has to be made here too.
  static constexpr float EaseOutRadialDistance = 1440.f;
  static constexpr float SnapperMaxTilt = 31.f;
  static constexpr float SnapperLength = 12.f;
  static constexpr float SnapperThickness = 4.f;
  // The two bounds lie 24 - (-9) = 33 degrees apart, 3 less than a slice of 36, and are not
  // centred on zero: their middle is 7.5. Widening them beyond 36 would make the range larger than
  // one segment.
  static constexpr float EndPositionRangeMin = -9.f;
  static constexpr float EndPositionRangeMax = 24.f;
  static constexpr float SnapperForceStrength = 6.f;
  static constexpr float RadialVelocityDeceleration = 1.15f;

  // Set in the scene.
  engine::Ref<engine::RectTransform> _wheelTransform;
  engine::Ref<engine::RectTransform> _snapperTransform;
  std::shared_ptr<const engine::AnimationCurve> _easeOutAnimationCurve;
  std::vector<engine::Ref<SpinningWheelSegmentBehaviour>> _wheelEntryList;
  engine::Ref<engine::ParticleSystem> _spinParticleSystem;
  engine::Ref<SpinningWheelSpinButtonController> _spinButtonController;
  std::shared_ptr<RewardSprites> _rewardSprites;
  engine::Ref<CountdownTimerNew> _countdownTimer;
  engine::Ref<engine::Label> _countdownTimerDescriptionText;
  engine::Ref<engine::Button> _changeWheelButton;
  engine::Ref<engine::GameObject> _darkBackground;
  // When this wheel is shown the root adopts this button as its own close button and resets its
  // click listeners, so a listener added by other code can be lost at a switch.
  engine::Ref<engine::Button> _closeButton;

  // The argument is the wheel being left, not the one wanted: the root answers WoodenWheel by
  // asking for DiamondWheel, and the other way round.
  Signal<WheelType> requestWheelSwitchSignal;

  // The root calls this from its Configure, before ConfigureWheelEntries and before the wheel is
  // switched off for the first time. wheelRoot and commandFactory are plain pointers that the
  // wheel does not own, so both must outlive its use of them.
  void Setup(SpinningWheelRoot* wheelRoot, WheelType wheelType, std::shared_ptr<IMainPlayer> mainPlayer,
             std::shared_ptr<IVideoAdsService> videoAdService, std::shared_ptr<IRegularEventsModel> regularEventsModel,
             CommandFactory* commandFactory, std::shared_ptr<GameFeatures> gameFeatures);

  bool IsInteractable() const { return _isInteractable; }
  // The root turns this off before it shows or hides a wheel, and on again 0.25 seconds after
  // showing it or when a spin has ended.
  void SetInteractable(bool interactable);
  bool IsUnlocked() const;
  bool IsSpinning() const { return _isWheelRunning; }
  WheelType wheelType() const { return _wheelType; }

  void ConfigureWheelEntries(const SpinningWheelRewards& rewards);
  void UpdateSpinButtonState();
  void UpdateCountdownTimerState();
  void OnInteractionChanged();
  // Called by the root once the video command has finished, on the wooden wheel only. The call
  // carries no outcome, so nothing may be assumed here about whether a spin was earned.
  void AfterWatchVideo();

  void OnSpinButtonClicked(SpinningWheelSpinningType spinningType);
  void RequestSpinResult(SpinningWheelSpinningType spinningType, float initialVelocity);
  std::shared_ptr<engine::RoutineHandle> SpinToResult(int slice, float initialVelocity);
  // The root waits on this routine before it looks at the outcome of the grant. slice is the
  // result's RewardIndex, which the root has already checked not to be negative.
  engine::RoutinePtr SpinToResultRoutine(int slice, float initialVelocity);
  // The target z angle of a spin to slice with the random end offset r.
  static float TargetAngle(int slice, float initialVelocity, float r);
  // May return null; the root waits only when it gets a handle.
  std::shared_ptr<engine::RoutineHandle> PlayFlashEntryAnimation(int segmentIndex);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void StartWheelDrag(engine::Vector2 worldPosition);
  void UpdateWheelDrag(engine::Vector2 worldPosition);
  void StopWheelDrag();
  void EndDrag();

  void UpdateWheelPhysics(float deltaTime);
  void ApplyDeceleration();
  engine::Vector2 GetWheelCenterInWorldSpace();
  bool IsVideoAdServiceReady() const;
  void OnChangeWheel();
  // Gold paid for a spin flies from the HUD to this transform, and a refund flies back from it.
  engine::Ref<engine::RectTransform> GetFlyToTransform() const;
  struct ScreenRect {
    float x, y, width, height;
  };
  static ScreenRect RectTransformToScreenSpace(const engine::RectTransform& transform);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  // A wheel at rest with its pointer still changes nothing.
  bool updateWasIdle() const override { return _restingFrame; }
  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

  // The wheel's z angle in degrees, [0, 360).
  float WheelAngle() const;
  void SetWheelAngle(float degrees);
  float radialVelocity() const { return _radialVelocity; }
  float averageVelocity() const { return _averageVelocity; }
  bool attachedToPointer() const { return _isAttachedToPointer; }
  // Null until MakeSnapper has run. The wheel keeps ownership, so the pointer must not be deleted
  // or held longer than the wheel.
  WheelSnapperHelper* snapper() const { return _snapper.get(); }
  // Made by Start; a test or benchmark without a started wheel calls it.
  void MakeSnapper();

 private:
  // Both routines are static and take a Ref, so after each wait they can test whether the wheel
  // still exists instead of touching a destroyed this.
  static engine::Coroutine Refresh(engine::Ref<SpinningWheelController> self);
  static engine::Coroutine SpinAnimation(engine::Ref<SpinningWheelController> self, int slice, float velocity);
  void HideChangeButtonIfLocked();
  engine::Vector2 ToWorld(const engine::PointerEventData& eventData) const;
  float DragAngle(engine::Vector2 worldPosition);

  SpinningWheelRoot* _wheelRoot = nullptr;
  WheelType _wheelType = WheelType::WoodenWheel;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IVideoAdsService> _videoAdService;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<GameFeatures> _gameFeatures;

  // False at first, so a new wheel stays closed to input until SetInteractable opens it.
  bool _isInteractable = false;
  bool _isAttachedToPointer = false;
  bool _isWheelRunning = false;
  bool _isDragging = false;
  int _targetSlice = 0;
  // Starts at -1, before a drag has supplied a pointer id.
  int _dragPointerId = -1;
  float _currentDragAngle = 0.f;
  float _lastFrameDragDelta = 0.f;
  float _averageVelocity = 0.f;
  // Starts at 12, not 0, so a fresh wheel already has some speed before the first flick, though
  // well below MinRadialVelocity of 60.
  float _radialVelocity = 12.f;
  float _previousWheelAngle = 0.f;
  // The wheel's angle as turned, unbounded (the spin runs over several turns).
  float _wheelAngle = 0.f;
  std::unique_ptr<WheelSnapperHelper> _snapper;
  std::shared_ptr<engine::RoutineHandle> _refresh;
  bool _started = false;
  bool _restingFrame = false;
};

GAME_TYPE_NAME(SpinningWheelSpinButtonController, "SpinningWheelSpinButtonController")
GAME_TYPE_NAME(SpinningWheelSegmentBehaviour, "SpinningWheelSegmentBehaviour")
GAME_TYPE_NAME(SpinningWheelController, "SpinningWheelController")
