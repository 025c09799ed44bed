// The world's scene table and object templates.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/runtime/log.h"

namespace engine {

// Keeps the scene table, the scene builders and the object templates of a world. A load copies the
// registered builder, adds a record to scenes_ and loadedScenes_, then runs the builder with
// buildingScene_ set to the new handle. An unload destroys the scene's root objects first and
// drops its record afterwards. Listeners are invoked with callbackDepth_ raised, and the public
// loads and unloads end with FlushIfIdle once it is lowered again. Handles come from a counter, so
// loading the same name twice gives two scenes.
int Runtime::CreateScene(std::string name) {
  const int handle = nextSceneHandle_++;
  scenes_.push_back({handle, std::move(name)});
  loadedScenes_.emplace_back(handle);
  return handle;
}

// Registering a known name swaps its builder in place, so a name appears once in sceneBuilders_.
// Scenes already loaded from the old builder are left as they are.
void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [existing, b] : sceneBuilders_) {
    if (existing == name) {
      b = std::move(builder);
      return;
    }
  }
  sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

bool Runtime::HasScene(const std::string& name) const {
  return std::any_of(sceneBuilders_.begin(), sceneBuilders_.end(), [&](const auto& e) { return e.first == name; });
}

bool Runtime::SceneExists(int handle) const {
  if (handle == kKeptScene || handle == kTemplateScene) return true;
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneRecord& s) { return s.handle == handle; });
}

std::string Runtime::SceneName(int handle) const {
  if (handle == kKeptScene) return "DontDestroyOnLoad";
  if (handle == kTemplateScene) return "Templates";
  for (const auto& s : scenes_)
    if (s.handle == handle) return s.name;
  return {};
}

std::vector<Ref<GameObject>> Runtime::RootObjects(int handle) const {
  std::vector<Ref<GameObject>> roots;
  for (const auto& go : objects_)
    if (!go->destroyed_ && go->sceneHandle_ == handle && !go->transform_.parent_) roots.emplace_back(go);
  return roots;
}

void Runtime::RemoveScene(int handle) {
  // Objects that callbacks create while a scene goes are taken with it.
  for (int pass = 0; pass < 8; ++pass) {
    auto roots = RootObjects(handle);
    if (roots.empty()) break;
    // The list is a snapshot taken before callbacks run, so each ref is tested again just before
    // its object is destroyed.
    for (auto& root : roots)
      if (root) DestroyObjectNow(*root);
  }
  // The record goes after the objects, so SceneExists and SceneName still answer for the handle
  // while they are torn down. When the unload listeners run, the handle is already invalid.
  std::erase_if(scenes_, [&](const SceneRecord& s) { return s.handle == handle; });
  std::erase(loadedScenes_, Scene(handle));
  ++callbackDepth_;
  sceneUnloaded_.Invoke(Scene(handle));
  --callbackDepth_;
}

bool Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
  // A copy, because callbacks and the builder itself may register scenes, and that can move the
  // entries of sceneBuilders_.
  SceneBuilder builder;
  for (const auto& [n, b] : sceneBuilders_)
    if (n == name) builder = b;
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded because no scene of that name has been registered.");
    return false;
  }
  const int previousActive = activeScene_;
  const int handle = CreateScene(name);
  // The new scene is recorded and active before the old ones go, so teardown callbacks see it as
  // the active scene. The handles are collected first because RemoveScene erases from scenes_:
  // with 1 and 2 loaded and 3 new, others is {1, 2}.
  if (mode == LoadSceneMode::Single) {
    activeScene_ = handle;
    std::vector<int> others;
    for (const auto& s : scenes_)
      if (s.handle != handle) others.push_back(s.handle);
    for (int other : others) RemoveScene(other);
    ++callbackDepth_;
    activeSceneChanged_.Invoke(Scene(previousActive), Scene(handle));
    --callbackDepth_;
  } else if (!SceneExists(activeScene_) || activeScene_ == 0) {
    activeScene_ = handle;
  }
  // Saved rather than cleared, since a builder may load another scene and must then go on in its
  // own. The parent is null meanwhile, so that new objects don't hang under an object of an outer
  // build.
  const int savedBuilding = buildingScene_;
  Transform* savedParent = std::exchange(creationParent_, nullptr);
  buildingScene_ = handle;
  Guarded([&] { builder(Scene(handle)); });
  buildingScene_ = savedBuilding;
  creationParent_ = savedParent;
  ++callbackDepth_;
  sceneLoaded_.Invoke(Scene(handle), mode);
  --callbackDepth_;
  FlushIfIdle();
  return true;
}

bool Runtime::UnloadScene(Scene scene) {
  const int handle = scene.handle();
  // Looks in scenes_ instead of asking SceneExists, which would also accept the kept and template
  // handles.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& s) { return s.handle == handle; });
  if (it == scenes_.end()) return false;
  if (scenes_.size() == 1) {
    Log::Error("Unloading the last loaded scene is not supported.");
    return false;
  }
  RemoveScene(handle);
  // front() relies on the size check above. With 1, 2 and 3 loaded and 2 active, unloading 2 makes
  // 1 active.
  if (activeScene_ == handle) {
    activeScene_ = scenes_.front().handle;
    ++callbackDepth_;
    activeSceneChanged_.Invoke(scene, Scene(activeScene_));
    --callbackDepth_;
  }
  FlushIfIdle();
  return true;
}

bool Runtime::SetActiveScene(Scene scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& s) { return s.handle == scene.handle(); });
  if (it == scenes_.end()) return false;
  if (activeScene_ == scene.handle()) return true;
  const Scene previous(activeScene_);
  activeScene_ = scene.handle();
  ++callbackDepth_;
  activeSceneChanged_.Invoke(previous, scene);
  --callbackDepth_;
  FlushIfIdle();
  return true;
}

// --- templates ---

void Runtime::RegisterTemplate(std::string path, TemplateBuilder builder) {
  // Without this, LoadTemplate would go on returning the root made by the old builder.
  std::erase_if(templates_, [&](const auto& t) { return t.first == path; });
  for (auto& [existing, b] : templateBuilders_) {
    if (existing == path) {
      b = std::move(builder);
      return;
    }
  }
  templateBuilders_.emplace_back(std::move(path), std::move(builder));
}

// Builds a template on the first request and returns the same root afterwards. A cached ref that
// no longer tests true is passed over and the template is built again.
Ref<GameObject> Runtime::LoadTemplate(const std::string& path) {
  for (const auto& [p, t] : templates_)
    if (p == path && t) return t;
  TemplateBuilder builder;
  for (const auto& [p, b] : templateBuilders_)
    if (p == path) builder = b;
  if (!builder) return {};
  if (!templateHolder_) {
    // Templates live under an inactive holder: they are never woken, found or updated.
    const int savedBuilding = std::exchange(buildingScene_, kTemplateScene);
    Transform* savedParent = std::exchange(creationParent_, nullptr);
    templateHolder_ = CreateGameObject("Templates");
    templateHolder_->activeSelf_ = false;
    templateHolder_->activeInHierarchy_ = false;
    buildingScene_ = savedBuilding;
    creationParent_ = savedParent;
  }
  const int savedBuilding = std::exchange(buildingScene_, kTemplateScene);
  // Objects the builder creates without a parent of their own go under the holder. Both values are
  // restored because one template builder may load another.
  Transform* savedParent = std::exchange(creationParent_, &templateHolder_->transform_);
  Ref<GameObject> root;
  Guarded([&] { root = builder(); });
  buildingScene_ = savedBuilding;
  creationParent_ = savedParent;
  FlushIfIdle();
  // A missing root is not cached, so the next request runs the builder again.
  if (!root) return {};
  templates_.emplace_back(path, root);
  return root;
}

}  // namespace engine
