/*
 * Computes world placement on demand from local values by recursing up the parent links, so a
 * change to an ancestor shows at once. The world setters go the other way and store the wanted
 * value in local terms. A parent link and the parent's child list mirror each other and must
 * change together, as in Detach.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/runtime/exceptions.h"

namespace engine {

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation * Vector3::Scale(local, localScale) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the steps of TransformPoint in reverse order, outermost parent first.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Vector3::InverseScale(localRotation.Inverse() * (p - localPosition), localScale);
}

// A transform's own rotation and scale do not move its own origin, so only the parents' are
// applied.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotations, so under a rotated, unevenly scaled parent it is
  // only an approximation.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Runtime::Require().SetParent(*this, parent, worldPositionStays);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= children_.size()) throw IndexOutOfRangeException();
  return *children_[index];
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
}

void Transform::Detach() {
  if (!parent_) return;
  // Local values stay as they are, so the world placement can change when the parent's part drops
  // out.
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

}  // namespace engine
