/*
 * Answers questions about a scene handle by passing it to the current world; without a world the
 * answers are false, zero or empty.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

bool Scene::IsValid() const {
  auto* world = Runtime::Current();
  // A default Scene holds handle 0, which is turned down before the table is asked.
  return world && handle_ != 0 && world->SceneExists(handle_);
}

bool Scene::isLoaded() const { return IsValid(); }

std::string Scene::name() const {
  auto* world = Runtime::Current();
  return world ? world->SceneName(handle_) : std::string();
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  auto* world = Runtime::Current();
  if (!world || !IsValid()) return {};
  return world->RootObjects(handle_);
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine
