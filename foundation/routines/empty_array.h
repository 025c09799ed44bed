#pragma once
// One shared empty array per element type.
#include <memory>
#include <vector>

template <class T>
struct EmptyArray {
  static const std::shared_ptr<const std::vector<T>>& Array() {
    static const auto array = std::make_shared<const std::vector<T>>();
    return array;
  }
};
