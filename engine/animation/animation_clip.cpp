/*
 * Stores a clip's curves and events and applies the curves to a game object tree. SampleAnimation
 * looks up the target of each binding by path, evaluates the curve and blends the value into the
 * current one by weight. Built-in properties go through ApplyBuiltIn, custom ones through their
 * own get and set functions. Events are kept sorted by time here but fired by the player of the
 * clip.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
// Full weight returns the target itself, free of float error; a weight of 0.25 from 10 to 20 gives
// 12.5.
float Blend(float from, float to, float weight) { return weight >= 1.f ? to : from + (to - from) * weight; }

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void ApplyBuiltIn(const AnimationClip& clip, const AnimationBinding& b, GameObject& go, float value, float weight) {
  Transform& tr = go.transform();
  switch (b.property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
      // Relies on X, Y and Z being consecutive in the enum; the rotation and scale cases do the
      // same.
      const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::PositionX);
      float& c = Axis(tr.localPosition, axis);
      c = Blend(c, value, weight);
      return;
    }
    case AnimatedProperty::RotationX:
    case AnimatedProperty::RotationY:
    case AnimatedProperty::RotationZ: {
      const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::RotationX);
      // A rotation has no single axis to write, so the angles are read out, one is replaced and
      // the quaternion is rebuilt.
      Vector3 euler = tr.localRotation.eulerAngles();
      float& c = Axis(euler, axis);
      c = Blend(c, value, weight);
      tr.localRotation = Quaternion::Euler(euler);
      return;
    }
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ: {
      const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ScaleX);
      float& c = Axis(tr.localScale, axis);
      c = Blend(c, value, weight);
      return;
    }
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::Alpha: {
      auto renderer = go.GetComponent<SpriteRenderer>();
      if (!renderer) return;
      Color& color = renderer->color;
      float* channel = b.property == AnimatedProperty::ColorR   ? &color.r
                       : b.property == AnimatedProperty::ColorG ? &color.g
                       : b.property == AnimatedProperty::ColorB ? &color.b
                                                                : &color.a;
      *channel = Blend(*channel, value, weight);
      return;
    }
    case AnimatedProperty::Active:
      // On and off can't be blended: below half weight the state is left alone, and from there the
      // value switches at 0.5.
      if (weight >= 0.5f) go.SetActive(value >= 0.5f);
      return;
    case AnimatedProperty::Sprite: {
      if (weight < 0.5f || clip.sprites.empty()) return;
      auto renderer = go.GetComponent<SpriteRenderer>();
      if (!renderer) return;
      // The curve value is rounded and kept inside the list: with 3 sprites, 2.6 rounds to 3 and
      // is held at index 2.
      const long index = std::clamp<long>(std::lround(value), 0, static_cast<long>(clip.sprites.size()) - 1);
      renderer->sprite = clip.sprites[static_cast<std::size_t>(index)];
      return;
    }
    case AnimatedProperty::Custom:
      // SampleAnimation handles custom bindings itself before it would get here.
      return;
  }
}
}  // namespace

// Walks down one name per level: "a/b" looks for a child "a" of the root, then a child "b" of
// that. Among children of the same name the first wins, an empty path means the root, and a
// missing step gives null.
GameObject* FindAnimationPath(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* at = &root.transform();
  std::size_t begin = 0;
  while (at && begin <= path.size()) {
    const std::size_t slash = path.find('/', begin);
    const std::string_view name(path.data() + begin, (slash == std::string::npos ? path.size() : slash) - begin);
    Transform* next = nullptr;
    for (Transform* child : at->children())
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  return at ? &at->gameObject() : nullptr;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  for (auto& b : bindings_)
    if (b.path == path && b.property == property && property != AnimatedProperty::Custom) {
      b.curve = std::move(curve);
      return;
    }
  bindings_.push_back(AnimationBinding{std::move(path), property, std::move(curve), {}, {}});
}

void AnimationClip::SetCustomCurve(std::string path, AnimationCurve curve, std::function<float(GameObject&)> get,
                                   std::function<void(GameObject&, float)> set) {
  bindings_.push_back(AnimationBinding{std::move(path), AnimatedProperty::Custom, std::move(curve), std::move(get),
                                       std::move(set)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Inserts after events of the same time, so they fire in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
}

float AnimationClip::length() const {
  // A length set to 0 or more wins; a negative one means it is worked out from the content.
  if (length_ >= 0.f) return length_;
  float end = 0.f;
  // Curves lasting 1 and 2 seconds with an event at 2.5 give a length of 2.5.
  for (const auto& b : bindings_) end = std::max(end, b.curve.duration());
  for (const auto& e : events_) end = std::max(end, e.time);
  return end;
}

void AnimationClip::SampleAnimation(GameObject& root, float time, float weight) const {
  // Written as a negation so that NaN is turned away along with zero and negative weights.
  if (!(weight > 0.f)) return;
  weight = std::min(weight, 1.f);
  time = std::clamp(time, 0.f, length());
  for (const auto& b : bindings_) {
    GameObject* go = FindAnimationPath(root, b.path);
    // A path that isn't found skips this binding, and the others still apply. Looking it up on
    // each sample follows changes in the tree.
    if (!go) continue;
    const float value = b.curve.Evaluate(time);
    if (b.property == AnimatedProperty::Custom) {
      if (!b.set) continue;
      // Without a getter the blend starts from 0, so value 10 at weight 0.5 sets 5.
      const float current = b.get ? b.get(*go) : 0.f;
      b.set(*go, Blend(current, value, weight));
    } else {
      ApplyBuiltIn(*this, b, *go, value, weight);
    }
  }
}

}  // namespace engine
