#pragma once
// The settings a serializer is made from; anything left unset keeps the library's
// default.
#include <memory>
#include <optional>
#include <vector>

#include "foundation/json/json_contract.h"
#include "foundation/json/json_enums.h"
#include "foundation/json/json_type_registry.h"
#include "foundation/json_stream/json_writer.h"

class JsonConverter;

struct JsonSerializerSettings {
  std::vector<std::shared_ptr<JsonConverter>> Converters;
  // None gives the library's DefaultContractResolver.
  std::shared_ptr<IContractResolver> ContractResolver;
  std::optional<::Formatting> Formatting;
  std::optional<::NullValueHandling> NullValueHandling;
  std::optional<::ObjectCreationHandling> ObjectCreationHandling;
  std::optional<::MissingMemberHandling> MissingMemberHandling;
  std::optional<::TypeNameHandling> TypeNameHandling;
  // The only source of the classes "$type" may name.
  std::shared_ptr<const JsonTypeRegistry> TypeRegistry;
  // Nesting the reader accepts (JsonMaxDepth by default).
  std::optional<int> MaxDepth;
  // Whether reading fails on text left after the value (comments aside).
  std::optional<bool> CheckAdditionalContent;
};
