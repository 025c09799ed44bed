#pragma once
// How the board injector finds a behaviour type in the scene: the first component of the
// type on an active object tagged "Injectable" (in the order the engine lists them) or on
// any of its descendants, inactive ones included.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "puzzle_engine/kernel/board_instance.h"

inline constexpr std::string_view kInjectableTag = "Injectable";

namespace scene_search_detail {

template <class T>
T* FindInTree(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  for (const engine::Transform* child : object.transform().children())
    if (T* found = FindInTree<T>(child->gameObject())) return found;
  return nullptr;
}

template <class T>
CachedValue Cache(T* found) {
  auto owner = dynamic_cast<engine::Object*>(found)->weak_from_this().lock();
  if (!owner) return {};
  return MakeCachedValue(std::shared_ptr<T>(owner, found));
}

}  // namespace scene_search_detail

// useInjectableTag false (never set in the game): every active component is looked at.
template <class T>
CachedValue FindInScene(bool useInjectableTag) {
  if (useInjectableTag) {
    for (const auto& object : engine::GameObject::FindGameObjectsWithTag(kInjectableTag))
      if (auto* go = object.Get())
        if (T* found = scene_search_detail::FindInTree<T>(*go)) return scene_search_detail::Cache(found);
    return {};
  }
  for (const auto& component : engine::FindObjectsOfType<engine::Component>())
    if (auto* found = dynamic_cast<T*>(component.Get())) return scene_search_detail::Cache(found);
  return {};
}
