#pragma once
// The board injector's explicit registry of types, in place of walking every type of the
// program: how to make each type, which attributes it carries, whether the scene search
// resolves it, and how to cast an object to it.
//
// Types reached through the injector's typed operations (Get<T>, Set<T>, Bind<K, V> …)
// register themselves; a type that is only ever named by an injected field must be
// registered before it is first injected: BoardTypes::RegisterInjected<A>() registers A
// with the types its GAME_INJECT names (Register<A, B, C>() names them by hand). Every
// registered type needs a name (GAME_TYPE_NAME), as every injected field type does.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "puzzle_engine/kernel/board_instance.h"

struct BoardTypeInfo {
  std::type_index type = typeid(void);
  std::string (*fullName)() = nullptr;
  bool isGlobal = false;
  bool isBehaviour = false;
  // A behaviour type, or the `RegisterAs` type of one: found in the scene, never made.
  bool resolvedByScene = false;
  std::optional<std::type_index> registerAs;
  void* (*toRegisterAs)(Injection::Injectable*) = nullptr;
  std::vector<std::type_index> requiresFeatures;
  // The parameterless construction with the object model's registration; null when the
  // type has none (abstract, no default constructor, or a behaviour).
  CachedValue (*create)() = nullptr;
  // The first matching component in the scene (see scene_search.h); null for other types.
  CachedValue (*findInScene)(bool useInjectableTag) = nullptr;
  // For behaviour types: whether an active component of the type exists.
  bool (*existsActive)() = nullptr;
  // The object as this type, or null (only for polymorphic types).
  void* (*fromInjectable)(Injection::Injectable*) = nullptr;
};

class BoardTypes {
 public:
  // Defined in board_types.h (include puzzle_engine/kernel/injector.h).
  template <class T>
  static const BoardTypeInfo& Register();
  template <class T, class U, class... More>
  static void Register() {
    Register<T>();
    Register<U, More...>();
  }
  // Registers T and the types its injected fields hold (its GAME_INJECT list and its
  // bases' lists), so that its injection and its registration cannot drift. The field
  // types must be complete where this is called.
  template <class T>
  static void RegisterInjected();
  // Marks the dispatcher class: fields injected into one of these (or a subclass) are
  // recorded as the features it is wired to.
  template <class T>
  static void RegisterDispatcher();

  // Marks the board clock component, which CreateEngine looks for.
  template <class T>
  static void RegisterEngine();
  // Whether an active component of the registered clock type exists.
  static bool IsEngineActive();

  static const BoardTypeInfo* Find(std::type_index type);
  static std::vector<const BoardTypeInfo*> All();
  static bool IsDispatcher(Injection::Injectable* object);

 private:
  template <class T>
  static BoardTypeInfo MakeInfo();
  static BoardTypeInfo& Add(BoardTypeInfo info);
  static BoardTypeInfo* FindMutable(std::type_index type);
  static void AddDispatcherTest(bool (*test)(Injection::Injectable*));
  static void SetEngineType(std::type_index type);
};
