#pragma once
// The application's service container: one instance per type, keyed by exactly the
// type it was bound under (never a base class or interface of the instance), with a
// parent chain for lookups this injector cannot answer. Inject fills the fields an
// object declares with GAME_INJECT (see inject.h).
//
//   Injection::Context root;
//   root.Injector.Bind<IBackend>(backend);          // found as IBackend only
//   root.Injector.PostBindings();                    // fills every bound service
//   root.Injector.Inject(*screen);                   // and later objects as they come
//
// Main thread only.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "foundation/injection/injector_exception.h"

namespace Injection {

class Injector final : public FieldSource {
 public:
  // Binds itself under Injection::Injector, so such a field receives the injector
  // that performs the injection.
  explicit Injector(Injector* parentInjector = nullptr);
  Injector(const Injector&) = delete;
  Injector& operator=(const Injector&) = delete;

  // Sets the entry of T (the type argument, not the instance's class); a later Bind
  // of the same T replaces the instance and keeps the first binding's place.
  template <class T>
  void Bind(std::shared_ptr<T> instance) {
    Injectable* target = InjectableOf(instance.get());
    SetEntry(std::type_index(typeid(T)), std::shared_ptr<void>(instance, instance.get()), target);
  }
  // Binds an instance that someone else owns (a component on a scene object); the
  // caller keeps it alive for as long as the injector may hand it out.
  template <class T>
  void BindReference(T& instance) {
    Bind<T>(std::shared_ptr<T>(std::shared_ptr<void>(), &instance));
  }

  // The instance bound under exactly `type` here or, failing that, up the parent
  // chain; a null binding counts as found. Throws InjectorException on a miss.
  std::shared_ptr<void> Get(std::type_index type, NameFn fullTypeName);

  template <class T>
  std::shared_ptr<T> GetInstance() {
    return std::static_pointer_cast<T>(Get(std::type_index(typeid(T)), &engine::FullTypeName<T>));
  }

  // Fills the object's declared fields (own class first, then its bases) with Get of
  // each field's type. The first miss throws; fields filled before it stay filled.
  void Inject(Injectable& object);
  template <class T>
    requires(!std::is_base_of_v<Injectable, T>)
  void Inject(T& object) {
    if (Injectable* target = InjectableOf(&object)) Inject(*target);
  }

  // Injects every instance bound here (not the parent's), in first-binding order;
  // an instance bound under several types is injected once per binding.
  void PostBindings();

  Injector* ParentInjector() const { return parentInjector_; }
  bool HasOwnBinding(std::type_index type) const { return Find(type) != nullptr; }

  std::shared_ptr<void> Resolve(std::type_index type, NameFn fullTypeName) override {
    return Get(type, fullTypeName);
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> instance;
    Injectable* injectable;
  };

  template <class T>
  static Injectable* InjectableOf(T* instance) {
    if (!instance) return nullptr;
    if constexpr (std::is_base_of_v<Injectable, T>)
      return static_cast<Injectable*>(instance);
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<Injectable*>(instance);
    else
      return nullptr;
  }

  void SetEntry(std::type_index type, std::shared_ptr<void> instance, Injectable* injectable);
  const Entry* Find(std::type_index type) const;

  std::vector<Entry> objects_;  // in first-binding order; types are few
  Injector* parentInjector_;
};

}  // namespace Injection

GAME_TYPE_NAME(Injection::Injector, "Injection.Injector")
