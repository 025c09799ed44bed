#pragma once
// The type a typed bundle load asks for: its name (for messages) and the test whether a
// loaded asset is one. An asset travels as an engine::Value holding exactly that type,
// e.g. an engine::Ref<engine::GameObject> or a std::shared_ptr<engine::Sprite>.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/value.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/routine_value.h"

class AssetType {
 public:
  using Test = bool (*)(const engine::Value& asset);

  AssetType(std::string name, Test isInstance) : _name(std::move(name)), _isInstance(isInstance) {}

  // T is the asset's value type; its name is T's type name, or that of the object a
  // Ref or shared_ptr T points to.
  template <class T>
  static AssetType Of() {
    return AssetType(NameOf<T>(), [](const engine::Value& asset) { return RoutineValue::Is<T>(asset); });
  }

  const std::string& Name() const { return _name; }
  bool IsInstance(const engine::Value& asset) const { return !asset.IsNothing() && _isInstance(asset); }

 private:
  template <class T>
  struct Pointee {
    using Type = T;
  };
  template <class U>
  struct Pointee<engine::Ref<U>> {
    using Type = U;
  };
  template <class U>
  struct Pointee<std::shared_ptr<U>> {
    using Type = U;
  };

  template <class T>
  static std::string NameOf() {
    if constexpr (engine::HasTypeName<T>)
      return engine::FullTypeName<T>();
    else
      return engine::FullTypeName<typename Pointee<T>::Type>();
  }

  std::string _name;
  Test _isInstance;
};
