/*
 * Runs a prize wheel: its spin button, its segments and the turning wheel with its snapper. A
 * click or a flick ends in RequestSpinResult, which just passes the wish to the root; the wheel
 * turns to a prize once SpinToResult is called with the slice. `_isWheelRunning` and
 * `_isInteractable` gate the input, and a spin switches interaction off without switching it on
 * again, so the caller must do that with SetInteractable. Between spins, Update moves the wheel
 * from the drag or lets it run down, and a refresh each second keeps button and countdown current.
 */
#include "meta/wheels/spinning_wheel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "engine/tween/tweens.h"
#include "economy/resources/utc_clock.h"
#include "engine/ui/canvas.h"
#include "foundation/network/network_helper.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "meta/wheels/wheel_commands.h"
#include "meta/wheels/wheel_particles.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/spinning_wheel_timers.h"

// ---- spin button ---------------------------------------------------------------------------

void SpinningWheelSpinButtonController::Setup(SpinningWheelController& wheel, std::int32_t goldPrice) {
  _wheelController = engine::Ref<SpinningWheelController>(&wheel);
  if (_spinViaGoldText) _spinViaGoldText->text = L::Format("spin_for", {goldPrice});
  // The button may have been enabled before Setup, so its listeners are renewed here. When it is
  // still disabled, OnEnable attaches them later.
  if (enabled()) Listen(true);
}

// One view is shown per state and the other three are hidden, so a new state needs its own line
// here as well as a view.
void SpinningWheelSpinButtonController::SetSpinState(SpinButtonType type) {
  _state = type;
  if (_disabledSpinningWheelTransform) _disabledSpinningWheelTransform->SetActive(type == SpinButtonType::Disabled);
  if (_defaultSpinningWheelTransform) _defaultSpinningWheelTransform->SetActive(type == SpinButtonType::Normal);
  if (_watchVideoSpinningWheelTransform) _watchVideoSpinningWheelTransform->SetActive(type == SpinButtonType::WatchVideo);
  if (_viaGoldSpinningWheelTransform) _viaGoldSpinningWheelTransform->SetActive(type == SpinButtonType::SpendGold);
}

// Sends the speed a clamped backward flick would have, so button and flick reach the root alike.
// The sign sets the direction of the turn.
void SpinningWheelSpinButtonController::StartSpinByDefault() {
  if (_wheelController && !_wheelController->IsSpinning() && _wheelController->IsInteractable())
    _wheelController->RequestSpinResult(SpinningWheelSpinningType::FreeSpin, -SpinningWheelController::MinRadialVelocity);
}

// Makes no check of its own besides the wheel being there: OnSpinButtonClicked tests for a running
// or locked wheel, and it starts the video instead of asking for a spin.
void SpinningWheelSpinButtonController::StartSpinByVideWatch() {
  if (_wheelController) _wheelController->OnSpinButtonClicked(SpinningWheelSpinningType::WatchVideo);
}

// No gold is taken here; the spin type tells the root how this spin is to be paid for.
void SpinningWheelSpinButtonController::StartSpinByGold() {
  if (_wheelController && !_wheelController->IsSpinning() && _wheelController->IsInteractable())
    _wheelController->RequestSpinResult(SpinningWheelSpinningType::SpendGold, -SpinningWheelController::MinRadialVelocity);
}

void SpinningWheelSpinButtonController::OnEnable() { Listen(true); }
void SpinningWheelSpinButtonController::OnDisable() { Listen(false); }

// Removes the old listeners before adding new ones, because Setup and OnEnable both call it with
// true. Without that, one click could ask for two spins.
void SpinningWheelSpinButtonController::Listen(bool on) {
  engine::Button* buttons[] = {_spinButtonDefault.Get(), _spinButtonViaVideoWatch.Get(), _spinButtonViaGold.Get()};
  for (auto* button : buttons)
    if (button) button->onClick.RemoveAllListeners();
  if (!on) return;
  // The handlers hold a Ref and test it on each click, so a button that outlives this controller
  // calls nothing.
  auto self = engine::Ref<SpinningWheelSpinButtonController>(this);
  if (_spinButtonDefault) _spinButtonDefault->onClick.AddPersistentListener([self] { if (self) self->StartSpinByDefault(); });
  if (_spinButtonViaVideoWatch)
    _spinButtonViaVideoWatch->onClick.AddPersistentListener([self] { if (self) self->StartSpinByVideWatch(); });
  if (_spinButtonViaGold) _spinButtonViaGold->onClick.AddPersistentListener([self] { if (self) self->StartSpinByGold(); });
}

void SpinningWheelSpinButtonController::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_defaultSpinningWheelTransform", _defaultSpinningWheelTransform);
  visit("_spinButtonDefault", _spinButtonDefault);
  visit("_watchVideoSpinningWheelTransform", _watchVideoSpinningWheelTransform);
  visit("_spinButtonViaVideoWatch", _spinButtonViaVideoWatch);
  visit("_viaGoldSpinningWheelTransform", _viaGoldSpinningWheelTransform);
  visit("_spinViaGoldText", _spinViaGoldText);
  visit("_spinButtonViaGold", _spinButtonViaGold);
  visit("_disabledSpinningWheelTransform", _disabledSpinningWheelTransform);
  visit("GoldIcon", GoldIcon);
  visit("_wheelController", _wheelController, false);
}

// ---- segment ----------------------------------------------------------------------------------

std::string SpinningWheelSegmentBehaviour::AmountText(RewardType rewardType, std::int32_t value) {
  // Timed rewards are recognised by lying between UnlimitedLife and UnlimitedSort in the enum. A
  // new timed type has to be placed inside that range, or its seconds are shown as a plain amount.
  const int kind = static_cast<int>(rewardType);
  if (kind < static_cast<int>(RewardType::UnlimitedLife) || kind > static_cast<int>(RewardType::UnlimitedSort))
    return std::to_string(value);
  // The value is in seconds and is rounded down to one unit: 7200 gives "2H", 5400 gives "1H",
  // 1800 gives "30M".
  const auto hours = static_cast<std::int32_t>(std::floor(static_cast<float>(value) / 3600.f));
  if (hours > 0) return std::to_string(hours) + "H";
  return std::to_string(static_cast<std::int32_t>(std::floor(static_cast<float>(value) / 60.f))) + "M";
}

void SpinningWheelSegmentBehaviour::Configure(RewardType rewardType, std::int32_t value,
                                              std::shared_ptr<const engine::Sprite> sprite) {
  if (_icon) _icon->sprite = std::move(sprite);
  if (_amountLabel) _amountLabel->text = AmountText(rewardType, value);
}

engine::RoutinePtr SpinningWheelSegmentBehaviour::PlayFlashAnimation() {
  return FlashAnimationRoutine(engine::Ref<SpinningWheelSegmentBehaviour>(this)).Share();
}

// Takes a Ref in place of `this` because the segment can be destroyed while the routine waits; the
// Ref is tested again after the waits.
engine::Coroutine SpinningWheelSegmentBehaviour::FlashAnimationRoutine(engine::Ref<SpinningWheelSegmentBehaviour> self) {
  if (!self) co_return;
  // The particles start before the icon grows, so they play alongside both scalings, and the last
  // step waits just for what is left of them.
  if (self->_flashParticleSystem) {
    self->_flashParticleSystem->Stop(true);
    self->_flashParticleSystem->Play(true);
  }
  if (self->_icon) {
    // Doubles the icon in 0.05 s; the way back takes 0.2 s, which gives a sharp flash with a
    // softer end.
    auto grow = engine::tweens::Scale(self->_icon->transform(), 2.f, 0.05f).SetEase(engine::Ease::InOutSine).SetUpdate(true);
    co_yield grow.WaitForCompletion();
  }
  if (self && self->_icon) {
    auto shrink = engine::tweens::Scale(self->_icon->transform(), 1.f, 0.2f).SetEase(engine::Ease::InOutSine).SetUpdate(true);
    co_yield shrink.WaitForCompletion();
  }
  if (self && self->_flashParticleSystem)
    co_yield std::make_shared<WaitForParticleSystem>(self->_flashParticleSystem, true);
}

void SpinningWheelSegmentBehaviour::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_icon", _icon);
  visit("_amountLabel", _amountLabel);
  visit("_flashParticleSystem", _flashParticleSystem, false);
  visit("_debugGetThisReward", _debugGetThisReward, false);
}

// ---- wheel ------------------------------------------------------------------------------------

void SpinningWheelController::Setup(SpinningWheelRoot* wheelRoot, WheelType wheelType,
                                    std::shared_ptr<IMainPlayer> mainPlayer,
                                    std::shared_ptr<IVideoAdsService> videoAdService,
                                    std::shared_ptr<IRegularEventsModel> regularEventsModel,
                                    CommandFactory* commandFactory, std::shared_ptr<GameFeatures> gameFeatures) {
  _wheelRoot = wheelRoot;
  _wheelType = wheelType;
  _mainPlayer = std::move(mainPlayer);
  _videoAdService = std::move(videoAdService);
  _regularEventsModel = std::move(regularEventsModel);
  _commandFactory = commandFactory;
  _gameFeatures = std::move(gameFeatures);
  // Hidden first because UpdateCountdownTimerState leaves a visible countdown alone. Setting up
  // again therefore starts a fresh one.
  if (_countdownTimer) _countdownTimer->gameObject().SetActive(false);
  // The snapper exists only once Start has run. If Setup comes first, MakeSnapper copies the wheel
  // type instead.
  if (_snapper) _snapper->WheelType = _wheelType;
  if (_spinButtonController) _spinButtonController->Setup(*this, SpinGoldPrice(_wheelType));
  // Needs the player, ad service, inventory and features stored above, so the fields have to be
  // filled before these updates.
  UpdateSpinButtonState();
  UpdateCountdownTimerState();
  HideChangeButtonIfLocked();
}

// Asks about the wheel the button would lead to: the wooden wheel checks the diamond one and the
// reverse. It only hides the button and never shows it.
void SpinningWheelController::HideChangeButtonIfLocked() {
  if (!_changeWheelButton || !_gameFeatures) return;
  const bool otherLocked = _wheelType == WheelType::WoodenWheel ? !_gameFeatures->IsUnlocked(GameFeature::DiamondWheel)
                                                                : !_gameFeatures->IsUnlocked(GameFeature::WoodenWheel);
  if (otherLocked) _changeWheelButton->gameObject().SetActive(false);
}

// Refreshes button and countdown even when the value stays the same, so callers can also use it to
// bring the view up to date.
void SpinningWheelController::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  OnInteractionChanged();
}

void SpinningWheelController::OnInteractionChanged() {
  HideChangeButtonIfLocked();
  UpdateSpinButtonState();
  UpdateCountdownTimerState();
}

// True when the player holds at least one spin ticket for this wheel. It says nothing about the
// feature being unlocked, which `_gameFeatures` answers.
bool SpinningWheelController::IsUnlocked() const { return _mainPlayer && _mainPlayer->GetSpinTickets(_wheelType) > 0; }

// Matches segments to entries by index. With 8 entries and 6 rewards, entries 6 and 7 are hidden;
// rewards beyond the last entry are not shown. Without an events model, the entries are hidden
// altogether.
void SpinningWheelController::ConfigureWheelEntries(const SpinningWheelRewards& rewards) {
  const auto count = rewards.WheelRewards.size();
  for (std::size_t i = 0; i < _wheelEntryList.size(); ++i) {
    auto& entry = _wheelEntryList[i];
    if (!entry) continue;
    if (i < count && _regularEventsModel) {
      const SpinningWheelReward& segment = rewards.WheelRewards[i];
      const RewardType type = segment.GetRewardType(*_regularEventsModel);
      std::shared_ptr<const engine::Sprite> sprite =
          _rewardSprites ? _rewardSprites->GetRewardSpriteMapping(type).RewardImage : nullptr;
      entry->Configure(type, segment.GetRewardValue(), std::move(sprite));
      entry->gameObject().SetActive(true);
    } else {
      entry->gameObject().SetActive(false);
    }
  }
}

bool SpinningWheelController::IsVideoAdServiceReady() const { return _videoAdService && _videoAdService->IsVideoAdReady(); }

// Picks the button by priority: disabled while spinning or locked, then a ticket spin, then a
// video on the wooden wheel, and gold when nothing else applies.
void SpinningWheelController::UpdateSpinButtonState() {
  if (!_spinButtonController) return;
  auto dark = [this](bool shown) {
    if (_darkBackground) _darkBackground->SetActive(shown);
  };
  if (_isWheelRunning || !_isInteractable) {
    _spinButtonController->SetSpinState(SpinButtonType::Disabled);
    // A running wheel keeps the background it had, so it isn't darkened while it turns. This
    // relies on SpinAnimation setting `_isWheelRunning` before it turns interaction off.
    if (!_isWheelRunning) dark(true);
    return;
  }
  if (IsUnlocked()) {
    _spinButtonController->SetSpinState(SpinButtonType::Normal);
    dark(false);
    return;
  }
  dark(true);
  // The diamond wheel has no video spin, so without a ticket it goes straight to gold.
  if (_wheelType == WheelType::DiamondWheel) {
    _spinButtonController->SetSpinState(SpinButtonType::SpendGold);
    return;
  }
  // A single missing condition is enough to fall back to gold: offline, no ad loaded, the feature
  // locked, no wooden inventory, or no video allowed at the moment.
  const auto* wood = WheelInventories::Wood(_mainPlayer.get());
  const bool video = NetworkHelper::IsOnline() && IsVideoAdServiceReady() && _gameFeatures &&
                     _gameFeatures->IsUnlocked(GameFeature::VideoAds) && wood && wood->CanWatchVideo();
  _spinButtonController->SetSpinState(video ? SpinButtonType::WatchVideo : SpinButtonType::SpendGold);
}

// Shows how long the player has to wait on the wooden wheel. A ticket, a video on offer, a running
// spin or a locked wheel makes the countdown pointless, so it is stopped and hidden.
void SpinningWheelController::UpdateCountdownTimerState() {
  if (!_countdownTimer || _wheelType != WheelType::WoodenWheel) return;
  const auto* wood = WheelInventories::Wood(_mainPlayer.get());
  const bool videoNow = IsVideoAdServiceReady() && wood && wood->CanWatchVideo() && NetworkHelper::IsOnline();
  if (IsUnlocked() || videoNow || _isWheelRunning || !_isInteractable || !wood) {
    _countdownTimer->StopCounting();
    _countdownTimer->gameObject().SetActive(false);
    return;
  }
  // The refresh calls this once a second. Leaving a visible countdown untouched keeps it from
  // being restarted each time.
  if (_countdownTimer->gameObject().activeSelf()) return;
  std::string description;
  const engine::DateTime time = wood->GetNextRunningOutTimer(description);
  const engine::DateTime now = UtcClock::Now();
  // A time already reached leaves nothing to count, so the countdown stays hidden.
  if (!(time > now)) return;
  _countdownTimer->gameObject().SetActive(true);
  if (_countdownTimerDescriptionText) _countdownTimerDescriptionText->text = description;
  // The callback keeps the factory pointer and not the controller, so it works without the wheel,
  // but the factory has to outlive the countdown.
  CommandFactory* factory = _commandFactory;
  _countdownTimer->StartCounting(engine::TimeSpan(time - now), [factory] {
    if (factory) factory->Get<SpinningWheelCheckTimersCommand>()->Execute();
  });
  if (_countdownTimerDescriptionText) _countdownTimerDescriptionText->gameObject().SetActive(!description.empty());
}

// Undoes the SetEnabled(false) from OnSpinButtonClicked. It must be called however the video
// ended, or the button stays dead.
void SpinningWheelController::AfterWatchVideo() {
  if (_spinButtonController) _spinButtonController->SetEnabled(true);
  UpdateSpinButtonState();
  UpdateCountdownTimerState();
}

void SpinningWheelController::OnSpinButtonClicked(SpinningWheelSpinningType spinningType) {
  if (_isWheelRunning || !_isInteractable) return;
  if (spinningType == SpinningWheelSpinningType::WatchVideo) {
    // Disabled before the video starts, so a second click can't ask for another one.
    if (_spinButtonController) _spinButtonController->SetEnabled(false);
    if (_wheelRoot) _wheelRoot->WatchVideo();
    return;
  }
  RequestSpinResult(spinningType, -MinRadialVelocity);
}

// Starts no movement. The wheel stays still until the outcome is known and SpinToResult is called.
void SpinningWheelController::RequestSpinResult(SpinningWheelSpinningType spinningType, float initialVelocity) {
  if (_wheelRoot) _wheelRoot->OnSpinRequested(_wheelType, spinningType, initialVelocity);
}

// Both directions aim at the middle of the slice and then add or subtract the same distance. For
// slice 2 the angle is 2 * SliceRadialSize + HalfSliceRadialSize, plus (EaseOutRadialDistance + r)
// for a positive velocity, minus it otherwise.
float SpinningWheelController::TargetAngle(int slice, float initialVelocity, float r) {
  const float s = static_cast<float>(slice);
  return initialVelocity > 0.f ? r + s * SliceRadialSize + EaseOutRadialDistance + HalfSliceRadialSize
                               : s * SliceRadialSize - EaseOutRadialDistance + HalfSliceRadialSize - r;
}

std::shared_ptr<engine::RoutineHandle> SpinningWheelController::SpinToResult(int slice, float initialVelocity) {
  return StartCoroutine(SpinToResultRoutine(slice, initialVelocity));
}

engine::RoutinePtr SpinningWheelController::SpinToResultRoutine(int slice, float initialVelocity) {
  return SpinAnimation(engine::Ref<SpinningWheelController>(this), slice, initialVelocity).Share();
}

engine::Coroutine SpinningWheelController::SpinAnimation(engine::Ref<SpinningWheelController> self, int slice,
                                                         float velocity) {
  if (!self) co_return;
  // Set before SetInteractable, whose button update reads it to decide about the dark background.
  self->_isWheelRunning = true;
  self->SetInteractable(false);
  self->_radialVelocity = velocity;
  self->_targetSlice = std::clamp(slice, 0, SlicesCount);
  if (self->_spinParticleSystem) {
    self->_spinParticleSystem->Stop(true);
    self->_spinParticleSystem->Play(true);
  }
  // A random offset, so that the wheel doesn't stop at the same point of a slice each time.
  const float r = engine::Random::Shared().Range(EndPositionRangeMin, EndPositionRangeMax);
  // From here `velocity` decides only the direction, as the tween moves the wheel. Zero also means
  // that no old speed is left when the physics takes over again after the spin.
  self->_radialVelocity = 0.f;
  const float target = TargetAngle(self->_targetSlice, velocity, r);
  // Getter and setter go through the Ref, because the tween may still be called after the wheel
  // has been destroyed.
  auto turn = engine::tweens::To([self] { return self ? self->_wheelAngle : 0.f; },
                                 [self](const float& angle) { if (self) self->SetWheelAngle(angle); }, target,
                                 EaseOutTime)
                  .SetUpdate(true);
  if (self->_easeOutAnimationCurve) turn.SetEase(*self->_easeOutAnimationCurve);
  co_yield turn.WaitForCompletion();
  // Interaction is still off at this point, so the button stays disabled until the caller has
  // dealt with the reward and calls SetInteractable(true).
  if (self) self->_isWheelRunning = false;
}

// Null for an index outside the list or an empty entry, so callers must test the handle before
// waiting on it. The routine runs on the entry, not on the wheel.
std::shared_ptr<engine::RoutineHandle> SpinningWheelController::PlayFlashEntryAnimation(int segmentIndex) {
  if (segmentIndex < 0 || segmentIndex >= static_cast<int>(_wheelEntryList.size())) return nullptr;
  auto& entry = _wheelEntryList[static_cast<std::size_t>(segmentIndex)];
  if (!entry) return nullptr;
  return entry->StartCoroutine(entry->PlayFlashAnimation());
}

// ---- flicks -----------------------------------------------------------------------------------

engine::Vector2 SpinningWheelController::ToWorld(const engine::PointerEventData& eventData) const {
  engine::Canvas* canvas = nullptr;
  // Climbs to the top without stopping at the first hit, so the outermost canvas is used for the
  // conversion.
  for (auto* t = &transform(); t; t = t->parent())
    if (auto c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c.Get();
  if (!canvas) return eventData.position;
  const engine::Vector3 world = canvas->ScreenToWorld(eventData.position);
  return {world.x, world.y};
}

engine::Vector2 SpinningWheelController::GetWheelCenterInWorldSpace() {
  if (!_wheelTransform) return {};
  const engine::Vector3 centre = _wheelTransform->worldCenter();
  return {centre.x, centre.y};
}

// 57.29578 is 180 / pi, from radians to degrees. The result lies between -180 and 180; a point
// straight above the centre gives 90.
float SpinningWheelController::DragAngle(engine::Vector2 worldPosition) {
  const engine::Vector2 centre = GetWheelCenterInWorldSpace();
  return std::atan2(worldPosition.y - centre.y, worldPosition.x - centre.x) * 57.29578f;
}

// A drag needs a ticket, as a flick asks for a free spin. The pointer id is kept so that a second
// finger can't move or end this drag.
void SpinningWheelController::OnBeginDrag(engine::PointerEventData& eventData) {
  if (_isDragging || !IsUnlocked()) return;
  _isDragging = true;
  _dragPointerId = eventData.pointerId;
  StartWheelDrag(ToWorld(eventData));
}

void SpinningWheelController::OnDrag(engine::PointerEventData& eventData) {
  if (!_isDragging || eventData.pointerId != _dragPointerId || !IsUnlocked()) return;
  UpdateWheelDrag(ToWorld(eventData));
}

// Does not ask for a ticket, unlike the other two handlers, so a drag can still be closed after
// the last ticket has gone.
void SpinningWheelController::OnEndDrag(engine::PointerEventData& eventData) {
  if (!_isDragging || eventData.pointerId != _dragPointerId) return;
  EndDrag();
}

// A new press closes a drag that is still open, which covers one whose end event never came.
void SpinningWheelController::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (_isDragging) EndDrag();
}

void SpinningWheelController::EndDrag() {
  _isDragging = false;
  StopWheelDrag();
}

// Clears the speeds of the previous flick, so that the release is judged by this drag alone.
void SpinningWheelController::StartWheelDrag(engine::Vector2 worldPosition) {
  if (_isWheelRunning || !_isInteractable) return;
  _isAttachedToPointer = true;
  _radialVelocity = 0.f;
  _lastFrameDragDelta = 0.f;
  _averageVelocity = 0.f;
  _currentDragAngle = DragAngle(worldPosition);
}

void SpinningWheelController::UpdateWheelDrag(engine::Vector2 worldPosition) {
  if (_isWheelRunning || !_isInteractable) return;
  const float angle = DragAngle(worldPosition);
  // Several drag events can arrive within a frame, so the angles are summed here;
  // UpdateWheelPhysics uses the sum once and sets it back to zero.
  _lastFrameDragDelta += angle - _currentDragAngle;
  _currentDragAngle = angle;
}

void SpinningWheelController::StopWheelDrag() {
  if (_isWheelRunning || !_isInteractable) return;
  _isAttachedToPointer = false;
  // Slower flicks just let the wheel run down. Whatever passes this test is then clamped to
  // exactly plus or minus MinRadialVelocity, so the direction of a flick counts and its strength
  // does not.
  if (std::fabs(_averageVelocity) >= MinRadialVelocity && IsUnlocked())
    RequestSpinResult(SpinningWheelSpinningType::FreeSpin,
                      std::clamp(_averageVelocity, -MinRadialVelocity, MinRadialVelocity));
}

// ---- physics ----------------------------------------------------------------------------------

float SpinningWheelController::WheelAngle() const {
  // fmod keeps the sign, so negative results are lifted by a full turn: 725 becomes 5 and -30
  // becomes 330.
  float a = std::fmod(_wheelAngle, 360.f);
  if (a < 0.f) a += 360.f;
  return a;
}

// Stores the angle unwrapped, which lets the tween run through several full turns; WheelAngle
// wraps it for the snapper.
void SpinningWheelController::SetWheelAngle(float degrees) {
  _wheelAngle = degrees;
  if (_wheelTransform) _wheelTransform->transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, degrees);
}

void SpinningWheelController::ApplyDeceleration() {
  const float tilt = _snapper ? _snapper->GetTilt() : 0.f;
  // The speed shrinks by a fixed factor per call, and a tilted snapper pushes against its tilt,
  // which can turn the wheel back a little.
  _radialVelocity = _radialVelocity / RadialVelocityDeceleration + tilt * -SnapperForceStrength;
  // Division alone would only creep towards zero. Cutting off tiny speeds lets the angle stop
  // changing, which Update needs to recognise a resting frame.
  if (std::fabs(_radialVelocity) < 0.00001f) _radialVelocity = 0.f;
}

// Moves the wheel by drag or by leftover speed unless a spin is running, when the tween sets the
// angle. The snapper follows in both cases.
void SpinningWheelController::UpdateWheelPhysics(float deltaTime) {
  if (!_isWheelRunning) {
    if (_isAttachedToPointer) {
      // A frame of zero length counts as no speed, which avoids a division by zero.
      const float speed = deltaTime > 0.f ? _lastFrameDragDelta / deltaTime : 0.f;
      _radialVelocity = speed;
      _lastFrameDragDelta = 0.f;
      // A faster move in the same direction is taken over at once, a slower one pulls the average
      // down by a tenth: 100 followed by 50 gives (900 + 50) / 10 = 95. Holding the wheel still
      // before letting go thus weakens the flick.
      if ((speed > 0.f && speed > _averageVelocity) || (speed < 0.f && speed < _averageVelocity))
        _averageVelocity = speed;
      else
        _averageVelocity = (_averageVelocity * 9.f + speed) / 10.f;
    } else {
      ApplyDeceleration();
    }
    SetWheelAngle(_wheelAngle + _radialVelocity * deltaTime);
  }
  const float a = WheelAngle();
  float change = a - _previousWheelAngle;
  // Takes the short way round at the wrap: from 350 to 10 the difference is -340, which becomes
  // 20. Otherwise the snapper would see almost a full turn backwards.
  if (change > 180.f)
    change -= 360.f;
  else if (change < -180.f)
    change += 360.f;
  if (_snapper) {
    _snapper->ApplyOffset(change, a + HalfSliceRadialSize);
    _snapper->UpdateTween(deltaTime);
  }
  _previousWheelAngle = a;
}

void SpinningWheelController::MakeSnapper() {
  // Taken before the first physics step, so that the first change is measured from the real angle.
  _previousWheelAngle = WheelAngle();
  _snapper = std::make_unique<WheelSnapperHelper>(_snapperTransform ? &_snapperTransform->transform() : nullptr,
                                                  SlicesCount, SnapperThickness, SnapperLength, SnapperMaxTilt);
  // The full turn below just brings the snapper into position; with sound on, it could be heard
  // when the wheel opens.
  _snapper->SetAudioEnabled(false);
  _snapper->ApplyOffset(360.f, WheelAngle() + HalfSliceRadialSize);
  _snapper->SetAudioEnabled(true);
  _snapper->WheelType = _wheelType;
}

void SpinningWheelController::Start() {
  MakeSnapper();
  if (_changeWheelButton) {
    auto self = engine::Ref<SpinningWheelController>(this);
    _changeWheelButton->onClick.AddPersistentListener([self] { if (self) self->OnChangeWheel(); });
  }
  // Keeps OnEnable from starting a refresh before this method has started the first one.
  _started = true;
  _refresh = StartCoroutine(Refresh(engine::Ref<SpinningWheelController>(this)).Share());
}

void SpinningWheelController::OnEnable() {
  // Hiding the wheel (the other one shown) stops its routines; the refresh comes back with it.
  if (_started && (!_refresh || !_refresh->IsRunning()))
    _refresh = StartCoroutine(Refresh(engine::Ref<SpinningWheelController>(this)).Share());
}

// Asks once a second because tickets, ad readiness and the connection are read on demand here. The
// Ref is tested after the wait, as the wheel may be gone by then.
engine::Coroutine SpinningWheelController::Refresh(engine::Ref<SpinningWheelController> self) {
  while (self) {
    co_yield std::make_shared<engine::WaitForSeconds>(1.f);
    if (!self) co_return;
    if (!self->_isWheelRunning && self->_isInteractable) {
      self->UpdateSpinButtonState();
      self->UpdateCountdownTimerState();
    }
  }
}

void SpinningWheelController::Update() {
  const float before = _wheelAngle;
  // Unscaled time, so the wheel keeps its pace when the game's time scale changes.
  UpdateWheelPhysics(engine::Time::unscaledDeltaTime());
  // Resting means that neither spin, drag nor snapper tween is active and the angle is exactly the
  // one before the step; the cut-off in ApplyDeceleration makes that equality reachable.
  _restingFrame = !_isWheelRunning && !_isAttachedToPointer && _wheelAngle == before && !(_snapper && _snapper->tweening());
}

// Sends the type of the wheel being left; the switch itself is up to the listeners.
void SpinningWheelController::OnChangeWheel() { requestWheelSwitchSignal.Dispatch(_wheelType); }

// Without a button controller the Ref is empty, so callers have to test it.
engine::Ref<engine::RectTransform> SpinningWheelController::GetFlyToTransform() const {
  return _spinButtonController ? _spinButtonController->GoldIcon : engine::Ref<engine::RectTransform>();
}

// Treats the position as the middle of the rectangle and returns its lower corner. A size of 100 x
// 40 at scale 2 and position (200, 100) gives x 100, y 60, width 200, height 80.
SpinningWheelController::ScreenRect SpinningWheelController::RectTransformToScreenSpace(
    const engine::RectTransform& transform) {
  const engine::Vector3 scale = transform.transform().lossyScale();
  const engine::Vector2 size = transform.size();
  const float width = size.x * scale.x, height = size.y * scale.y;
  const engine::Vector3 position = transform.transform().position();
  return {position.x - 0.5f * width, position.y - 0.5f * height, width, height};
}

// Drops the listeners with the wheel, so the signal keeps no callbacks into objects that may be
// gone too.
void SpinningWheelController::OnDestroy() { requestWheelSwitchSignal.RemoveAllListeners(); }

void SpinningWheelController::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("_wheelTransform", _wheelTransform);
  visit("_snapperTransform", _snapperTransform);
  // The entries share one name and are visited in list order, the same order in which rewards and
  // flash animations index them.
  for (auto& entry : _wheelEntryList) visit("_wheelEntryList", entry);
  visit("_spinParticleSystem", _spinParticleSystem, false);
  visit("_spinButtonController", _spinButtonController);
  visit("_countdownTimer", _countdownTimer, false);
  visit("_countdownTimerDescriptionText", _countdownTimerDescriptionText, false);
  visit("_changeWheelButton", _changeWheelButton, false);
  visit("_darkBackground", _darkBackground, false);
  visit("_closeButton", _closeButton, false);
}
