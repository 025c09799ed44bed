#pragma once
// One thing a raycast found under a screen point. The event system sorts the hits of all
// raycasters front to back (see EventSystem::RaycastAll).
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

class BaseRaycaster;
class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0.f;
  int index = 0;         // order in its raycaster's list
  int depth = 0;         // drawing order inside the raycaster (higher is in front)
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;

  bool isValid() const { return module != nullptr && gameObject; }
  void Clear() { *this = {}; }
};

}  // namespace engine
