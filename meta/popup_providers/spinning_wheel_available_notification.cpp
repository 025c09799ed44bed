/*
 * Picks the open wheel with a ticket and opens its screen once a session. The session number is
 * static, so HasNotification of another instance sees a display too.
 */
#include "meta/popup_providers/spinning_wheel_available_notification.h"

#include "foundation/network/network_helper.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/scenes/scene_root.h"

std::optional<WheelType> SpinningWheelAvailableNotification::WheelWithTicket() const {
  if (!_mainPlayer || !_gameFeatures) return std::nullopt;
  // Wooden goes first: with both wheels open, 2 wooden tickets and 1 diamond ticket give the
  // wooden wheel.
  if (_gameFeatures->IsUnlocked(GameFeature::WoodenWheel) && _mainPlayer->GetSpinTickets(WheelType::WoodenWheel) >= 1)
    return WheelType::WoodenWheel;
  if (_gameFeatures->IsUnlocked(GameFeature::DiamondWheel) && _mainPlayer->GetSpinTickets(WheelType::DiamondWheel) >= 1)
    return WheelType::DiamondWheel;
  return std::nullopt;
}

bool SpinningWheelAvailableNotification::HasNotification() {
  return !SceneRoot::GetInstanceByName(ShowSpinningWheelAsyncCommand::RootTypeName) && NetworkHelper::IsOnline() && _gameSynchronizationTracker &&
         lastDisplaySession_ < _gameSynchronizationTracker->GameSessionIndex && WheelWithTicket().has_value();
}

engine::RoutinePtr SpinningWheelAvailableNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  // Written before the screen is built, so the session is used up even without a command factory.
  if (_gameSynchronizationTracker) lastDisplaySession_ = _gameSynchronizationTracker->GameSessionIndex;
  // The fallback covers a ticket spent between asking and running.
  const WheelType wheel = WheelWithTicket().value_or(WheelType::DiamondWheel);
  return _commandFactory ? _commandFactory->Get<ShowSpinningWheelAsyncCommand>()->Run(wheel, true) : nullptr;
}
