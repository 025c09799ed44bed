/*
 * Scans the current world's component list for a type, either stopping at the first match or
 * collecting them all. Matching uses dynamic_cast, so derived types are found as well. Without a
 * world the result is empty.
 */
#pragma once
// World-wide component searches, in creation order. Inactive ones only when asked;
// template objects are never found.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace engine {

template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
  auto* world = Runtime::Current();
  if (!world) return {};
  for (Component* c : world->components()) {
    // Must come before gameObject(), which throws for an unattached component.
    if (!c || !c->attached()) continue;
    const GameObject& go = c->gameObject();
    if (go.scene() == world->templateScene()) continue;
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return Ref<T>(t);
  }
  return {};
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
  std::vector<Ref<T>> out;
  auto* world = Runtime::Current();
  if (!world) return out;
  for (Component* c : world->components()) {
    if (!c || !c->attached()) continue;
    const GameObject& go = c->gameObject();
    if (go.scene() == world->templateScene()) continue;
    // Tests the object only: a disabled component on an active object is still found.
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.emplace_back(t);
  }
  return out;
}

}  // namespace engine
