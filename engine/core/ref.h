#pragma once
// A non-owning handle to a world object. It tests false once the object is destroyed (or
// when it was never set), and using a gone object through it throws instead of crashing.
#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/runtime/exceptions.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : weak_(p), ptr_(p.get()) {}
  // From a raw pointer to an object the world owns.
  explicit Ref(T* p) {
    if (!p) return;
    auto owner = static_cast<const Object*>(p)->weak_from_this().lock();
    if (!owner) return;
    weak_ = std::shared_ptr<T>(owner, p);
    ptr_ = p;
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : weak_(other.weak_), ptr_(other.ptr_) {}

  bool IsAlive() const { return ptr_ && !weak_.expired() && !static_cast<const Object*>(ptr_)->IsDestroyed(); }
  explicit operator bool() const { return IsAlive(); }

  // The object, or null when it is gone.
  T* Get() const { return IsAlive() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // The object as U when it is one (and alive), else an empty handle.
  template <class U>
  Ref<U> As() const {
    U* u = dynamic_cast<U*>(Get());
    return u ? Ref<U>(weak_.lock(), u) : Ref<U>();
  }

  // Gone objects compare equal to null and to each other.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // The address it was made from, even after destruction (for lookups, never dereference).
  const T* address() const { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  template <class U>
  Ref(const std::shared_ptr<U>& owner, T* p) : weak_(std::shared_ptr<T>(owner, p)), ptr_(p) {}

  T& Checked() const {
    if (!ptr_) throw NullReferenceException();
    if (!IsAlive()) throw MissingReferenceException();
    return *ptr_;
  }

  std::weak_ptr<T> weak_;
  T* ptr_ = nullptr;
};

}  // namespace engine
