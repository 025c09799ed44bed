/*
 * Creates the shared runner on demand and routes the static calls to it. Instance() fills the one
 * reference held in SharedRunner(), and OnDestroy empties it, so the next call builds a new host
 * object.
 */
#include "foundation/routines/coroutine_runner.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace {
engine::Ref<CoroutineRunner>& SharedRunner() {
  static engine::Ref<CoroutineRunner> runner;
  return runner;
}
}  // namespace

engine::Ref<CoroutineRunner> CoroutineRunner::Instance() {
  auto& shared = SharedRunner();
  if (!shared) {
    auto host = engine::GameObject::Create("CoroutineRunner");
    shared = host->AddComponent<CoroutineRunner>();
    if (engine::Application::isPlaying()) {
      // A failure to make the host persistent is only logged; the runner is still returned and
      // used.
      try {
        engine::Object::DontDestroyOnLoad(host.Get());
      } catch (const std::exception& e) {
        engine::Log::Error(std::string(engine::ExceptionTypeName(e)) + ": " + engine::ExceptionMessage(e));
      }
    }
  }
  return shared;
}

std::shared_ptr<engine::RoutineHandle> CoroutineRunner::StartRoutine(engine::RoutinePtr routine) {
  return Instance()->StartCoroutine(std::move(routine));
}

void CoroutineRunner::StopRoutine(const std::shared_ptr<engine::RoutineHandle>& handle) {
  Instance()->StopCoroutine(handle);
}

void CoroutineRunner::Shutdown() {
  // This local reference keeps the runner at hand through both steps, whatever happens to the
  // shared one.
  auto runner = Instance();
  runner->StopAllCoroutines();
  engine::Object::DestroyImmediate(&runner->gameObject());
}

void CoroutineRunner::OnDestroy() { SharedRunner() = {}; }
