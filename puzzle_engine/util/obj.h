#pragma once
// Creating and destroying scene objects ("nodes") for board code: copies of blueprints
// placed under a parent, fresh objects carrying one component, and destruction of objects
// or of all children of an object. Destruction is deferred to the end of the frame, so
// destroying while walking children is safe.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"

class Obj {
 public:
  // A copy of the blueprint under parent, its local placement kept (now relative to the
  // parent).
  static engine::Ref<engine::GameObject> CreateSceneNode(const engine::GameObject& blueprint,
                                                         engine::Transform* parent);
  static engine::Ref<engine::GameObject> CreateSceneNode(const engine::GameObject& blueprint,
                                                         engine::Transform* parent, engine::Vector3 localPosition,
                                                         engine::Quaternion localRotation);

  // A copy of the template component's object under parent; answers the copy's component.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static engine::Ref<T> Create(const T& blueprint, engine::Transform* parent) {
    return engine::Instantiate(blueprint, parent);
  }
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static engine::Ref<T> Create(const T& blueprint, engine::Transform* parent, engine::Vector3 localPosition,
                               engine::Quaternion localRotation) {
    auto copy = Create(blueprint, parent);
    if (copy) copy->transform().SetLocalPositionAndRotation(localPosition, localRotation);
    return copy;
  }
  // A new empty object named after T's simple name, under parent, carrying a new T.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static engine::Ref<T> Create(engine::Transform* parent) {
    auto node = engine::GameObject::Create(engine::ShortTypeName<T>());
    if (parent) node->transform().SetParent(parent, false);
    return node->template AddComponent<T>();
  }

  static void Destroy(const engine::Ref<engine::GameObject>& node);
  // Destroys the component's object when both still exist; otherwise nothing.
  static void Destroy(const engine::Ref<engine::Component>& component);
  static void DestroyChildren(engine::GameObject& node);
  static void DestroyChildren(const engine::Ref<engine::Component>& component);
  static void DeleteChildren(engine::GameObject& node);
};
