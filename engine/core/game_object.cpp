/*
 * Implements the parts of a scene object that need the world: creation, activation, attaching
 * components, lookup by name or tag, and copying. Changes are handed to the Runtime, which must
 * exist, while lookups without one come back empty. Parent links live in the transforms, so the
 * object's parent is derived from them.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"

namespace engine {

GameObject::GameObject(Key, std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) { return Runtime::Require().CreateGameObject(std::move(name)); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Written before the refresh, which works from the object's new state; a repeated value has
  // already returned above.
  activeSelf_ = active;
  if (!destroyed_) Runtime::Require().RefreshActivation(*this);
}

void GameObject::SetLayer(int layer) {
  // 0 and 31 pass; -1 and 32 throw and leave the old layer in place.
  if (layer < 0 || layer > 31)
    throw ArgumentOutOfRangeException("layer", "A layer must be in the range 0 to 31.");
  layer_ = layer;
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  transform_.SetParent(parent ? &parent->transform() : nullptr, worldPositionStays);
}

Ref<Component> GameObject::AddComponent(std::shared_ptr<Component> component) {
  // Taken before the move below, which empties the pointer. Unlike the template overload, this one
  // leaves the used-callback flags alone, so they stay at kUsesAll unless set elsewhere.
  Ref<Component> ref(component);
  AttachComponent(std::move(component));
  return ref;
}

void GameObject::SetUsedCallbacks(Component& component, unsigned used) { component.usedCallbacks_ = used; }

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  Runtime::Require().AttachComponent(*this, std::move(component));
}

namespace {
template <class Match>
Ref<GameObject> FindFirst(Match&& match) {
  auto* world = Runtime::Current();
  if (!world) return {};
  // The match runs last, so it is only asked about active objects that still exist. With duplicate
  // names the earliest in the world's list wins.
  for (const auto& go : world->objects())
    if (!go->IsDestroyed() && go->activeInHierarchy() && match(*go)) return Ref<GameObject>(go);
  return {};
}
}  // namespace

Ref<GameObject> GameObject::Find(std::string_view name) {
  return FindFirst([&](const GameObject& go) { return go.name() == name; });
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([&](const GameObject& go) { return go.CompareTag(tag); });
}

namespace {
template <class Match>
std::vector<Ref<GameObject>> FindEvery(Match&& match) {
  std::vector<Ref<GameObject>> out;
  if (auto* world = Runtime::Current())
    for (const auto& go : world->objects())
      if (!go->IsDestroyed() && go->activeInHierarchy() && match(*go)) out.emplace_back(go);
  return out;
}
}  // namespace

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return FindEvery([&](const GameObject& go) { return go.CompareTag(tag); });
}

std::vector<Ref<GameObject>> GameObject::FindAll(std::string_view name) {
  return FindEvery([&](const GameObject& go) { return go.name() == name; });
}

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent) {
  return Runtime::Require().Instantiate(original, parent);
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Ref<GameObject> copy = Runtime::Require().Instantiate(original, parent);
  if (copy) {
    // Applied after the copy is made, so a callback that runs during the copying sees the
    // template's local placement, not these values.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
  }
  return copy;
}

}  // namespace engine
