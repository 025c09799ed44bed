#pragma once
// What the board injector caches: a value that points at exactly the type it is cached
// under, and the one record of the object behind it, shared by every key the object
// stands under (so that it is disposed once however many keys release it).
#include <memory>
#include <type_traits>

#include "foundation/injection/inject.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/kernel/iupdatable.h"

struct BoardInstance {
  std::shared_ptr<void> owner;
  const void* identity = nullptr;  // the complete object's address
  Injection::Injectable* injectable = nullptr;
  IUpdatable* updatable = nullptr;
  IDisposable* disposable = nullptr;
  bool disposed = false;
};

struct CachedValue {
  std::shared_ptr<void> value;
  std::shared_ptr<BoardInstance> instance;
  explicit operator bool() const { return value != nullptr; }
};

// A null object still gets a record (with nothing to release), so that a null cached
// under a type is served and released like any other value.
template <class T>
CachedValue MakeCachedValue(const std::shared_ptr<T>& object) {
  if (!object) return {nullptr, std::make_shared<BoardInstance>()};
  using Plain = std::remove_cv_t<T>;
  auto* raw = const_cast<Plain*>(object.get());
  auto instance = std::make_shared<BoardInstance>();
  instance->owner = std::shared_ptr<void>(object, raw);
  if constexpr (std::is_polymorphic_v<Plain>) {
    instance->identity = dynamic_cast<const void*>(raw);
    instance->injectable = dynamic_cast<Injection::Injectable*>(raw);
    instance->updatable = dynamic_cast<IUpdatable*>(raw);
    instance->disposable = dynamic_cast<IDisposable*>(raw);
  } else {
    instance->identity = raw;
  }
  return {std::shared_ptr<void>(object, raw), std::move(instance)};
}

// An injectable cached under its run-time type: the value points at the complete object.
inline CachedValue MakeCachedValueOfRuntimeType(const std::shared_ptr<Injection::Injectable>& object) {
  CachedValue cached = MakeCachedValue(object);
  if (cached)
    cached.value = std::shared_ptr<void>(cached.instance->owner, const_cast<void*>(cached.instance->identity));
  return cached;
}
