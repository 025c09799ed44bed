#pragma once
// A lazy sequence that can be walked any number of times: every walk starts a fresh
// generator from the arguments captured when the sequence was made, and reads its
// source only as it goes.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "puzzle_engine/util/generator.h"

template <class T>
class Sequence {
 public:
  using value_type = T;
  using Factory = std::function<Generator<T>()>;

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using iterator_concept = std::input_iterator_tag;

    iterator() = default;
    reference operator*() const { return generator_->Value(); }
    const T* operator->() const { return &generator_->Value(); }
    iterator& operator++() {
      if (!generator_->Next()) generator_.reset();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.generator_; }

   private:
    friend class Sequence;
    explicit iterator(std::shared_ptr<Generator<T>> generator) : generator_(std::move(generator)) {}
    std::shared_ptr<Generator<T>> generator_;
  };

  // The empty sequence.
  Sequence() = default;
  explicit Sequence(Factory factory) : factory_(std::move(factory)) {}

  iterator begin() const {
    if (!factory_) return iterator();
    iterator it(std::make_shared<Generator<T>>(factory_()));
    ++it;
    return it;
  }
  std::default_sentinel_t end() const { return {}; }

  std::vector<T> ToList() const {
    std::vector<T> out;
    for (const T& item : *this) out.push_back(item);
    return out;
  }

 private:
  Factory factory_;
};
