#pragma once
// How the registry learns a type (its attributes and construction), and the creation
// protocol of the object model. Included by injector.h.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/attributes.h"
#include "puzzle_engine/kernel/board_type_info.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/kernel/scene_search.h"
#include "puzzle_engine/kernel/update_manager.h"

// Makes a board object as its construction in the object model does: a controller is
// queued for the update manager when it is an IUpdatable, then injected; a model is
// injected; then OnCreated runs. Any other class is just made.
template <class T, class... Args>
std::shared_ptr<T> Construct(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  BoardTypes::Register<T>();
  if constexpr (std::is_base_of_v<Controller, T>) {
    if constexpr (std::is_base_of_v<IUpdatable, T>) UpdateManager::AddUpdatable(object);
    Injector::Inject(object);
    static_cast<Controller&>(*object).OnCreated();
  } else if constexpr (std::is_base_of_v<Model, T>) {
    Injector::Inject(object);
    static_cast<Model&>(*object).OnCreated();
  }
  return object;
}

namespace board_types_detail {

template <class T>
CachedValue Create() {
  return MakeCachedValue(Construct<T>());
}

template <class... Ts>
std::vector<std::type_index> TypeIndexes(BoardTypeList<Ts...>) {
  return {std::type_index(typeid(Ts))...};
}

template <template <class...> class List, class... Ts>
void RegisterEach(List<Ts...>) {
  (BoardTypes::Register<Ts>(), ...);
}

}  // namespace board_types_detail

template <class T>
BoardTypeInfo BoardTypes::MakeInfo() {
  BoardTypeInfo info;
  info.type = typeid(T);
  info.fullName = &engine::FullTypeName<T>;
  info.isGlobal = Global<T>::value;
  if constexpr (std::is_base_of_v<engine::Component, T>) {
    // Behaviours are found in the scene, never made by the injector.
    info.isBehaviour = true;
    info.resolvedByScene = true;
    info.findInScene = &FindInScene<T>;
    info.existsActive = [] { return static_cast<bool>(engine::FindObjectOfType<T>()); };
  } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = &board_types_detail::Create<T>;
  }
  if constexpr (std::is_polymorphic_v<T>)
    info.fromInjectable = [](Injection::Injectable* p) -> void* { return dynamic_cast<T*>(p); };
  using As = typename RegisterAs<T>::type;
  if constexpr (!std::is_void_v<As>) {
    static_assert(std::is_base_of_v<As, T>, "a class is registered as one of its bases");
    info.registerAs = std::type_index(typeid(As));
    info.toRegisterAs = [](Injection::Injectable* p) -> void* { return static_cast<As*>(dynamic_cast<T*>(p)); };
  }
  return info;
}

template <class T>
const BoardTypeInfo& BoardTypes::Register() {
  static BoardTypeInfo& info = [] () -> BoardTypeInfo& {
    BoardTypeInfo& added = Add(MakeInfo<T>());
    using As = typename RegisterAs<T>::type;
    if constexpr (!std::is_void_v<As>) {
      Register<As>();
      // On a behaviour, the attribute also makes its type resolvable by the scene search.
      if constexpr (std::is_base_of_v<engine::Component, T>) {
        BoardTypeInfo* as = FindMutable(typeid(As));
        as->resolvedByScene = true;
        as->findInScene = &FindInScene<As>;
      }
    }
    added.requiresFeatures = board_types_detail::TypeIndexes(typename RequiresFeatures<T>::requirements{});
    return added;
  }();
  return info;
}

template <class T>
void BoardTypes::RegisterInjected() {
  Register<T>();
  if constexpr (requires { typename T::InjectedTypes; }) {
    board_types_detail::RegisterEach(typename T::InjectedTypes{});
    using Base = typename T::InjectedBase;
    if constexpr (!std::is_same_v<Base, T> && requires { typename Base::InjectedTypes; }) RegisterInjected<Base>();
  }
}

template <class T>
void BoardTypes::RegisterDispatcher() {
  Register<T>();
  AddDispatcherTest([](Injection::Injectable* p) { return dynamic_cast<T*>(p) != nullptr; });
}

template <class T>
void BoardTypes::RegisterEngine() {
  static_assert(std::is_base_of_v<engine::Component, T>, "the board clock is a component");
  Register<T>();
  SetEngineType(typeid(T));
}
