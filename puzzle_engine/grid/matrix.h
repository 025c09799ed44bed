#pragma once
// A value-type view over a two-dimensional array indexed by cell: copies share the same
// array, so passing a matrix by value copies no cells. Walks go x-major and capture the
// array and size when they start.
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/grid/int_vector2.h"

template <class T>
struct Matrix {
  struct Entry {
    T value;
    IntVector2 index;
  };

  std::shared_ptr<Array2D<T>> entries;  // absent until made
  IntVector2 size;

  Matrix() = default;
  Matrix(std::int32_t x, std::int32_t y) : entries(std::make_shared<Array2D<T>>(x, y)), size(x, y) {}
  // Wraps the array without copying it.
  Matrix(std::shared_ptr<Array2D<T>> array) : entries(std::move(array)) {
    if (!entries) throw engine::NullReferenceException();
    size = {entries->GetLength(0), entries->GetLength(1)};
  }
  operator std::shared_ptr<Array2D<T>>() const { return entries; }

  bool isSet() const { return entries != nullptr; }

  void Clear() {
    auto& array = Checked();
    for (std::size_t i = 0; i < array.CellCount(); ++i) array.cell(i) = T{};
  }

  T& operator()(std::int32_t x, std::int32_t y) const { return Checked()(x, y); }
  T& operator[](IntVector2 p) const { return Checked()(p.x, p.y); }

  // Walks the cells x-major, as values (the default walk) or as entries with their index.
  template <bool WithIndex>
  class Walk {
   public:
    using Item = std::conditional_t<WithIndex, Entry, T>;
    class iterator {
     public:
      using value_type = Item;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      Item operator*() const {
        const T& value = (*array_)(x_, y_);
        if constexpr (WithIndex)
          return Entry{value, IntVector2(x_, y_)};
        else
          return value;
      }
      iterator& operator++() {
        if (++y_ >= size_.y) {
          y_ = 0;
          ++x_;
        }
        return *this;
      }
      void operator++(int) { ++*this; }
      friend bool operator==(const iterator& it, std::default_sentinel_t) {
        return !it.array_ || it.x_ >= it.size_.x || it.size_.y <= 0;
      }

     private:
      friend class Walk;
      iterator(std::shared_ptr<Array2D<T>> array, IntVector2 size) : array_(std::move(array)), size_(size) {}
      std::shared_ptr<Array2D<T>> array_;
      IntVector2 size_;
      std::int32_t x_ = 0;
      std::int32_t y_ = 0;
    };
    iterator begin() const { return iterator(array_, size_); }
    std::default_sentinel_t end() const { return {}; }

   private:
    friend struct Matrix;
    Walk(std::shared_ptr<Array2D<T>> array, IntVector2 size) : array_(std::move(array)), size_(size) {}
    std::shared_ptr<Array2D<T>> array_;
    IntVector2 size_;
  };

  auto begin() const { return Walk<false>(entries, size).begin(); }
  std::default_sentinel_t end() const { return {}; }
  Walk<true> EntryAndIndex() const { return Walk<true>(entries, size); }

 private:
  Array2D<T>& Checked() const {
    if (!entries) throw engine::NullReferenceException();
    return *entries;
  }
};
