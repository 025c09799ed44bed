#pragma once
// Markers a field descriptor can give a member (see json_fields.h).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json_enums.h"
#include "foundation/json/json_ignore_attribute.h"

class JsonConverter;

// The library's own ignore marker, honoured by every contract resolver.
struct NonSerializedAttribute {};

// The member's settings: the key it has in the text (when it differs from its name),
// and per-member null handling, creation handling and a converter for collection items.
struct JsonPropertyAttribute {
  JsonPropertyAttribute() = default;
  explicit JsonPropertyAttribute(std::string name) : propertyName(std::move(name)) {}

  std::string propertyName;
  std::optional<NullValueHandling> nullValueHandling;
  std::optional<ObjectCreationHandling> objectCreationHandling;
  std::shared_ptr<JsonConverter> itemConverter;
};

// Reads and writes the member (or each item, for ItemConverter) through a converter.
struct JsonConverterAttribute {
  std::shared_ptr<JsonConverter> converter;
};

template <class Converter, class... Args>
JsonConverterAttribute UseConverter(Args&&... args) {
  return JsonConverterAttribute{std::make_shared<Converter>(std::forward<Args>(args)...)};
}

// A parameter of a model's creator: its name in the text and its markers.
struct JsonParameter {
  template <class... A>
  explicit JsonParameter(std::string n, A&&... markers) : name(std::move(n)) {
    (attributes.emplace_back(std::forward<A>(markers)), ...);
  }
  std::string name;
  std::vector<std::any> attributes;
};
