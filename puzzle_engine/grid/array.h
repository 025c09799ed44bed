#pragma once
// One-dimensional arrays: a shared empty array per element type and a filled-array factory.
#include <cstdint>
#include <vector>

#include "engine/runtime/exceptions.h"

template <class T>
class Array {
 public:
  static inline const std::vector<T> Empty{};

  // A new array of length copies of defaultValue; a negative length fails.
  static std::vector<T> Create(std::int32_t length, const T& defaultValue) {
    if (length < 0) throw engine::OverflowException();
    return std::vector<T>(static_cast<std::size_t>(length), defaultValue);
  }
};
