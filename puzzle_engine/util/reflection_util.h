#pragma once
// The named public class-wide constants a type declares, in declaration order, from an
// explicit table declared next to the type (at namespace scope, outside any namespace):
//
//   GAME_CONSTANTS(EntityType, GAME_CONSTANT(EntityType, Gem), GAME_CONSTANT(EntityType, Spawner))
//   GAME_CONSTANTS_WITH_BASE(SpecialType, EntityType, GAME_CONSTANT(SpecialType, Bomb))
//
// Read-only values that are not compile-time constants are simply not listed.
#include <any>
#include <string>
#include <vector>

#include "puzzle_engine/util/generator.h"
#include "puzzle_engine/util/sequence.h"

struct ConstantFieldInfo {
  std::string name;
  std::any value;
};

template <class T>
struct ConstantsOf {
  static std::vector<ConstantFieldInfo> List() { return {}; }
};

class ReflectionUtil {
 public:
  template <class T>
  static std::vector<ConstantFieldInfo> GetConstantsFieldInfos() {
    return ConstantsOf<T>::List();
  }
  template <class T>
  static std::vector<std::string> GetConstantsNames() {
    std::vector<std::string> names;
    for (const auto& info : ConstantsOf<T>::List()) names.push_back(info.name);
    return names;
  }
  // Lazy: the values are read when walked.
  template <class T>
  static Sequence<std::any> GetConstantsValues() {
    return Sequence<std::any>([] { return Values(ConstantsOf<T>::List()); });
  }

 private:
  static Generator<std::any> Values(std::vector<ConstantFieldInfo> infos) {
    for (auto& info : infos) co_yield info.value;
  }
};

#define GAME_CONSTANT(Type, Name) ::ConstantFieldInfo{#Name, std::any(Type::Name)}

#define GAME_CONSTANTS(Type, ...)                                                       \
  template <>                                                                           \
  struct ConstantsOf<Type> {                                                            \
    static std::vector<::ConstantFieldInfo> List() { return {__VA_ARGS__}; }           \
  };

// The type's own constants first, then those it inherits.
#define GAME_CONSTANTS_WITH_BASE(Type, Base, ...)                                       \
  template <>                                                                           \
  struct ConstantsOf<Type> {                                                            \
    static std::vector<::ConstantFieldInfo> List() {                                    \
      std::vector<::ConstantFieldInfo> out{__VA_ARGS__};                                \
      for (auto& inherited : ConstantsOf<Base>::List()) out.push_back(std::move(inherited)); \
      return out;                                                                       \
    }                                                                                   \
  };
