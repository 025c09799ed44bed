/*
 * Does the restart in two parts. Run stops the tweens, resets the services and destroys the old
 * roots in a single call, then creates a helper object. That object's Start loads the application
 * scene in a coroutine, and the object destroys itself when the load is done.
 */
#include "shell/startup/application_restarter.h"

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/modals/modal_background_root.h"
#include "shell/services/vyx_service.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/startup/start_root.h"

void ApplicationRestarter::Run() {
  ZynDebug::Log("ApplicationController::Reset");
  // Stopped before the teardown, so that no tween goes on changing an object destroyed below.
  engine::tweens::KillAll(false);
  if (auto holder = DontEverDestroyServices::FindInstance()) {
    if (holder->trackingService) holder->trackingService->Reset();
    if (holder->iapController) holder->iapController->Reset();
    if (holder->LifeRefillManager) holder->LifeRefillManager->Reset();
  }
  for (auto& root : engine::FindObjectsOfType<StartRoot>(true)) engine::Object::Destroy(&root->gameObject());
  for (auto& root : engine::FindObjectsOfType<ModalBackgroundRoot>(true))
    engine::Object::Destroy(&root->gameObject());
  SceneRoot::ClearRegistry();
  VyxService::Cleanup();
  Restart();
}

void ApplicationRestarter::Restart() {
  auto object = engine::GameObject::Create(ObjectName);
  // A Single load removes the objects of the old scenes; without this mark the helper would go
  // with them, along with the coroutine that waits for the load.
  engine::Object::DontDestroyOnLoad(object.Get());
  object->AddComponent<ApplicationRestarter>();
}

void ApplicationRestarter::Start() { StartCoroutine(LoadApplication()); }

engine::Coroutine ApplicationRestarter::LoadApplication() {
  auto load = engine::SceneManager::LoadSceneAsync(kApplicationScene, engine::LoadSceneMode::Single);
  co_yield load;
  engine::Object::Destroy(&gameObject());
}
