#pragma once
// The board's injector: one cached instance per type, made on first request (a
// controller or model registers and injects itself as it is made), with one-step
// bindings from interfaces to classes, a scene search for behaviour types, and release
// of the cached instances when a scene or round ends.
//
// Use it through the `Injector` facade (puzzle_engine/kernel/injector.h).
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "puzzle_engine/kernel/board_instance.h"
#include "puzzle_engine/kernel/board_type_info.h"
#include "puzzle_engine/util/ordered_map.h"
#include "puzzle_engine/util/sequence.h"

// A field that `Inject` fills: its declared type.
struct InjectField {
  std::type_index type;
  Injection::FieldSource::NameFn fullTypeName;
};

// A feature that a cached type requires and that is not cached.
struct MissingFeature {
  std::type_index requiredBy;
  std::type_index feature;
};

class StandardInjector : public std::enable_shared_from_this<StandardInjector> {
 public:
  struct Binding {
    std::type_index type;
    // From a pointer to `type` to a pointer to the key type; null for a binding made
    // from run-time types, which casts through the object's injectable base.
    void* (*cast)(void*) = nullptr;
  };

  StandardInjector();
  virtual ~StandardInjector();
  StandardInjector(const StandardInjector&) = delete;
  StandardInjector& operator=(const StandardInjector&) = delete;

  // Requests for key are served as requests for value (one step), replacing an earlier
  // binding of key.
  void Bind(std::type_index key, std::type_index value);
  template <class TKey, class TValue>
  void Bind() {
    static_assert(std::is_base_of_v<TKey, TValue>, "a binding serves the key with a subclass of it");
    BoardTypes::Register<TKey>();
    BoardTypes::Register<TValue>();
    bindings.Set(typeid(TKey), Binding{typeid(TValue), [](void* p) -> void* {
                                         return static_cast<TKey*>(static_cast<TValue*>(p));
                                       }});
  }

  // The declared types of the object's marked fields, most derived class first. Listing
  // them runs the object's field declarations, which set each field to the instance
  // already cached for its type (or null): meant for objects not yet injected.
  void FillFieldsList(Injection::Injectable& object, std::vector<InjectField>& fields);

  // Caches the object under its `RegisterAs` type and its run-time type, then fills its
  // marked fields (so a cycle resolves to this very instance).
  virtual void Inject(const std::shared_ptr<Injection::Injectable>& object);
  void InjectWithFields(const std::shared_ptr<Injection::Injectable>& object);

  // The instance for the type, pointing at exactly that type; null when a behaviour type
  // is not found in the scene. InvalidCastException when the bound instance is not one.
  std::shared_ptr<void> Get(std::type_index type);
  template <class T>
  std::shared_ptr<T> Get() {
    BoardTypes::Register<T>();
    return std::static_pointer_cast<T>(Get(typeid(T)));
  }

  CachedValue Set(std::type_index type, CachedValue value);
  template <class T>
  std::shared_ptr<T> Set(std::shared_ptr<T> value) {
    BoardTypes::Register<T>();
    Set(typeid(T), MakeCachedValue(value));
    return value;
  }

  bool Has(std::type_index type) const { return objects.Contains(type); }
  template <class T>
  bool IsFeatureInEventsClass() const {
    return eventsInjections.Contains(typeid(T));
  }

  // Every cached value that is a T, in the cache's order, read when walked; an instance
  // cached under two keys comes twice. Values that are not injectables are recognised
  // only under their own key.
  template <class T>
  Sequence<std::shared_ptr<T>> GetAll() {
    std::weak_ptr<StandardInjector> weak = weak_from_this();
    StandardInjector* self = weak.expired() ? this : nullptr;
    return Sequence<std::shared_ptr<T>>([weak, self] { return WalkAll<T>(weak, self); });
  }

  // KeyNotFoundException when nothing is cached under the type.
  void Remove(std::type_index type);
  // Out of the update manager at once, then disposed (once per object).
  void RemoveObject(BoardInstance& instance);
  void ClearLocals();
  void ClearAll();
  // Walks the cached types' required features; changes and reports nothing. Answers the
  // requirements that are not cached, for whoever wants to look.
  std::vector<MissingFeature> AssertFeaturesRequirements() const;

  // Whether the scene search looks only at objects tagged "Injectable" (class-wide).
  static bool useInjectableTag;

  // Inspection.
  const OrderedMap<std::type_index, CachedValue>& cachedObjects() const { return objects; }
  const OrderedSet<std::type_index>& globals() const { return globalTypes; }
  const OrderedSet<std::type_index>& wiredFeatures() const { return eventsInjections; }
  // The types the scene search resolves although they are not behaviour types.
  std::vector<std::type_index> registerAsLoombehaviours() const;

 protected:
  CachedValue Lookup(std::type_index type);
  std::shared_ptr<void> Convert(const CachedValue& found, std::type_index foundAs, std::type_index requested,
                                void* (*cast)(void*)) const;
  void Release(std::type_index type);

  std::type_index injectType;
  OrderedMap<std::type_index, CachedValue> objects;
  OrderedMap<std::type_index, engine::Ref<engine::GameObject>> blueprints;  // kept as declared; unused
  OrderedSet<std::type_index> globalTypes;
  OrderedMap<std::type_index, Binding> bindings;
  OrderedSet<std::type_index> eventsInjections;

 private:
  class FieldResolver;

  template <class T>
  static Generator<std::shared_ptr<T>> WalkAll(std::weak_ptr<StandardInjector> weak, StandardInjector* self) {
    auto owner = weak.lock();
    StandardInjector* injector = owner ? owner.get() : self;
    if (!injector) co_return;
    auto snapshot = injector->objects.entries();
    for (const auto& [type, cached] : snapshot) {
      if (!cached) continue;  // a null is no T
      if (type == std::type_index(typeid(T))) {
        co_yield std::static_pointer_cast<T>(cached.value);
      } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto* injectable = cached.instance->injectable)
          if (auto* t = dynamic_cast<T*>(injectable)) co_yield std::shared_ptr<T>(cached.instance->owner, t);
      }
    }
  }
};
