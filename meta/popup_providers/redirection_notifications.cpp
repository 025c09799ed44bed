/*
 * Answers three questions from one pair of facts: the level-up flag and the feature of the
 * player's present level. HasNotification leaves the flag alone, so a popup held back by a lost
 * network can still come later; running clears it first, whatever happens next. Missions and wheel
 * hand back the screen's routine, while the tournament kind only adds a post action.
 */
#include "meta/popup_providers/redirection_notifications.h"

#include "foundation/network/network_helper.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/prompts/first_round_commands.h"

namespace {

// An empty optional equals no enumerator, so no feature answers false.
bool IsTournamentFeature(std::optional<GameFeature> feature) {
  return feature == GameFeature::TeamBattle || feature == GameFeature::GlobalTournament;
}

bool IsWheelFeature(std::optional<GameFeature> feature) {
  return feature == GameFeature::WoodenWheel || feature == GameFeature::DiamondWheel;
}

}  // namespace

std::optional<GameFeature> RedirectionNotification::CurrentLevelFeature() const {
  if (!_gameFeatures || !_mainPlayer) return std::nullopt;
  return _gameFeatures->GetNotificableUnlockedFeature(_mainPlayer->Level());
}

bool TournamentUnlockedRedirectionNotification::HasNotification() {
  return LevelUpFlag() && IsTournamentFeature(CurrentLevelFeature());
}

engine::RoutinePtr TournamentUnlockedRedirectionNotification::RunNotificationInternal(PostActions& postActions) {
  ClearLevelUpFlag();
  const std::optional<GameFeature> feature = CurrentLevelFeature();
  std::optional<TournamentMode> mode;
  if (feature == GameFeature::TeamBattle && _tbModel && _tbModel->MeetsMinimumRequirements())
    mode = TournamentMode::TeamBattle;
  else if (feature == GameFeature::GlobalTournament && _gtModel && _gtModel->MeetsMinimumRequirements())
    mode = TournamentMode::GlobalTournament;
  // With the model's requirements unmet, mode stays empty and the level-up is used up without a
  // redirection.
  if (mode && _commandFactory) postActions.push_back(_commandFactory->Get<RedirectTournamentAsyncCommand>()->Run(*mode));
  return nullptr;
}

bool MissionsUnlockedRedirectionNotification::HasNotification() {
  return LevelUpFlag() && NetworkHelper::IsOnline() && CurrentLevelFeature() == GameFeature::Missions;
}

engine::RoutinePtr MissionsUnlockedRedirectionNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  ClearLevelUpFlag();
  return _commandFactory ? _commandFactory->Get<ShowMissionsAsyncCommand>()->Run(true) : nullptr;
}

bool SpinningWheelUnlockedRedirectionNotification::HasNotification() {
  return LevelUpFlag() && NetworkHelper::IsOnline() && IsWheelFeature(CurrentLevelFeature());
}

engine::RoutinePtr SpinningWheelUnlockedRedirectionNotification::RunNotificationInternal(PostActions& /*postActions*/) {
  ClearLevelUpFlag();
  const std::optional<GameFeature> feature = CurrentLevelFeature();
  // Level and network are asked again, as either may have changed since HasNotification.
  if (!IsWheelFeature(feature) || !NetworkHelper::IsOnline() || !_commandFactory) return nullptr;
  // Past the check above the feature is one of two wheels, so not wooden means diamond.
  const WheelType wheel = feature == GameFeature::WoodenWheel ? WheelType::WoodenWheel : WheelType::DiamondWheel;
  return _commandFactory->Get<ShowSpinningWheelAsyncCommand>()->Run(wheel, true);
}
