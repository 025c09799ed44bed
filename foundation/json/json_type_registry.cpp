/*
 * Keeps the registered model types in a flat list searched by name or by type, and converts
 * untyped object pointers between a registered type and its listed bases. Add rejects duplicates,
 * so at most one entry can match either search.
 */
#include "foundation/json/json_type_registry.h"

#include "engine/runtime/exceptions.h"

void* JsonTypeRegistry::Entry::UpcastTo(std::type_index base, void* object) const {
  if (base == type().Type()) return object;
  // The result must come from up, not from the raw pointer, because a base subobject can sit at a
  // different address under multiple inheritance.
  for (const auto& b : bases)
    if (b.type == base) return b.up(object);
  return nullptr;
}

const void* JsonTypeRegistry::Entry::DowncastFrom(std::type_index base, const void* object) const {
  if (base == type().Type()) return object;
  for (const auto& b : bases)
    if (b.type == base) return b.down(object);
  return nullptr;
}

void JsonTypeRegistry::Add(Entry entry) {
  for (const auto& e : entries_) {
    if (e.name == entry.name)
      throw engine::ArgumentException("The type name '" + entry.name + "' is registered already.", "name");
    if (e.type().Type() == entry.type().Type())
      throw engine::ArgumentException("The type " + entry.type().Name() + " is registered already as '" + e.name + "'.",
                                      "name");
  }
  // Growing the vector can move the entries, which invalidates pointers handed out earlier by
  // FindByName and FindByType.
  entries_.push_back(std::move(entry));
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByName(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByType(std::type_index type) const {
  for (const auto& e : entries_)
    if (e.type().Type() == type) return &e;
  return nullptr;
}
