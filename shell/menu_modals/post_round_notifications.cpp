/*
 * Turns a gained level into up to two screens, level-up and feature unlocked, each handed back as
 * a routine, or null when there is nothing to show.
 */
#include "shell/menu_modals/post_round_notifications.h"

#include "engine/core/coroutine.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/splash/splash_screen.h"

namespace {
bool LevelGained(IMainPlayer& player, ViewModelController& viewModel) {
  // Level 2 passes without the view model's flag; level 5 needs LevelUpAvailable to be set.
  return player.Level() == 2 || viewModel.LevelUpAvailable;
}
}  // namespace

engine::RoutinePtr LevelUpNotification::Run() {
  if (!_mainPlayer || !_viewModel || !LevelGained(*_mainPlayer, *_viewModel)) return nullptr;
  SplashScreen::Dismiss();
  return commandFactory()->Get<ShowLevelUpAsyncCommand>()->Run(_mainPlayer->Level());
}

engine::RoutinePtr FeatureUnlockedNotification::Run() {
  if (!_mainPlayer || !_viewModel || !_gameFeatures || !LevelGained(*_mainPlayer, *_viewModel)) return nullptr;
  auto feature = _gameFeatures->GetNotificableUnlockedFeature(_mainPlayer->Level());
  if (!feature) return nullptr;
  // Reached only with a feature in hand, so a null return leaves the splash as it was.
  SplashScreen::Dismiss();
  return commandFactory()->Get<ShowFeatureUnlockedAsyncCommand>()->Run(*feature);
}
