#pragma once
// A scene as a value: a handle into the world's scene table. A handle stays valid as a
// value after its scene was unloaded (then IsValid and isLoaded answer false).
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;  // empty for an invalid scene
  // Root objects in creation order.
  std::vector<Ref<GameObject>> GetRootGameObjects() const;
  int rootCount() const;

  friend bool operator==(const Scene&, const Scene&) = default;

 private:
  int handle_ = 0;
};

}  // namespace engine
