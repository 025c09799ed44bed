#pragma once
// A behaviour attached to a scene object. The world calls its callbacks in this order:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first
// FixedUpdate/Update), then each frame FixedUpdate (per fixed step), Update and LateUpdate;
// OnDisable when it or its object stops being active, OnDestroy when it is destroyed.
// Every component is also a routine host (StartCoroutine and friends).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/routine_handle.h"

namespace engine {

class GameObject;
class ReferenceVisitor;
class Renderable;
class Transform;
class UiPart;

class Component : public Object {
 public:
  Component() = default;
  // Copies keep the settings (enabled and the derived class's fields), never the
  // attachment or running routines.
  Component(const Component& other);
  ~Component() override;

  // The object it is attached to; MissingReferenceException when it has none.
  GameObject& gameObject() const;
  Ref<GameObject> gameObjectRef() const;
  Transform& transform() const;
  bool attached() const { return gameObject_ != nullptr; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled on an object that is active in the hierarchy (and woken).
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

  // Routine host. StartCoroutine runs the first step inside the call and returns the
  // routine's handle. A routine resumes after nothing or a plain value at the next frame,
  // after a wait once it is over, after a handle once that routine is done; a nested
  // routine is run to its end before its parent goes on. A step that throws is logged and
  // ends the routine. Disabling the component does not stop its routines; destroying it or
  // deactivating its object does.
  std::shared_ptr<RoutineHandle> StartCoroutine(std::shared_ptr<Routine> routine);
  std::shared_ptr<RoutineHandle> StartCoroutine(Coroutine&& routine) {
    return StartCoroutine(std::move(routine).Share());
  }
  void StopCoroutine(const std::shared_ptr<RoutineHandle>& handle);
  void StopAllCoroutines();

  // A copy for Instantiate; components that templates hold override it (see Copyable).
  virtual std::shared_ptr<Component> Clone() const { return nullptr; }
  // Lists the references to world objects this component holds (see ReferenceVisitor), so
  // that Instantiate points those inside the copied tree at the copies.
  virtual void VisitReferences(ReferenceVisitor& /*visit*/) {}
  // The drawing and UI sides of a component. The renderer, the UI walk and layout ask every
  // component each frame, and a cast costs far more than these calls.
  virtual Renderable* renderable() { return nullptr; }
  virtual UiPart* uiPart() { return nullptr; }
  const UiPart* uiPart() const { return const_cast<Component*>(this)->uiPart(); }
  // One address per Copyable type (null otherwise): GetComponent of a final type compares
  // it instead of casting.
  virtual const void* exactTypeKey() const { return nullptr; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Asked right after this component's Update (LateUpdate): true when that call changed
  // nothing that layout or drawing reads (a button with no fade running), so the frame can
  // still count as idle (a change it noted through UiWorld::NoteChanged is counted there,
  // so it may still answer yes). Components that do not know say no; a class that overrides Update
  // over a base that answers here answers for its own Update too.
  virtual bool updateWasIdle() const { return false; }
  virtual bool lateUpdateWasIdle() const { return false; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Which per-frame callbacks the frame loop calls (see UsedCallbacksOf).
  enum : unsigned { kUsesUpdate = 1, kUsesLateUpdate = 2, kUsesFixedUpdate = 4, kUsesAll = 7 };
  unsigned usedCallbacks() const { return usedCallbacks_; }

 private:
  friend class Runtime;
  friend class GameObject;

  unsigned usedCallbacks_ = kUsesAll;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  std::size_t slot_ = 0;  // index in the world's component list
  static constexpr std::size_t kNotQueued = static_cast<std::size_t>(-1);
  std::size_t startEntry_ = kNotQueued;  // index in the world's start queue, while queued
};

// The per-frame callbacks a component type overrides, so that the frame loop skips the
// empty ones. A callback it cannot see (say, a private override) counts as used.
template <class T>
constexpr unsigned UsedCallbacksOf() {
  unsigned used = 0;
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) used |= Component::kUsesUpdate;
  } else {
    used |= Component::kUsesUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) used |= Component::kUsesLateUpdate;
  } else {
    used |= Component::kUsesLateUpdate;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      used |= Component::kUsesFixedUpdate;
  } else {
    used |= Component::kUsesFixedUpdate;
  }
  return used;
}

// A behaviour component by its other name.
using Behaviour = Component;

template <class T>
inline constexpr char kComponentTypeKey = 0;

// Gives a component type the copy Instantiate needs: class Spin : public Copyable<Spin> {}.
template <class Self, class Base = Component>
class Copyable : public Base {
 public:
  using CopyableSelf = Self;
  using Base::Base;
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
  const void* exactTypeKey() const override { return &kComponentTypeKey<Self>; }
};

// A final Copyable type is found by its key: a component of that type is exactly that type.
template <class T>
concept FoundByTypeKey = std::is_final_v<T> && requires {
  requires std::is_same_v<typename T::CopyableSelf, T>;
};

template <class T>
T* ComponentAs(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (FoundByTypeKey<Plain>)
    return c->exactTypeKey() == &kComponentTypeKey<Plain> ? static_cast<Plain*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject().template GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject().template GetComponentsInChildren<T>(includeInactive);
}

// Copies the object of a template component and answers the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T& original, Transform* parent = nullptr) {
  const GameObject& source = original.gameObject();
  std::size_t index = 0;
  while (index < source.components().size() && source.components()[index].get() != &original) ++index;
  Ref<GameObject> copy = Instantiate(source, parent);
  if (!copy || index >= copy->components().size()) return {};
  return Ref<Component>(copy->components()[index]).template As<T>();
}

}  // namespace engine
