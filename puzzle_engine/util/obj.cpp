/*
 * Copies blueprints under a parent and passes objects to the engine for destruction. The overloads
 * taking a reference do nothing when it is empty.
 */
#include "puzzle_engine/util/obj.h"

#include <vector>

engine::Ref<engine::GameObject> Obj::CreateSceneNode(const engine::GameObject& blueprint, engine::Transform* parent) {
  return engine::Instantiate(blueprint, parent);
}

engine::Ref<engine::GameObject> Obj::CreateSceneNode(const engine::GameObject& blueprint, engine::Transform* parent,
                                                     engine::Vector3 localPosition, engine::Quaternion localRotation) {
  auto copy = CreateSceneNode(blueprint, parent);
  // The pose is relative to parent, so it is set once the copy hangs there, replacing the
  // placement kept from the blueprint.
  if (copy) copy->transform().SetLocalPositionAndRotation(localPosition, localRotation);
  return copy;
}

void Obj::Destroy(const engine::Ref<engine::GameObject>& node) {
  if (auto* go = node.Get()) engine::Object::Destroy(go);
}

void Obj::Destroy(const engine::Ref<engine::Component>& component) {
  // The reference is tested before attached() is called through it.
  if (!component || !component->attached()) return;
  auto node = component->gameObjectRef();
  if (node) engine::Object::Destroy(node.Get());
}

void Obj::DestroyChildren(engine::GameObject& node) {
  // Every child present when the walk starts.
  std::vector<engine::Transform*> children = node.transform().children();
  // Only direct children are passed on; looping over the copied list keeps the walk independent of
  // the transform's own.
  for (engine::Transform* child : children) engine::Object::Destroy(&child->gameObject());
}

void Obj::DestroyChildren(const engine::Ref<engine::Component>& component) {
  if (!component || !component->attached()) return;
  DestroyChildren(component->gameObject());
}

void Obj::DeleteChildren(engine::GameObject& node) { DestroyChildren(node); }
