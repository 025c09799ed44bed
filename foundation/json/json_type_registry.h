#pragma once
// The closed registry of model classes that "$type" discriminators may name. Each
// entry can make its class and describe it (its field descriptor); a name that is not
// registered fails that record with a JsonSerializationException and never makes
// anything. A registry is filled once and then shared read-only.
//
//   auto registry = std::make_shared<JsonTypeRegistry>();
//   registry->Register<BuyBoostCall, BackendCall>("Game.Calls.BuyBoostCall, Assembly-CSharp");
//   registry->Register<std::vector<std::shared_ptr<BackendCall>>>("System.Collections.Generic.List`1[[...]]");
//   settings.TypeNameHandling = TypeNameHandling::Auto;
//   settings.TypeRegistry = registry;
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "foundation/json/json_type_info.h"

class JsonTypeRegistry {
 public:
  struct Entry {
    std::string name;
    const JsonTypeInfo& (*type)() = nullptr;
    struct Base {
      std::type_index type;
      void* (*up)(void*);
      const void* (*down)(const void*);
    };
    std::vector<Base> bases;

    // The object as a pointer to base (itself included); none when base is not its base.
    void* UpcastTo(std::type_index base, void* object) const;
    // A pointer to base that points at an object of this type, as a pointer to it.
    const void* DowncastFrom(std::type_index base, const void* object) const;
  };

  // Registers T under name; Bases are the classes pointers to it may be read into.
  // A name or a type registered twice is an ArgumentException.
  template <class T, class... Bases>
  JsonTypeRegistry& Register(std::string name);

  const Entry* FindByName(std::string_view name) const;
  const Entry* FindByType(std::type_index type) const;

 private:
  void Add(Entry entry);
  std::vector<Entry> entries_;
};

template <class T, class... Bases>
JsonTypeRegistry& JsonTypeRegistry::Register(std::string name) {
  static_assert((std::is_base_of_v<Bases, T> && ...), "every base must be a base of the registered type");
  static_assert(((!std::is_polymorphic_v<Bases> || std::has_virtual_destructor_v<Bases>)&&...),
                "objects read into pointers to a base are deleted through it: give it a virtual destructor");
  Entry entry{std::move(name), &JsonTypeOf<T>, {}};
  (entry.bases.push_back(Entry::Base{std::type_index(typeid(Bases)),
                                     [](void* p) -> void* { return static_cast<Bases*>(static_cast<T*>(p)); },
                                     [](const void* p) -> const void* {
                                       if constexpr (std::is_polymorphic_v<Bases>)
                                         return dynamic_cast<const T*>(static_cast<const Bases*>(p));
                                       else
                                         return static_cast<const T*>(static_cast<const Bases*>(p));
                                     }}),
   ...);
  Add(std::move(entry));
  return *this;
}
