#pragma once
// The children of a container in order, as a small value; a value token's children are
// the empty sequence.
#include <cstddef>
#include <functional>
#include <iterator>

#include "engine/runtime/exceptions.h"
#include "foundation/json/s_token.h"

SToken* SFirstChildOf(const SContainer* container);

template <class T>
class SEnumerable {
 public:
  SEnumerable() = default;
  // A container is required (none is an argument-null error for "enumerable").
  explicit SEnumerable(const SContainer* container) : container_(container) {
    if (!container) throw engine::ArgumentNullException("enumerable");
  }
  static SEnumerable Empty() { return SEnumerable(); }

  class iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(SToken* at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(at_); }
    iterator& operator++() {
      at_ = at_->Next();
      return *this;
    }
    iterator operator++(int) {
      auto copy = *this;
      ++*this;
      return copy;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    SToken* at_ = nullptr;
  };

  iterator begin() const { return iterator(container_ ? SFirstChildOf(container_) : nullptr); }
  iterator end() const { return iterator(); }

  bool operator==(const SEnumerable& o) const { return container_ == o.container_; }
  std::size_t GetHashCode() const { return container_ ? std::hash<const void*>()(container_) : 0; }

 private:
  const SContainer* container_ = nullptr;
};
