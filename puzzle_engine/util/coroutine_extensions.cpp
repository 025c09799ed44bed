/*
 * Runs routines on one shared runner component, which is created on demand on a new game object
 * and kept in a function static. A routine that needs a promise is first wrapped in another that
 * resolves it at the end.
 */
#include "puzzle_engine/util/coroutine_extensions.h"

#include "engine/core/game_object.h"

namespace {

engine::Ref<CoroutineExtensions::CoroutineRunner>& Current() {
  static engine::Ref<CoroutineExtensions::CoroutineRunner> runner;
  return runner;
}

}  // namespace

engine::Ref<CoroutineExtensions::CoroutineRunner> CoroutineExtensions::runner() { return Current(); }

CoroutineExtensions::CoroutineRunner& CoroutineExtensions::EnsureRunner() {
  auto& runner = Current();
  // Also true once the runner's object has been destroyed, so a dead runner is replaced here.
  if (!runner) {
    auto object = engine::GameObject::Create();
    runner = object->AddComponent<CoroutineRunner>();
  }
  return *runner;
}

std::shared_ptr<Promise> CoroutineExtensions::RunCoroutine(engine::RoutinePtr routine) {
  auto promise = std::make_shared<Promise>();
  EnsureRunner().StartCoroutine(Coroutine(std::move(routine), promise));
  return promise;
}

std::shared_ptr<engine::RoutineHandle> CoroutineExtensions::StartCoroutine(engine::RoutinePtr routine) {
  return EnsureRunner().StartCoroutine(std::move(routine));
}

engine::Coroutine CoroutineExtensions::Coroutine(engine::RoutinePtr routine, std::shared_ptr<Promise> promise) {
  // Resolving waits until the nested routine has ended.
  co_yield std::move(routine);
  promise->Resolve();
}
