#pragma once
// The loading screen (scene "Loading"): the full indicator and backdrop while a round
// loads (replacing every scene), or only the small purchase indicator over the current
// screen while a purchase runs.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/particles/particle_system.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/modals/modal_scene_root.h"

class LoadingRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(LoadingRoot)
 public:
  engine::Ref<engine::GameObject> _regularLoading;
  engine::Ref<engine::GameObject> _purchaseLoading;
  engine::Ref<engine::GameObject> _background;
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;

  void Configure(bool isPurchaseLoading);
  // Runs the load on the application's runner.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(engine::RoutinePtr loadEnumerator);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_regularLoading", _regularLoading);
    visit("_purchaseLoading", _purchaseLoading);
    visit("_background", _background);
    visit("_particleSystems", _particleSystems);
  }

 private:
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(ModalSceneRoot, _coroutineRunner)
};

class LoadLoadingAsyncCommand : public BaseAsyncCommand {
 public:
  // Ends once the screen is loaded and configured; its show runs on.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(bool isPurchaseLoading);
  engine::RoutinePtr Run(bool isPurchaseLoading);
  const engine::Ref<LoadingRoot>& loadingRoot() const { return LoadingRoot_; }

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadLoadingAsyncCommand> self, bool isPurchaseLoading);
  engine::Ref<LoadingRoot> LoadingRoot_;
};

// The scene "Loading", built in code.
void RegisterLoadingScreen();

GAME_TYPE_NAME(LoadingRoot, "LoadingRoot")
GAME_TYPE_NAME(LoadLoadingAsyncCommand, "LoadLoadingAsyncCommand")
