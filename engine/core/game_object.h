#pragma once
// A scene object: name, tag, active state, a transform, and its components. The world owns
// it; everything else holds it through Ref and sees it as gone once destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
template <class T>
constexpr unsigned UsedCallbacksOf();

class GameObject final : public Object {
  struct Key {
    explicit Key() = default;
  };

 public:
  GameObject(Key, std::string name);
  ~GameObject() override;

  // A new active object at the root of the scene being built, else of the active scene.
  static Ref<GameObject> Create(std::string name = "GameObject");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The two parts written into the name's own buffer: no allocation once it is large enough
  // (recycled table cells are renamed on every reuse).
  void AssignName(std::string_view first, std::string_view second = {}) {
    name_.assign(first);
    name_.append(second);
  }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The object's layer, 0..31: cameras draw the objects whose layer their culling mask
  // holds. ArgumentOutOfRangeException outside that range.
  static constexpr int kDefaultLayer = 0;
  static constexpr int kUiLayer = 5;
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  Scene scene() const { return Scene(sceneHandle_); }

  // Components, in the order they were added.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    SetUsedCallbacks(*component, UsedCallbacksOf<T>());
    Ref<T> ref(component);
    AttachComponent(std::move(component));
    return ref;
  }
  Ref<Component> AddComponent(std::shared_ptr<Component> component);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return Ref<T>(std::shared_ptr<T>(c, t));
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.emplace_back(std::shared_ptr<T>(c, t));
    return out;
  }
  // This object first, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    Ref<T> found;
    Walk(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    Walk(includeInactive, [&](const GameObject& go) {
      for (auto& r : go.GetComponents<T>()) out.push_back(std::move(r));
      return true;
    });
    return out;
  }
  // This object, then its ancestors.
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent())
      if (auto found = go->GetComponent<T>()) return found;
    return {};
  }

  // Active objects only, in creation order.
  static Ref<GameObject> Find(std::string_view name);
  static std::vector<Ref<GameObject>> FindAll(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Runtime;
  void AttachComponent(std::shared_ptr<Component> component);
  static void SetUsedCallbacks(Component& component, unsigned used);
  // Visits this object and its descendants depth-first while visit answers true.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : transform_.children())
      if (!child->gameObject().Walk(includeInactive, visit)) return false;
    return true;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  int sceneHandle_ = 0;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Copies a template object with its children and components. The copy keeps the
// template's name, tag, active flags and local placement, under parent when one is given;
// it is woken (Awake, OnEnable) once the whole copy exists. References that components
// declare (VisitReferences) to objects, transforms or components inside the template are
// pointed at their copies before anything is woken; references to outside objects stay.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/component.h"
