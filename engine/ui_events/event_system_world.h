#pragma once
// The pointer event system's per-world lists: the enabled event systems (the first one is
// current) and raycasters, in the order they were enabled.
#include <algorithm>
#include <vector>

#include "engine/core/callback_list.h"

namespace engine {

class EventSystem;
class BaseRaycaster;

class Runtime;

struct EventSystemWorld {
  explicit EventSystemWorld(Runtime&) {}
  std::vector<EventSystem*> systems;
  std::vector<BaseRaycaster*> raycasters;
  // Runs before an input module's events of a frame (the UI lays itself out here, so that
  // raycasts see this frame's rectangles).
  CallbackList<> beforeProcess;
  // Whether the latest beforeProcess moved anything (the UI laid out anew); raycasts over an
  // unchanged UI and unchanged input find what they found before.
  bool layoutChanged = true;

  // The current world's lists; null without a world.
  static EventSystemWorld* Current();
  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
};

}  // namespace engine
