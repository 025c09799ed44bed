/*
 * Registers a scene whose build function creates the status object, which logs the start and
 * counts updates, and then adds the launcher art.
 */
#include "app/launcher_scene.h"

#include "app/launcher_art.h"
#include "engine/core/scene_manager.h"
#include "engine/runtime/log.h"

void LauncherStatus::Start() { engine::Log::Info("Engine is up: scene '" + gameObject().scene().name() + "' running"); }

void RegisterLauncherScene() {
  engine::SceneManager::RegisterScene(kLauncherScene, [](engine::Scene) {
    engine::GameObject::Create("Launcher")->AddComponent<LauncherStatus>();
    BuildLauncherArt();
  });
}
