/*
 * Stores bindings in a short list searched by exact type, and answers lookups from it or from the
 * parent chain. Inject hands an object a filler that leads each field back to Get, and
 * PostBindings does this for the bound services once they are all in place.
 */
#include "foundation/injection/injector.h"

namespace Injection {

Injector::Injector(Injector* parentInjector) : parentInjector_(parentInjector) {
  // The binding owns nothing, so the injector does not hold a reference to itself.
  BindReference<Injector>(*this);
}

void Injector::SetEntry(std::type_index type, std::shared_ptr<void> instance, Injectable* injectable) {
  for (auto& entry : objects_) {
    if (entry.type == type) {
      // Overwritten in place, which keeps the order PostBindings follows.
      entry.instance = std::move(instance);
      entry.injectable = injectable;
      return;
    }
  }
  objects_.push_back(Entry{type, std::move(instance), injectable});
}

const Injector::Entry* Injector::Find(std::type_index type) const {
  for (const auto& entry : objects_)
    if (entry.type == type) return &entry;
  return nullptr;
}

std::shared_ptr<void> Injector::Get(std::type_index type, NameFn fullTypeName) {
  for (Injector* injector = this; injector; injector = injector->parentInjector_)
    if (const Entry* entry = injector->Find(type)) return entry->instance;
  throw InjectorException("Could not get " + fullTypeName() + " from injector");
}

void Injector::Inject(Injectable& object) {
  FieldFiller filler(*this);
  object.InjectFields(filler);
}

void Injector::PostBindings() {
  // A snapshot: an injected service may bind further types, which are not visited.
  std::vector<Entry> bound = objects_;
  // The snapshot shares ownership, so a service rebound during the loop stays alive and is still
  // injected.
  for (const auto& entry : bound)
    if (entry.injectable) Inject(*entry.injectable);
}

}  // namespace Injection
