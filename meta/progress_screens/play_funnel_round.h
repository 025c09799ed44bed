#pragma once
// The progress screens' play button: the funnel's next round, started once the screen's
// scene is gone.
#include <memory>

#include "engine/core/coroutine.h"
#include "foundation/commands/command_factory.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/model/game_scenario.h"
#include "shell/scenes/scene_root.h"
#include "shell/settings/game_features.h"

template <class Root>
engine::Coroutine PlayFunnelRoundOnceGone(CommandFactory* factory, std::shared_ptr<GameFeatures> features) {
  while (SceneRoot::HasInstance<Root>()) co_yield nullptr;
  if (!factory || !features) co_return;
  engine::RoutinePtr load =
      factory->Get<LoadIngameAsyncCommand>()->Run(GameScenario::CreateBoostsLockedFunnelGameConfiguration(*features));
  co_yield load;
}
