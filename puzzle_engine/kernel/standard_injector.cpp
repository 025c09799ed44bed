/*
 * Caches instances by type and fills the marked fields of injected objects from that cache. Get
 * follows at most one binding, Lookup returns the cached value or finds or makes one and stores it
 * through Set, and Convert points the result at the requested type. Making a controller or model
 * calls back into Inject, which may call Get again for its fields, so these calls nest. The keys
 * of one object share a BoardInstance, whose disposed flag lets the release methods dispose it
 * once.
 */
#include "puzzle_engine/kernel/standard_injector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/kernel/injector_exceptions.h"
#include "puzzle_engine/kernel/update_manager.h"

bool StandardInjector::useInjectableTag = true;

namespace {

// The C++ name of a type that has no registered name.
std::string DemangledName(std::type_index type) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer, so the pointer releases it with std::free.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string NameOf(std::type_index type) {
  if (const auto* info = BoardTypes::Find(type)) return info->fullName();
  return DemangledName(type);
}

}  // namespace

// Fills the fields of one object from the injector, noting a dispatcher's field types.
class StandardInjector::FieldResolver final : public Injection::FieldSource {
 public:
  FieldResolver(StandardInjector& injector, bool isDispatcher) : injector_(injector), isDispatcher_(isDispatcher) {}
  std::shared_ptr<void> Resolve(std::type_index type, NameFn name) override {
    // Noted before the lookup, so a field counts as wired even when it resolves to null.
    if (isDispatcher_) injector_.eventsInjections.Add(type);
    // Lookup would refuse an unknown type too, but only here is the field's own name for the type
    // at hand for the message.
    if (!injector_.Has(type) && !injector_.bindings.Contains(type) && !BoardTypes::Find(type))
      throw engine::InvalidOperationException("The board injector does not know the type " + name() +
                                              "; register it with BoardTypes::Register before injecting it.");
    return injector_.Get(type);
  }

 private:
  StandardInjector& injector_;
  bool isDispatcher_;
};

StandardInjector::StandardInjector() : injectType(typeid(Injection::Injectable)) {}

StandardInjector::~StandardInjector() = default;

// With no cast stored, Convert has to go through the object's injectable base.
void StandardInjector::Bind(std::type_index key, std::type_index value) { bindings.Set(key, Binding{value, nullptr}); }

void StandardInjector::FillFieldsList(Injection::Injectable& object, std::vector<InjectField>& fields) {
  struct Lister final : Injection::FieldSource {
    StandardInjector& injector;
    std::vector<InjectField>& fields;
    Lister(StandardInjector& i, std::vector<InjectField>& f) : injector(i), fields(f) {}
    std::shared_ptr<void> Resolve(std::type_index type, NameFn name) override {
      fields.push_back(InjectField{type, name});
      // Reads the cache directly rather than through Get, so that listing the fields never makes
      // an object.
      const CachedValue* cached = injector.objects.Find(type);
      return cached ? cached->value : nullptr;
    }
  } lister(*this, fields);
  Injection::FieldFiller filler(lister);
  object.InjectFields(filler);
}

void StandardInjector::Inject(const std::shared_ptr<Injection::Injectable>& object) { InjectWithFields(object); }

void StandardInjector::InjectWithFields(const std::shared_ptr<Injection::Injectable>& object) {
  if (!object) throw engine::ArgumentNullException("obj");
  CachedValue self = MakeCachedValueOfRuntimeType(object);
  std::type_index runtimeType = typeid(*object);
  // One record for the object, whatever keys it already stands under.
  for (const auto& [type, cached] : objects)
    if (cached.instance->identity == self.instance->identity) {
      self.instance = cached.instance;
      break;
    }
  const BoardTypeInfo* info = BoardTypes::Find(runtimeType);
  // An unregistered type's interface (its RegisterAs) is unknown here: cached only under
  // its own type, a later request for the interface would build a second instance.
  if (!info)
    throw engine::InvalidOperationException("The board injector does not know the type " + DemangledName(runtimeType) +
                                            "; register it with BoardTypes::Register before injecting it.");
  // The pointer is converted to the base because the typed Get casts the stored void pointer
  // straight back to the key type; under multiple inheritance the base may lie at another address
  // than the complete object.
  if (info->registerAs && info->toRegisterAs)
    objects.Set(*info->registerAs,
                CachedValue{std::shared_ptr<void>(self.instance->owner, info->toRegisterAs(object.get())), self.instance});
  objects.Set(runtimeType, self);

  // Both keys must be set by now. If A has a field of type B and B one of type A, making B asks
  // for A and finds it cached; filled earlier, the two would keep making each other.
  FieldResolver resolver(*this, BoardTypes::IsDispatcher(object.get()));
  Injection::FieldFiller filler(resolver);
  object->InjectFields(filler);
}

std::shared_ptr<void> StandardInjector::Get(std::type_index requested) {
  std::type_index type = requested;
  void* (*cast)(void*) = nullptr;
  // The bound type is not looked up in the bindings again: with X bound to Y and Y bound to Z, a
  // request for X is served from Y.
  if (const Binding* binding = bindings.Find(requested)) {
    type = binding->type;
    cast = binding->cast;
  }
  CachedValue found = Lookup(type);
  // Covers a cached null as well as a failed scene search. The latter has no instance record,
  // which Convert would dereference.
  if (!found) return nullptr;
  return Convert(found, type, requested, cast);
}

CachedValue StandardInjector::Lookup(std::type_index type) {
  // A cached null is returned too, so the type is not searched for or made again.
  if (const CachedValue* cached = objects.Find(type)) return *cached;
  const BoardTypeInfo* info = BoardTypes::Find(type);
  if (!info)
    throw engine::InvalidOperationException("The board injector does not know the type " + DemangledName(type) +
                                            "; register it with BoardTypes::Register before injecting it.");
  if (info->isBehaviour || info->resolvedByScene) {
    CachedValue found = info->findInScene ? info->findInScene(useInjectableTag) : CachedValue{};
    // A miss is not cached, so the next request searches the scene again.
    if (!found) return {};
    return Set(type, std::move(found));
  }
  if (!info->create)
    throw MissingMethodException("No parameterless constructor defined for type '" + info->fullName() + "'.");
  CachedValue made = info->create();
  // A controller or model has already cached itself under this type while being made; Set then
  // stores the same object again and adopts its existing record. For other classes this is the
  // first store.
  return Set(type, std::move(made));
}

std::shared_ptr<void> StandardInjector::Convert(const CachedValue& found, std::type_index foundAs,
                                                std::type_index requested, void* (*cast)(void*)) const {
  if (foundAs == requested) return found.value;
  // The new pointer shares ownership with the found value. This path also serves classes that are
  // not injectables.
  if (cast) return std::shared_ptr<void>(found.value, cast(found.value.get()));
  const BoardTypeInfo* target = BoardTypes::Find(requested);
  void* converted = nullptr;
  if (target && target->fromInjectable && found.instance->injectable)
    converted = target->fromInjectable(found.instance->injectable);
  if (!converted)
    throw engine::InvalidCastException("Unable to cast object of type '" + NameOf(foundAs) + "' to type '" +
                                       NameOf(requested) + "'.");
  return std::shared_ptr<void>(found.instance->owner, converted);
}

CachedValue StandardInjector::Set(std::type_index type, CachedValue value) {
  if (const BoardTypeInfo* info = BoardTypes::Find(type); info && info->isGlobal) globalTypes.Add(type);
  if (!value.instance) value.instance = std::make_shared<BoardInstance>();
  // A null object has no identity and keeps its own record; otherwise unrelated nulls would be
  // joined into one.
  if (value.instance->identity) {
    for (const auto& [key, cached] : objects)
      if (cached.instance != value.instance && cached.instance->identity == value.instance->identity) {
        // Two records for one object would mean two disposed flags, and so two Dispose calls.
        value.instance = cached.instance;
        break;
      }
  }
  return objects.Set(type, std::move(value));
}

void StandardInjector::RemoveObject(BoardInstance& instance) {
  // Taken out of the update manager first, so that it is no longer registered when Dispose runs.
  if (instance.updatable) UpdateManager::RemoveUpdatableImmediately(instance.updatable);
  // Released once per key; the object itself is disposed only the first time.
  if (instance.disposable && !instance.disposed) {
    // Set before the call, so that a Dispose that comes back to release the same object does not
    // run twice.
    instance.disposed = true;
    instance.disposable->Dispose();
  }
}

void StandardInjector::Release(std::type_index type) {
  const CachedValue* cached = objects.Find(type);
  if (!cached) return;  // a dispose already took it out
  // Held until the entry is gone: the object's destruction may come back into the
  // injector, which must not find its map in the middle of an erase.
  const CachedValue held = *cached;
  // The entry stays in place during Dispose, so a request for this type made from there gets the
  // same instance and not a new one.
  RemoveObject(*held.instance);
  objects.Remove(type);
}

void StandardInjector::Remove(std::type_index type) {
  const CachedValue* cached = objects.Find(type);
  if (!cached) throw engine::KeyNotFoundException("The given key '" + NameOf(type) + "' was not present in the dictionary.");
  const CachedValue held = *cached;  // destroyed after the map is consistent again
  RemoveObject(*held.instance);
  objects.Remove(type);
  // The global mark goes too; Set adds it again when a global type is next stored.
  globalTypes.Remove(type);
}

void StandardInjector::ClearLocals() {
  for (const auto& type : objects.Keys())
    if (!globalTypes.Contains(type)) Release(type);
}

void StandardInjector::ClearAll() {
  // Only cached instances go: bindings, global marks and wired features remain for the next round.
  for (const auto& type : objects.Keys()) Release(type);
}

std::vector<MissingFeature> StandardInjector::AssertFeaturesRequirements() const {
  std::vector<MissingFeature> missing;
  for (const auto& [type, cached] : objects)
    if (const BoardTypeInfo* info = BoardTypes::Find(type))
      for (const auto& feature : info->requiresFeatures)
        if (!Has(feature)) missing.push_back(MissingFeature{type, feature});
  return missing;
}

std::vector<std::type_index> StandardInjector::registerAsLoombehaviours() const {
  std::vector<std::type_index> out;
  for (const auto* info : BoardTypes::All())
    if (info->resolvedByScene && !info->isBehaviour) out.push_back(info->type);
  return out;
}
