#pragma once
// Loads the scene of a screen root type T (its name without "Root"), then injects the
// root and calls its set-up. A scene that is already loaded is not loaded again: the
// command logs it and LoadedSceneRoot stays empty, which callers test.
//
//   auto load = commandFactory()->Get<LoadSceneCommand<PopupRoot>>();
//   co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
//   if (auto root = load->LoadedSceneRoot()) ...
#include <functional>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/scene_manager.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/injection/injector.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/scenes/scene_load_guard.h"
#include "shell/scenes/scene_root.h"

template <class T>
  requires std::is_base_of_v<SceneRoot, T>
class LoadSceneCommand : public BaseAsyncCommand {
 public:
  static constexpr const char* SceneRootSuffix = "Root";
  using Callback = std::function<void(T&)>;

  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(engine::LoadSceneMode mode, Callback onSceneRootLoaded = nullptr) {
    return StartCoroutine(Run(mode, std::move(onSceneRootLoaded)));
  }
  engine::RoutinePtr Run(engine::LoadSceneMode mode, Callback onSceneRootLoaded = nullptr) {
    auto self = std::static_pointer_cast<LoadSceneCommand>(shared_from_this());
    return Body(self, mode, std::move(onSceneRootLoaded)).Share();
  }

  static std::string GetTargetSceneName() {
    std::string name = engine::ShortTypeName<T>();
    const std::size_t suffix = std::char_traits<char>::length(SceneRootSuffix);
    return name.size() >= suffix ? name.substr(0, name.size() - suffix) : name;
  }

  const engine::Ref<T>& LoadedSceneRoot() const { return loadedSceneRoot_; }

 protected:
  Injection::Injector* Injector = nullptr;

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadSceneCommand> self, engine::LoadSceneMode mode,
                                Callback onSceneRootLoaded) {
    const std::string sceneName = GetTargetSceneName();
    ZynDebug::Log("[UI] Loading: " + sceneName);
    SceneLoadGuard guard;  // held while the load runs
    if (engine::SceneManager::GetSceneByName(sceneName).IsValid() || !guard.TryEnter(sceneName)) {
      ZynDebug::Log("A scene with the sceneRoot type '" + engine::FullTypeName<T>() +
                    "' are already registered. The new one is canceled.");
      co_return;
    }
    auto load = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    co_yield load;
    self->loadedSceneRoot_ = SceneRoot::GetInstance<T>();
    if (!self->loadedSceneRoot_)
      throw engine::EngineException("LoadedSceneRoot was null for " + engine::FullTypeName<T>());
    if (self->Injector) self->Injector->Inject(*self->loadedSceneRoot_);
    self->loadedSceneRoot_->OnPostConstruct();
    if (onSceneRootLoaded) onSceneRootLoaded(*self->loadedSceneRoot_);
    ZynDebug::Log("[UI] Loaded: " + sceneName);
  }

  engine::Ref<T> loadedSceneRoot_;
  GAME_INJECT(BaseAsyncCommand, Injector)
};
