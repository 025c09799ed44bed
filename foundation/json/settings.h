#pragma once
// The game's serializer settings: the library's defaults, except a contract resolver
// that reads and writes every tree type through the tree (VyxJsonConverter) and leaves
// out members marked JsonIgnoreAttribute.
#include <memory>

#include "foundation/json/default_contract_resolver.h"
#include "foundation/json/json_converter.h"
#include "foundation/json/json_serializer_settings.h"

namespace Settings {

// Reads one tree from the reader's current token (its kind follows the text) and
// writes a node through its own WriteTo with the serializer's converters.
class VyxJsonConverter : public JsonConverter {
 public:
  bool CanConvert(const JsonTypeInfo& objectType) const override { return objectType.IsNodeType(); }
  bool CanWrite() const override { return true; }
  void ReadJson(JsonReader& reader, JsonRef target, JsonSerializer& serializer) const override;
  void WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer& serializer) const override;
};

// A plain contract for one tree type, with no members and its converter set.
class VyxJsonContract : public JsonContract {
 public:
  explicit VyxJsonContract(const JsonTypeInfo& type) : JsonContract(type) {}
};

class VyxJsonContractResolver : public DefaultContractResolver {
 public:
  std::shared_ptr<VyxJsonContract> CreateVyxJsonContract(const JsonTypeInfo& objectType);

 protected:
  std::shared_ptr<JsonContract> CreateContract(const JsonTypeInfo& objectType) override;
  JsonProperty CreateProperty(const JsonMemberInfo& member, MemberSerialization memberSerialization) override;
  JsonProperty CreatePropertyFromConstructorParameter(const JsonProperty* matchingMemberProperty,
                                                      const JsonParameterInfo& parameterInfo) override;
};

struct VyxJsonSerializerSettings : JsonSerializerSettings {
  VyxJsonSerializerSettings() { ContractResolver = std::make_shared<VyxJsonContractResolver>(); }
};

}  // namespace Settings
