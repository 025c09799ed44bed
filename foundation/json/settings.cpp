/*
 * Routes every tree type through one converter and leaves the remaining types to the default
 * resolver. The resolver gives a node type a contract with the converter attached; reading then
 * goes through ReadJson and writing through WriteJson. Members and constructor parameters carrying
 * the ignore attribute are flagged after the default resolver has built their property.
 */
#include "foundation/json/settings.h"

#include "foundation/json/json_serializer.h"

namespace Settings {

void VyxJsonConverter::ReadJson(JsonReader& reader, JsonRef target, JsonSerializer&) const {
  // The whole token is loaded before the target is checked, so the reader has already consumed the
  // value when either error below is thrown.
  auto token = SToken::Load(reader);
  if (!target.type || target.type->Kind() != JsonTypeKind::Node)
    throw JsonSerializationException("The tree converter reads only tree types.", reader.Path());
  auto& node = static_cast<const JsonNodeTypeInfo&>(*target.type);
  // A false result means the token's kind does not fit the target. An array read for an SObject
  // ends in the error below, which carries the path but no line or position.
  if (node.Store(target.value, token)) return;
  throw JsonSerializationException(
      FormatJsonPositionMessage("Cannot deserialize the current JSON " + std::string(STokenTypeName(token->Type())) +
                                    " into type '" + target.type->Name() + "'.",
                                reader.Path(), false, 0, 0),
      reader.Path());
}

void VyxJsonConverter::WriteJson(JsonWriter& writer, ConstJsonRef value, JsonSerializer& serializer) const {
  // A value that is not of a node type and a node that is not set both give a null token here, and
  // both are written as null.
  const SToken* token = value.type && value.type->Kind() == JsonTypeKind::Node
                            ? static_cast<const JsonNodeTypeInfo&>(*value.type).Get(value.value)
                            : nullptr;
  if (!token) {
    writer.WriteNull();
    return;
  }
  token->WriteTo(writer, serializer.Converters());
}

std::shared_ptr<VyxJsonContract> VyxJsonContractResolver::CreateVyxJsonContract(const JsonTypeInfo& objectType) {
  auto contract = std::make_shared<VyxJsonContract>(objectType);
  contract->Converter = std::make_shared<VyxJsonConverter>();
  return contract;
}

std::shared_ptr<JsonContract> VyxJsonContractResolver::CreateContract(const JsonTypeInfo& objectType) {
  if (objectType.IsNodeType()) return CreateVyxJsonContract(objectType);
  return DefaultContractResolver::CreateContract(objectType);
}

JsonProperty VyxJsonContractResolver::CreateProperty(const JsonMemberInfo& member,
                                                     MemberSerialization memberSerialization) {
  JsonProperty property = DefaultContractResolver::CreateProperty(member, memberSerialization);
  // The flag is only ever raised here, so a property that the default resolver already ignores
  // stays ignored.
  if (member.Attribute<JsonIgnoreAttribute>()) property.Ignored = true;
  return property;
}

JsonProperty VyxJsonContractResolver::CreatePropertyFromConstructorParameter(const JsonProperty* matchingMemberProperty,
                                                                             const JsonParameterInfo& parameterInfo) {
  JsonProperty property =
      DefaultContractResolver::CreatePropertyFromConstructorParameter(matchingMemberProperty, parameterInfo);
  if (parameterInfo.Attribute<JsonIgnoreAttribute>()) property.Ignored = true;
  return property;
}

}  // namespace Settings
