#pragma once
// The shared runner component: made on first use, on a scene object of its own named
// "CoroutineRunner" that survives scene loads. Services start plain routines on it, and
// the Coroutines start operations start their futures on it.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "foundation/routines/loom_behaviour_task_runner_extensions.h"

class CoroutineRunner final : public engine::Component {
 public:
  using ErrorHandler = Future<>::ErrorHandler;
  using Token = std::shared_ptr<ICancellationToken>;

  // The shared runner, made again when there is none or it was destroyed.
  static engine::Ref<CoroutineRunner> Instance();

  // A plain engine routine on the shared runner (no future).
  static std::shared_ptr<engine::RoutineHandle> StartRoutine(engine::RoutinePtr routine);
  static void StopRoutine(const std::shared_ptr<engine::RoutineHandle>& handle);
  // Stops every routine on the shared runner and destroys its object at once.
  static void Shutdown();

  static std::shared_ptr<Future<engine::Value>> StartTask(const engine::RoutinePtr& routine, Token token = {}) {
    return LoomBehaviourTaskRunnerExtensions::StartTask(Instance(), routine, std::move(token));
  }
  static std::shared_ptr<Future<engine::Value>> StartTask(const engine::RoutinePtr& routine, ErrorHandler handler,
                                                          Token token) {
    return LoomBehaviourTaskRunnerExtensions::StartTask(Instance(), routine, std::move(handler), std::move(token));
  }
  template <class T>
  static std::shared_ptr<Future<T>> StartTask(const TypedRoutinePtr<T>& routine) {
    return LoomBehaviourTaskRunnerExtensions::StartTask<T>(Instance(), routine);
  }
  template <class T>
  static std::shared_ptr<Future<T>> StartTask(const TypedRoutinePtr<T>& routine, ErrorHandler handler, Token token) {
    return LoomBehaviourTaskRunnerExtensions::StartTask<T>(Instance(), routine, std::move(handler), std::move(token));
  }
  template <class T>
  static auto FromResult(T&& valueOrFactory) {
    return LoomBehaviourTaskRunnerExtensions::FromResult(Instance(), std::forward<T>(valueOrFactory));
  }
  static std::shared_ptr<Future<engine::Value>> StartAfterDelay(engine::TimeSpan delay, std::function<void()> action) {
    return LoomBehaviourTaskRunnerExtensions::StartAfterDelay(Instance(), delay, std::move(action));
  }

  // Any runner destroyed clears the shared one, whether or not it was that one.
  void OnDestroy() override;
};
