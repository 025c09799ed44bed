#pragma once
// The root component of a screen's scene. It registers itself under its own type when it
// is created, so any code can find the screen by type; at most one root per type. A
// screen's scene is named after its root type without "Root" (see LoadSceneCommand).
//
//   class PopupRoot : public ModalSceneRoot { GAME_SCENE_ROOT(PopupRoot) ... };
//   GAME_TYPE_NAME(PopupRoot, "PopupRoot")
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "foundation/signals/signal.h"

// Inside a concrete root's class body: its registered name.
#define GAME_SCENE_ROOT(Type) \
 public:                      \
  std::string TypeFullName() const override { return engine::FullTypeName<Type>(); }

class SceneRoot : public engine::Component, public Injection::Injectable {
 public:
  static Signal<>& RegistryChangedSignal();

  // The registered root of exactly that type, or none; a type that is no scene root
  // throws "Type is not a scene root: " with its name.
  static engine::Ref<SceneRoot> GetInstance(std::type_index type);
  template <class T>
  static engine::Ref<SceneRoot> GetInstanceOfType() {
    if constexpr (!std::is_base_of_v<SceneRoot, T>)
      ThrowNotASceneRoot(engine::FullTypeName<T>());
    else
      return GetInstance(std::type_index(typeid(T)));
    return {};
  }
  template <class T>
    requires std::is_base_of_v<SceneRoot, T>
  static engine::Ref<T> GetInstance() {
    return GetInstance(std::type_index(typeid(T))).template As<T>();
  }
  template <class T>
    requires std::is_base_of_v<SceneRoot, T>
  static bool HasInstance() {
    return static_cast<bool>(GetInstance(std::type_index(typeid(T))));
  }
  // The registered root whose registered type name is that, or none: for screens of a
  // higher layer that a lower one only knows by name.
  static engine::Ref<SceneRoot> GetInstanceByName(const std::string& typeFullName);
  static std::vector<std::type_index> GetRegisteredTypes();
  static void ClearRegistry();

  void Register();
  void Unregister();
  // The canvas under the root that has no camera gets the persistent UI camera.
  void AssignUiCamera();
  // Called once by LoadSceneCommand after injection.
  virtual void OnPostConstruct() {}
  virtual std::string TypeFullName() const = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  [[noreturn]] static void ThrowNotASceneRoot(const std::string& name);
};
