#pragma once
// Argument checks and small helpers of the service layer.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_headers.h"

class Assert {
 public:
  // "[VYX-SDK] Invalid Argument: <message>" as an ArgumentException when false.
  static void That(bool condition, std::string_view message);
};

class AssertExtensions {
 public:
  static bool IsNotNull(const std::optional<std::string>& text) { return text && !text->empty(); }
  static bool IsNotNull(const std::string& text) { return !text.empty(); }
  template <class T>
  static bool IsNotNull(const T* value) {
    return value != nullptr;
  }
  template <class T>
  static bool IsNotNull(const std::shared_ptr<T>& value) {
    return value != nullptr;
  }
};

class VyxExtensionMethods {
 public:
  static bool Is(int status, int code) { return status == code; }
  static bool In(int status, std::initializer_list<int> codes) {
    for (int code : codes)
      if (status == code) return true;
    return false;
  }
  // The header's value (names compare case-insensitively), or none.
  static std::optional<std::string> GetHeaderValue(const engine::HttpHeaders* headers, std::string_view name) {
    return headers ? headers->Get(name) : std::nullopt;
  }
};
