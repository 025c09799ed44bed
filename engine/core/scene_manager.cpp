/*
 * A static front over the current Runtime, which holds the scene state itself. The plain calls act
 * before they return, while the async ones post the same work to the next frame and hand back an
 * operation that completes after it ran. Lookups by name or index walk the world's loadedScenes().
 */
#include "engine/core/scene_manager.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  // Runtime::LoadScene takes an empty builder for an unregistered name, although HasScene would
  // answer true for it, so none may get in.
  if (!builder) throw ArgumentNullException("builder");
  Runtime::Require().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) { return Runtime::Require().HasScene(name); }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  return Runtime::Require().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  Runtime& world = Runtime::Require();
  auto operation = std::make_shared<PendingOperation>();
  if (!world.HasScene(name)) {
    world.LoadScene(name, mode);  // logs the unknown name
    operation->Complete();
    return operation;
  }
  operation->SetProgress(0.9f);
  // The name is copied because the caller's string may be gone by the next frame. The captured
  // operation stays alive even if the caller drops it.
  world.PostToNextFrame([&world, name, mode, operation] {
    world.LoadScene(name, mode);
    operation->Complete();
  });
  return operation;
}

bool SceneManager::UnloadScene(Scene scene) { return Runtime::Require().UnloadScene(scene); }

bool SceneManager::UnloadScene(const std::string& name) {
  Scene scene = GetSceneByName(name);
  return scene.IsValid() && UnloadScene(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  Runtime& world = Runtime::Require();
  auto operation = std::make_shared<PendingOperation>();
  // The name is looked up when the posted call runs, so the scenes loaded at that moment count.
  // The operation completes whether or not a scene was unloaded.
  world.PostToNextFrame([name, operation] {
    UnloadScene(name);
    operation->Complete();
  });
  return operation;
}

Scene SceneManager::GetActiveScene() { return Runtime::Require().activeScene(); }
bool SceneManager::SetActiveScene(Scene scene) { return Runtime::Require().SetActiveScene(scene); }
int SceneManager::sceneCount() { return static_cast<int>(Runtime::Require().loadedScenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  const auto& scenes = Runtime::Require().loadedScenes();
  // Checked as an int before the cast, which would turn -1 into a huge index. With two scenes
  // loaded, 0 and 1 pass and 2 throws.
  if (index < 0 || index >= static_cast<int>(scenes.size())) throw ArgumentOutOfRangeException("index");
  return scenes[static_cast<std::size_t>(index)];
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (const Scene& scene : Runtime::Require().loadedScenes())
    if (scene.name() == name) return scene;
  return {};
}

std::vector<Ref<GameObject>> SceneManager::GetRootObjectsOfLoadedScenes() {
  Runtime& world = Runtime::Require();
  std::vector<Ref<GameObject>> roots;
  for (const Scene& scene : world.loadedScenes())
    for (auto& root : scene.GetRootGameObjects()) roots.push_back(std::move(root));
  for (auto& root : world.keptScene().GetRootGameObjects()) roots.push_back(std::move(root));
  return roots;
}

// The caller must keep the Subscription, since destroying it removes the listener.
Subscription SceneManager::OnSceneLoaded(std::function<void(Scene, LoadSceneMode)> listener) {
  return Runtime::Require().sceneLoaded().Add(std::move(listener));
}
Subscription SceneManager::OnSceneUnloaded(std::function<void(Scene)> listener) {
  return Runtime::Require().sceneUnloaded().Add(std::move(listener));
}
Subscription SceneManager::OnActiveSceneChanged(std::function<void(Scene, Scene)> listener) {
  return Runtime::Require().activeSceneChanged().Add(std::move(listener));
}

}  // namespace engine
