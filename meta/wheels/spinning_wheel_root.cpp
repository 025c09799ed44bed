/*
 * Runs the wheel screen: it shows one of two wheels at a time and takes a spin from payment
 * through the roll and the turning wheel to the reward popups. Configure comes first, handing the
 * wheels their services and starting the first switch. A spin then enters at OnSpinRequested and
 * runs as the Spin coroutine, which ends by choosing the next wheel. The shown wheel, the blocker
 * and the input token are shared by these routines, so the Ref to the screen is tested again after
 * a wait. The jackpot information and the screen itself open in the same way: load the scene,
 * configure its root, show the modal.
 */
#include "meta/wheels/spinning_wheel_root.h"

#include <charconv>
#include <cmath>

#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/player/reward_transactions.h"
#include "engine/core/scene_manager.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/network/network_helper.h"
#include "meta/rewards/reward_type_localizer.h"
#include "meta/wheels/wheel_commands.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/reward_popups.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/popups/popup_commands.h"
#include "shell/services/helpshift_commands.h"

namespace {

// The scene of ShowSpinningWheelRewardPopupAsyncCommand.
constexpr const char* kRewardPopupScene = "JackpotRewardPopup";

// Does nothing without an AudioManager, so callers can play a sound without a check of their own.
void PlaySound(AudioManager::AvailableSounds sound) {
  if (AudioManager::Instance()) AudioManager::PlayOneShot(sound);
}

// The cast to unsigned char is needed because tolower has undefined behaviour for negative char
// values other than EOF.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 0.6f gives "0.6" with a point everywhere. The 32 characters are ample for any float.
std::string FloatText(float value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// For other rewards this returns the word "NULL", not a null pointer, so the result can go
// straight into a string.
const char* BoostTypeName(RewardType type) {
  switch (type) {
    case RewardType::Bomb: return "bomb";
    case RewardType::Time: return "time";
    case RewardType::Color: return "color";
    case RewardType::Hole: return "hole";
    case RewardType::Sort: return "sort";
    default: return "NULL";
  }
}

}  // namespace

// ---- jackpot bar --------------------------------------------------------------------------------

void SpinningWheelJackpotView::UpdateState(int filledSegments, RewardType jackpotRewardType) {
  _jackpotType = jackpotRewardType;
  // With either the image or the sprite set absent the old picture stays, and the overlays below
  // are still updated.
  if (_jackpotImage && _rewardSprites)
    _jackpotImage->sprite = _rewardSprites->GetRewardSpriteMapping(jackpotRewardType).RewardImage;
  // The first filledSegments overlays are on and the rest off: with 3 of 5, indices 0, 1 and 2 are
  // shown. Zero or less hides them all, and a number above the size shows them all without reading
  // past the end.
  for (int i = 0; i < static_cast<int>(_countOverlays.size()); ++i)
    if (auto& overlay = _countOverlays[static_cast<std::size_t>(i)]) overlay->SetActive(i < filledSegments);
}

// Counts by activeSelf, so an overlay that is switched on counts even while a parent is hidden.
// Empty references count as not shown.
int SpinningWheelJackpotView::shownOverlays() const {
  int shown = 0;
  for (const auto& overlay : _countOverlays) shown += overlay && overlay->activeSelf() ? 1 : 0;
  return shown;
}

void SpinningWheelJackpotView::VisitReferences(engine::ReferenceVisitor& visit) {
  for (auto& overlay : _countOverlays) visit("_countOverlays", overlay);
  visit("_jackpotImage", _jackpotImage);
}

// ---- screen -------------------------------------------------------------------------------------

std::int32_t SpinningWheelRoot::GetRequiredGoldToSpin(WheelType wheelType) { return SpinGoldPrice(wheelType); }

// Returns null for a type that is neither of the two wheels, so callers test the result before
// reading counters. The inventory stays the player's.
ISpinningWheelInventory* SpinningWheelRoot::GetTargetWheelInventory(WheelType wheelType) const {
  if (wheelType != WheelType::WoodenWheel && wheelType != WheelType::DiamondWheel) return nullptr;
  return WheelInventories::Of(_mainPlayer.get(), wheelType);
}

// Unlike the inventory lookup, this treats every type but DiamondWheel as the wooden wheel. The
// result is null when that wheel's reference is empty.
SpinningWheelController* SpinningWheelRoot::GetTargetWheelController(WheelType wheelType) const {
  return wheelType == WheelType::DiamondWheel ? _diamondWheelController.Get() : _woodenWheelController.Get();
}

void SpinningWheelRoot::SetBlocker(bool on) {
  if (_interactionBlocker) _interactionBlocker->SetActive(on);
}

// Can be called again: the wheels are set up anew, while _subscribed keeps the signal, network and
// help listeners from being added a second time.
void SpinningWheelRoot::Configure(std::optional<WheelType> initialWheelType, bool hideNavBar) {
  if (hideNavBar) _navBarTransition = SceneTransition::Hide;
  for (WheelType wheel : {WheelType::WoodenWheel, WheelType::DiamondWheel}) {
    SpinningWheelController* controller = GetTargetWheelController(wheel);
    if (!controller) continue;
    controller->Setup(this, wheel, _mainPlayer, _videoAdsService, _regularEvents, _commandFactory, _gameFeatures);
    // The flag is set only at the end of Configure, so both wheels in this loop get their listener
    // on the first call.
    if (!_subscribed) controller->requestWheelSwitchSignal.AddListener(MakeCallback(this, &SpinningWheelRoot::OnWheelSwitchRequested));
    if (_spinningWheelConfiguration)
      controller->ConfigureWheelEntries(wheel == WheelType::WoodenWheel ? _spinningWheelConfiguration->WoodenWheelRewards()
                                                                        : _spinningWheelConfiguration->DiamondWheelRewards());
    // Both wheels start closed and hidden. The switch started below brings one of them back, and
    // with both features locked neither returns.
    controller->SetInteractable(false);
    controller->gameObject().SetActive(false);
  }
  SetBlocker(false);
  // An explicitly requested wheel skips the ticket check but not the locks: Switch still replaces
  // it if only the other wheel is unlocked.
  if (initialWheelType)
    StartCoroutine(ChangeWheel(*initialWheelType));
  else
    ChangeToWheelWithFreeSpins(WheelType::WoodenWheel);
  if (!Unlocked(GameFeature::WoodenWheel) && !Unlocked(GameFeature::DiamondWheel) && _jackpotView)
    _jackpotView->gameObject().SetActive(false);
  // At most one event is sent. If both wheels were unlocked on this level, the wooden one is
  // reported.
  if (_gameFeatures && _funnelTracking) {
    if (_gameFeatures->IsUnlockedThisLevel(GameFeature::WoodenWheel))
      _funnelTracking->TrackFeatureOpened("woodenwheel");
    else if (_gameFeatures->IsUnlockedThisLevel(GameFeature::DiamondWheel))
      _funnelTracking->TrackFeatureOpened("diamondwheel");
  }
  if (_injector) {
    if (SpinAmountWoodenWheel) _injector->Inject(*SpinAmountWoodenWheel);
    if (SpinAmountDiamondWheel) _injector->Inject(*SpinAmountDiamondWheel);
  }
  if (SpinAmountWoodenWheel) SpinAmountWoodenWheel->ViewType = SpinsNotificationView::SpinsAmountViewType::Wood;
  if (SpinAmountDiamondWheel) SpinAmountDiamondWheel->ViewType = SpinsNotificationView::SpinsAmountViewType::Diamond;
  if (_networkStateChangeManager && !_subscribed)
    _networkStateChangeManager->OnNetworkReachabilityChange().AddListener(
        MakeCallback(this, &SpinningWheelRoot::OnNetworkStateChanged));
  if (_helpButton && !_subscribed) {
    // The lambda holds a Ref and tests it, so a click that comes after the screen is destroyed
    // does nothing.
    auto self = engine::Ref<SpinningWheelRoot>(this);
    _helpButton->onClick.AddPersistentListener([self] { if (self) self->OnHelpPressed(); });
  }
  _subscribed = true;
}

// Locks decide first, then tickets. With both wheels unlocked, any diamond ticket wins: 1 diamond
// and 3 wooden give DiamondWheel, 0 and 3 give WoodenWheel, and 0 and 0 give the default. With
// both locked there is no choice and the result is empty.
std::optional<WheelType> SpinningWheelRoot::ChooseWheelWithFreeSpins(WheelType defaultWheelType) const {
  const bool wood = Unlocked(GameFeature::WoodenWheel), diamond = Unlocked(GameFeature::DiamondWheel);
  if (wood && !diamond) return WheelType::WoodenWheel;
  if (!wood && !diamond) return std::nullopt;
  // Without a player both counts are 0, which leads to the default wheel when both are unlocked.
  const int d = _mainPlayer ? _mainPlayer->GetSpinTickets(WheelType::DiamondWheel) : 0;
  const int w = _mainPlayer ? _mainPlayer->GetSpinTickets(WheelType::WoodenWheel) : 0;
  // The second half covers the case where only the diamond wheel is unlocked; it is then chosen
  // even with no tickets.
  if (d > 0 || !wood) return WheelType::DiamondWheel;
  if (w <= 0) return defaultWheelType;
  return WheelType::WoodenWheel;
}

// Returns null when both wheels are locked, so a caller that wants to wait must test the handle
// first.
std::shared_ptr<engine::RoutineHandle> SpinningWheelRoot::ChangeToWheelWithFreeSpins(WheelType defaultWheelType) {
  const auto choice = ChooseWheelWithFreeSpins(defaultWheelType);
  if (!choice) return nullptr;
  return StartCoroutine(ChangeWheel(*choice));
}

engine::RoutinePtr SpinningWheelRoot::ChangeWheel(WheelType targetWheelType) {
  return Switch(engine::Ref<SpinningWheelRoot>(this), targetWheelType).Share();
}

// Locks overrule the requested target, and with both wheels locked nothing changes. The old wheel
// is closed and hidden before the new one appears, and the new one opens to input only after the
// wait.
engine::Coroutine SpinningWheelRoot::Switch(engine::Ref<SpinningWheelRoot> self, WheelType target) {
  if (!self) co_return;
  const bool wood = self->Unlocked(GameFeature::WoodenWheel), diamond = self->Unlocked(GameFeature::DiamondWheel);
  if (wood && !diamond) target = WheelType::WoodenWheel;
  else if (diamond && !wood) target = WheelType::DiamondWheel;
  else if (!wood && !diamond) co_return;
  const WheelType other = target == WheelType::WoodenWheel ? WheelType::DiamondWheel : WheelType::WoodenWheel;
  SpinningWheelController* otherWheel = self->GetTargetWheelController(other);
  SpinningWheelController* targetWheel = self->GetTargetWheelController(target);
  if (otherWheel) {
    otherWheel->SetInteractable(false);
    otherWheel->gameObject().SetActive(false);
  }
  if (targetWheel) {
    targetWheel->SetInteractable(false);
    targetWheel->gameObject().SetActive(true);
  }
  // Recorded before the wait so that the check after it can tell whether another switch has come
  // in between.
  self->_shownWheel = target;
  self->SwitchCloseButton(target);
  self->UpdateJackpotView(target);
  co_yield std::make_shared<engine::WaitForSeconds>(0.25f);
  // If the player goes to the diamond wheel and back within 0.25 seconds, the diamond routine
  // finds WoodenWheel here and leaves the hidden diamond wheel closed.
  if (self && self->_shownWheel == target)
    if (SpinningWheelController* wheel = self->GetTargetWheelController(target)) wheel->SetInteractable(true);
}

// wheelType is the wheel that sent the request, so the target is the other one. Switch may still
// turn it back if that other wheel is locked.
void SpinningWheelRoot::OnWheelSwitchRequested(WheelType wheelType) {
  PlaySound(AudioManager::AvailableSounds::WheelChange);
  StartCoroutine(ChangeWheel(wheelType == WheelType::WoodenWheel ? WheelType::DiamondWheel : WheelType::WoodenWheel));
}

// Moves the screen's close button to the one belonging to the shown wheel. If the screen has no
// close button to begin with, or the wheel has none, the current one stays in use.
void SpinningWheelRoot::SwitchCloseButton(WheelType targetWheel) {
  if (!_closeButton) return;
  SpinningWheelController* wheel = GetTargetWheelController(targetWheel);
  if (!wheel || !wheel->_closeButton) return;
  _closeButton = wheel->_closeButton;
  _closeButton->onClick.RemoveAllListeners();
  auto self = engine::Ref<SpinningWheelRoot>(this);
  _closeButton->onClick.AddPersistentListener([self] { if (self) self->OnCloseButtonPressed(); });
  _closeButton->gameObject().SetActive(true);
}

void SpinningWheelRoot::OnSpinRequested(WheelType wheelType, SpinningWheelSpinningType spinningType,
                                        float initialVelocity) {
  // On the long-lived runner: the reward popups suspend this screen, which switches its
  // canvas (and the routines on it) off until they are gone.
  engine::RoutinePtr spin = SpinRoutine(wheelType, spinningType, initialVelocity);
  // Without a runner the spin falls back to this screen's own coroutines, which then stop with its
  // canvas.
  if (_coroutineRunner)
    _coroutineRunner->StartRoutine(std::move(spin));
  else
    StartCoroutine(std::move(spin));
}

engine::RoutinePtr SpinningWheelRoot::SpinRoutine(WheelType wheelType, SpinningWheelSpinningType spinningType,
                                                  float initialVelocity) {
  return Spin(engine::Ref<SpinningWheelRoot>(this), wheelType, spinningType, initialVelocity).Share();
}

// The order matters: permission, roll, payment, then the grant running alongside the wheel's turn,
// and only after its success the tracking, the spin transaction and the popups. Each early exit
// has to undo just what was done up to that point. After a wait self may be gone, so it is tested
// before the members are used again.
engine::Coroutine SpinningWheelRoot::Spin(engine::Ref<SpinningWheelRoot> self, WheelType wheel,
                                          SpinningWheelSpinningType type, float velocity) {
  if (!self || !self->_commandFactory) co_return;
  CommandFactory& factory = *self->_commandFactory;
  // Tested before the blocker and the input lock are taken, so this exit has neither of them to
  // release.
  if (NetworkHelper::IsOffline()) {
    factory.Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
    co_return;
  }
  SpinningWheelController* controller = self->GetTargetWheelController(wheel);
  // For exits before payment. It captures self by reference, which is sound because both live in
  // the same coroutine frame, and it looks the controller up again instead of relying on the
  // earlier pointer.
  auto restore = [&self, wheel] {
    if (!self) return;
    if (SpinningWheelController* c = self->GetTargetWheelController(wheel)) c->SetInteractable(true);
    self->SetBlocker(false);
    self->UnlockInputIfRequired();
  };
  self->SetBlocker(true);
  // The token is kept in the screen, not in this routine, so Dismiss and OnDestroy can release the
  // lock if the screen goes away in the middle of a spin.
  if (self->_blockInput) self->_activeBlockInputToken = self->_blockInput->LockInput("spin");
  auto grant = factory.Get<GrantSpinAsyncCommand>();
  engine::RoutinePtr granting = grant->Run(wheel, type);
  if (granting) co_yield granting;
  if (!self) co_return;
  // No gold has been taken yet, so a refusal needs only the input restored.
  if (!grant->SpinGranted) {
    restore();
    co_return;
  }
  SpinningWheelSpinResult result = factory.Get<CalculateNextSpinResultCommand>()->Execute(wheel);
  if (result.RewardIndex < 0) {
    // An empty or unreadable table: nothing to spin for, nothing taken.
    ZynDebug::LogError("SpinningWheel", "No segment to spin for on " + std::string(engine::EnumName(wheel)));
    factory.Get<ShowErrorPopupAsyncCommand>()->ExecuteAsync();
    restore();
    co_return;
  }
  // Stays 0 for free and video spins, which is how the failure branch below knows that there is
  // nothing to refund.
  std::int32_t price = 0;
  if (type == SpinningWheelSpinningType::SpendGold) {
    price = GetRequiredGoldToSpin(wheel);
    RewardsDelta paid;
    paid.GoldDelta = -price;
    // The cost is entered twice on purpose: as a negative gold delta in the result handed to the
    // grant command, and as a transaction on the player right away. A price of 5 gives -5 in both
    // places.
    result.RewardBE.RewardsDelta.AddNullables(paid);
    UpdateResourcesTransaction take(RewardType::Gold, -price);
    self->_mainPlayer->ExecuteTransaction(take);
    if (self->_effectManager && controller) {
      engine::RoutinePtr fly = self->_effectManager->AnimateResourceFromHudTo(ResourceType::Gold, controller->GetFlyToTransform(), price);
      if (fly) co_yield fly;
      if (!self) co_return;
    }
  }
  if (wheel == WheelType::DiamondWheel) PlaySound(AudioManager::AvailableSounds::DiamondWheelChimes);
  // Shows the jackpot count from the roll while the wheel is still turning, and takes the handler
  // off the info button. UpdateJackpotView puts the handler back at the end.
  self->UpdateJackpotViewBySpinResult(result);
  auto grantResult = factory.Get<GrantSpinResultAsyncCommand>();
  // Started without waiting, so the grant proceeds while the wheel turns. Its outcome is read only
  // after the wheel has stopped.
  grantResult->ExecuteAsync(result, wheel);
  if (controller) {
    engine::RoutinePtr spinning = controller->SpinToResultRoutine(result.RewardIndex, velocity);
    co_yield spinning;
    if (!self) co_return;
  }
  // Measured in real time, so this pause lasts half a second whatever the time scale.
  co_yield std::make_shared<engine::WaitForSecondsRealtime>(0.5f);
  // The lambda holds its own shared pointer to the command, which keeps it alive while it is
  // polled. If the grant finished during the turn, this wait ends at once.
  auto granted = std::make_shared<engine::WaitUntil>([grantResult] { return grantResult->Finished; });
  co_yield granted;
  if (!self) co_return;
  // The wheel has already stopped on a segment here, but none of the steps that record the spin
  // have run. Input is opened again first, then the gold goes back to the player.
  if (!grantResult->Successful) {
    self->UnlockInputIfRequired();
    factory.Get<ShowErrorPopupAsyncCommand>()->ExecuteAsync();
    if (controller) controller->SetInteractable(true);
    self->SetBlocker(false);
    // With a price of 5, the -5 transaction made earlier is balanced by +5 here. The flight back
    // to the HUD is only for show and comes after the gold is returned.
    if (price >= 1) {
      UpdateResourcesTransaction refund(RewardType::Gold, price);
      self->_mainPlayer->ExecuteTransaction(refund);
      if (self->_effectManager && controller) {
        engine::RoutinePtr back = self->_effectManager->AnimateResourceToHudFrom(ResourceType::Gold, controller->GetFlyToTransform(), price);
        if (back) co_yield back;
      }
    }
    co_return;
  }
  // Tracked before the spin transaction, so the jackpot bar value in the event is read from the
  // inventory as it stood before that transaction.
  self->Track(wheel, type, result);
  SpinningWheelSpinTransaction spun(wheel, type);
  self->_mainPlayer->ExecuteTransaction(spun);
  if (self->_missionsManager) {
    self->_missionsManager->ProgressTracker().TrackProgress(
        wheel == WheelType::DiamondWheel ? MissionType::MissionSpinWheelDiamond : MissionType::MissionSpinWheelWood, 1);
    // Progress is saved at once, before the flash and the popups, so leaving during them does not
    // lose this step.
    self->_missionsManager->SaveIfDirty();
  }
  PlaySound(AudioManager::AvailableSounds::HighcoreGain);
  if (controller) {
    // Uses the same index the wheel was spun to, so the segment that flashes is the one that was
    // rolled.
    auto flash = controller->PlayFlashEntryAnimation(result.RewardIndex);
    if (flash) co_yield flash;
    if (!self) co_return;
  }
  // The input lock ends before the reward popup opens, but the blocker stays up until the popups
  // are done, so the wheel screen itself remains covered.
  self->UnlockInputIfRequired();
  {
    // The handle is null when no popup could be started; the spin then carries on to the jackpot
    // or to the end.
    auto overlay = self->ShowRewardOverlay(result.RewardType, result.Reward.GetRewardValue(), false);
    if (overlay) co_yield overlay;
    if (!self) co_return;
  }
  if (result.JackpotDelta) {
    // The same popup scene again: once the first has left.
    auto gone = std::make_shared<engine::WaitWhile>(
        [] { return engine::SceneManager::GetSceneByName(kRewardPopupScene).IsValid(); });
    co_yield gone;
    if (!self) co_return;
    PlaySound(AudioManager::AvailableSounds::FriendPassed);
    // A jackpot is described by its unlimited time, where the segment's popup above uses the
    // reward value.
    auto overlay = self->ShowRewardOverlay(result.JackpotType, result.JackpotDelta->GetUnlimitedTime(), true);
    if (overlay) co_yield overlay;
    if (!self) co_return;
  }
  // Reads the bar and the next jackpot from the inventory again, replacing the view taken from the
  // roll, and gives the info button its handler back.
  self->UpdateJackpotView(wheel);
  self->SetBlocker(false);
  if (SpinningWheelController* c = self->GetTargetWheelController(wheel)) c->SetInteractable(true);
  // The current wheel is the default, so with no tickets left the player stays on it. Even then
  // the switch runs, and it closes the wheel for another 0.25 seconds before opening it.
  auto next = self->ChangeToWheelWithFreeSpins(wheel);
  if (next) co_yield next;
}

// The lambda captures nothing and gets the screen as a parameter, because parameters are kept in
// the coroutine frame while captures would vanish with the temporary lambda. The wooden wheel is
// told when the video command ends, whatever its outcome.
engine::RoutinePtr SpinningWheelRoot::WatchVideoEnumerator() {
  return [](engine::Ref<SpinningWheelRoot> self) -> engine::Coroutine {
    if (!self || !self->_commandFactory) co_return;
    auto video = self->_commandFactory->Get<GrantVideoSpinAsyncCommand>();
    engine::RoutinePtr watching = video->Run();
    if (watching) co_yield watching;
    if (self && self->_woodenWheelController) self->_woodenWheelController->AfterWatchVideo();
  }(engine::Ref<SpinningWheelRoot>(this))
             .Share();
}

// Picks the runner in the same way as OnSpinRequested, so the routine can outlast a switched-off
// canvas.
void SpinningWheelRoot::WatchVideo() {
  engine::RoutinePtr video = WatchVideoEnumerator();
  if (_coroutineRunner)
    _coroutineRunner->StartRoutine(std::move(video));
  else
    StartCoroutine(std::move(video));
}

std::shared_ptr<engine::RoutineHandle> SpinningWheelRoot::ShowRewardOverlay(RewardType rewardType, std::int32_t value,
                                                                            bool isJackpot) {
  if (!_commandFactory) return nullptr;
  const std::string header = L::Format(isJackpot ? "income_jackpot" : "income_won");
  const std::string subheader = RewardTypeLocalizer::GetSubheaderText(rewardType, value);
  // For kinds whose amount is not to be displayed the popup gets 0 as the amount; the subheader is
  // still built from the real value.
  RewardList rewards{{rewardType, RewardTypeLocalizer::ShowRewardAmountText(rewardType) ? value : 0}};
  return _commandFactory->Get<ShowSpinningWheelRewardPopupAsyncCommand>()->ExecuteAsync(header, subheader, rewards);
}

// The number of jackpots won selects which jackpot is on offer, and the bar counter says how many
// overlays are filled. If any of the data is absent the bar is left as it is, but the info button
// is still wired to the given wheel.
void SpinningWheelRoot::UpdateJackpotView(WheelType wheelType) {
  const ISpinningWheelInventory* inventory = GetTargetWheelInventory(wheelType);
  if (_jackpotView && inventory && _spinningWheelConfiguration && _regularEvents) {
    const RewardsDelta jackpot = _spinningWheelConfiguration->GetJackpotDelta(inventory->GetJackpotsWonCounter(), wheelType);
    _jackpotView->UpdateState(inventory->GetJackpotBarCounter(), SpinningWheelReward::GetRewardType(*_regularEvents, jackpot));
  }
  if (!_jackpotInfoButton) return;
  // Cleared before adding, because this runs on each switch and after each completed spin, and a
  // click should open one information popup for the current wheel.
  _jackpotInfoButton->onClick.RemoveAllListeners();
  auto self = engine::Ref<SpinningWheelRoot>(this);
  switch (wheelType) {
    case WheelType::WoodenWheel:
      _jackpotInfoButton->onClick.AddPersistentListener([self] { if (self) self->OnShowWoodenJackpotInfo(); });
      break;
    case WheelType::DiamondWheel:
      _jackpotInfoButton->onClick.AddPersistentListener([self] { if (self) self->OnShowDiamondJackpotInfo(); });
      break;
    default:
      ZynDebug::LogError("Jackpot info button: Found unknown wheel type. (" +
                         std::to_string(static_cast<int>(wheelType)) + ")");
  }
}

// Takes count and type from the roll, not from the inventory, so the bar does not have to wait for
// the grant.
void SpinningWheelRoot::UpdateJackpotViewBySpinResult(const SpinningWheelSpinResult& result) {
  if (_jackpotView) _jackpotView->UpdateState(result.JackpotCount, result.JackpotType);
  if (_jackpotInfoButton) _jackpotInfoButton->onClick.RemoveAllListeners();
}

// Looks the jackpot up at the time of the click, so it matches the current number of jackpots won.
// If anything it needs is absent, the click does nothing.
void SpinningWheelRoot::ShowJackpotInfo(WheelType wheelType) {
  const ISpinningWheelInventory* inventory = GetTargetWheelInventory(wheelType);
  if (!inventory || !_spinningWheelConfiguration || !_regularEvents || !_commandFactory) return;
  const RewardsDelta jackpot = _spinningWheelConfiguration->GetJackpotDelta(inventory->GetJackpotsWonCounter(), wheelType);
  auto info = _commandFactory->Get<ShowSWJackpotInfoAsyncCommand>();
  info->ExecuteAsync(SpinningWheelReward::GetRewardType(*_regularEvents, jackpot), jackpot.GetUnlimitedTime());
}

// Builds the event without sending it. All values are text, and "NULL" stands for no unlimited
// lives and for no boost, while coins and gold are reported as "0" when something else was won.
std::map<std::string, std::string> SpinningWheelRoot::TrackParameters(WheelType wheelType,
                                                                       SpinningWheelSpinningType spinningType,
                                                                       const SpinningWheelSpinResult& result) const {
  const ISpinningWheelInventory* inventory = GetTargetWheelInventory(wheelType);
  const std::int32_t bar = inventory ? inventory->GetJackpotBarCounter() : 0;
  const std::int32_t amount = result.Reward.GetRewardValue();
  std::map<std::string, std::string> data;
  data["spinner_type"] = wheelType == WheelType::DiamondWheel ? "diamond" : "wood";
  // A fraction, not a number out of a hundred: a bar of 3 gives 3 / 5 = "0.6".
  data["jackpot_bar_percentage"] = FloatText(static_cast<float>(bar) / 5.f);
  data["reward_id"] = std::to_string(result.RewardIndex);
  data["reward_type"] = Lower(engine::EnumName(result.RewardType));
  data["reward_amount"] = std::to_string(amount);
  // The segment's unlimited-life seconds plus those of a jackpot won with this spin.
  std::int64_t lives = result.RewardType == RewardType::UnlimitedLife ? amount : 0;
  // A segment of 1800 seconds with a jackpot of 3600 gives "5400". A jackpot without unlimited
  // lives adds 0.
  if (result.JackpotDelta) lives += result.JackpotDelta->UnlimitedSecondsLife.value_or(0);
  data["net_unlimited_lives"] = lives > 0 ? std::to_string(lives) : "NULL";
  data["net_boost_type"] = BoostTypeName(result.RewardType);
  data["net_coins"] = std::to_string(result.RewardType == RewardType::Coins ? amount : 0);
  data["net_gold"] = std::to_string(result.RewardType == RewardType::Gold ? amount : 0);
  switch (spinningType) {
    case SpinningWheelSpinningType::FreeSpin: data["spin_type"] = "free"; break;
    case SpinningWheelSpinningType::WatchVideo: data["spin_type"] = "video"; break;
    case SpinningWheelSpinningType::SpendGold: data["spin_type"] = "gold"; break;
    // An unlisted type throws, so no event goes out without a spin type.
    default: throw engine::ArgumentOutOfRangeException("spinType");
  }
  return data;
}

void SpinningWheelRoot::Track(WheelType wheelType, SpinningWheelSpinningType spinningType,
                              const SpinningWheelSpinResult& result) {
  const auto data = TrackParameters(wheelType, spinningType, result);
  if (_tracking) _tracking->Track("spinner", data);
}

// Can be called any number of times: the token is cleared after the first release, and later calls
// return at once. That lets the exits of Spin, Dismiss and OnDestroy all call it without knowing
// who came first.
void SpinningWheelRoot::UnlockInputIfRequired() {
  if (!_activeBlockInputToken) return;
  if (_blockInput) _blockInput->UnlockInput(_activeBlockInputToken);
  _activeBlockInputToken = nullptr;
}

void SpinningWheelRoot::OnHelpPressed() {
  if (_commandFactory) _commandFactory->Get<HelpshiftShowFAQCommand>()->ExecuteAsync("2467");
}

// Releases the lock before the base class closes the screen, since a spin on the long-lived runner
// may still be holding it.
void SpinningWheelRoot::Dismiss() {
  UnlockInputIfRequired();
  ModalSceneRoot::Dismiss();
}

// Losing the connection acts like the back button. Coming online again is ignored.
void SpinningWheelRoot::OnNetworkStateChanged(NetworkStateChangeManager::OnlineState state) {
  if (state == NetworkStateChangeManager::OnlineState::Offline) OnBackButton();
}

void SpinningWheelRoot::OnDestroy() {
  // Undoes the subscriptions from Configure, with callbacks built from the same object and method
  // as there. A wheel whose reference is already empty is skipped.
  for (WheelType wheel : {WheelType::WoodenWheel, WheelType::DiamondWheel})
    if (SpinningWheelController* controller = GetTargetWheelController(wheel))
      controller->requestWheelSwitchSignal.RemoveListener(MakeCallback(this, &SpinningWheelRoot::OnWheelSwitchRequested));
  if (_networkStateChangeManager)
    _networkStateChangeManager->OnNetworkReachabilityChange().RemoveListener(
        MakeCallback(this, &SpinningWheelRoot::OnNetworkStateChanged));
  if (_jackpotInfoButton) _jackpotInfoButton->onClick.RemoveAllListeners();
  // Covers a screen destroyed without Dismiss while a spin holds the input lock; after a normal
  // Dismiss it finds no token and does nothing.
  UnlockInputIfRequired();
  ModalSceneRoot::OnDestroy();
}

void SpinningWheelRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_woodenWheelController", _woodenWheelController);
  visit("_diamondWheelController", _diamondWheelController);
  visit("_jackpotView", _jackpotView);
  visit("_jackpotInfoButton", _jackpotInfoButton);
  visit("_interactionBlocker", _interactionBlocker);
  visit("SpinAmountWoodenWheel", SpinAmountWoodenWheel, false);
  visit("SpinAmountDiamondWheel", SpinAmountDiamondWheel, false);
  visit("_helpButton", _helpButton, false);
}

// ---- jackpot information --------------------------------------------------------------------------

std::string SWJackpotInfoRoot::GetRewardDescriptionText(RewardType rewardType, std::int32_t value) {
  // The order is tied to the RewardType values 12 to 19, because the entry is found by subtracting
  // 12. Eight kinds need eight labels, so a change to the enum's numbering must be matched here
  // and in the range test below.
  static constexpr const char* kLabels[] = {"label_ul_lives",        "label_ul_bombs",     "label_ul_time",
                                            "label_ul_color_splash", "label_ul_blackhole", "label_ul_supercubes",
                                            "free_wooden_spin",      "free_diamond_spin"};
  const int kind = static_cast<int>(rewardType);
  // Keeps the index inside the table. Kinds outside it are plain amounts, so 3 becomes "x3".
  if (kind < 12 || kind > 19) return "x" + std::to_string(value);
  const std::string label = L::Format(kLabels[kind - 12]);
  // value is in seconds and both results round down. 1800 gives 0 hours and so 30 minutes; 5400
  // gives 1 hour, with the remaining 30 minutes dropped; 7200 gives 2 hours. The minutes are used
  // only when there is no full hour.
  const auto minutes = static_cast<std::int32_t>(std::floor(static_cast<float>(value) / 60.f));
  const auto hours = static_cast<std::int32_t>(std::floor(static_cast<float>(value) / 3600.f));
  if (hours <= 0) return L::Format("label_minutesof", {minutes, label});
  if (hours == 1) return L::Format("label_hourof_singular", {1, label});
  return L::Format("label_hoursof", {hours, label});
}

// Picture and text are set independently, so a scene with only one of them still shows that one.
void SWJackpotInfoRoot::Configure(RewardType rewardType, std::int32_t value) {
  if (_rewardImage && _rewardSprites) _rewardImage->sprite = _rewardSprites->GetRewardSpriteMapping(rewardType).RewardImage;
  if (_descriptionText) _descriptionText->text = GetRewardDescriptionText(rewardType, value);
}

void SWJackpotInfoRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_descriptionText", _descriptionText);
  visit("_rewardImage", _rewardImage);
}

std::shared_ptr<engine::RoutineHandle> ShowSWJackpotInfoAsyncCommand::ExecuteAsync(RewardType rewardType,
                                                                                   std::int32_t value) {
  return StartCoroutine(Run(rewardType, value));
}

// The coroutine takes a shared pointer to the command as a parameter, so the command lives until
// the modal routine ends even if the caller drops it at once, as ShowJackpotInfo does.
engine::RoutinePtr ShowSWJackpotInfoAsyncCommand::Run(RewardType rewardType, std::int32_t value) {
  return [](std::shared_ptr<ShowSWJackpotInfoAsyncCommand> self, RewardType type, std::int32_t value) -> engine::Coroutine {
    auto load = self->commandFactory()->Get<LoadModalSceneCommand<SWJackpotInfoRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // Filled in before ShowModal, so the modal does not appear with the scene's placeholder
    // contents. If loading gave no root, the routine has already ended quietly.
    root->Configure(type, value);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(std::static_pointer_cast<ShowSWJackpotInfoAsyncCommand>(shared_from_this()), rewardType, value)
             .Share();
}

// Returns null without a command factory, so callers must test the routine before waiting on it.
engine::RoutinePtr MetaSpinningWheelScreen::Show(std::optional<WheelType> initialWheelType, bool hideNavBar) {
  if (!_commandFactory) return nullptr;
  // Receives the factory instead of this, so the routine does not depend on the screen object
  // staying alive. The factory is a plain pointer and has to outlive the routine.
  return [](CommandFactory* factory, std::optional<WheelType> initial, bool hideNavBar) -> engine::Coroutine {
    auto load = factory->Get<LoadModalSceneCommand<SpinningWheelRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // Must run before ShowModal: it sets the navigation bar transition, hides both wheels and
    // starts the switch to the first one.
    root->Configure(initial, hideNavBar);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(_commandFactory, initialWheelType, hideNavBar)
             .Share();
}
