#pragma once
// The headers of a service platform request, in the order they were added. Names compare
// case-insensitively. Add never replaces: a name that is there already is an
// ArgumentException, which is what makes a second send of one request fail.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_headers.h"

class VyxHeaders {
 public:
  void Add(std::string name, std::string value);
  // Adds, or replaces the value of the field of that name.
  void Set(std::string_view name, std::string value) { fields_.Set(name, std::move(value)); }
  bool ContainsKey(std::string_view name) const { return fields_.Contains(name); }
  std::optional<std::string> Get(std::string_view name) const { return fields_.Get(name); }
  bool Remove(std::string_view name) { return fields_.Remove(name); }
  std::size_t Count() const { return fields_.size(); }
  const std::vector<engine::HttpHeaders::Field>& Fields() const { return fields_.fields(); }

 private:
  engine::HttpHeaders fields_;
};
