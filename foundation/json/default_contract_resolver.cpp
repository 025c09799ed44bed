/*
 * Builds the contracts that describe how each type is read and written. ResolveContract answers
 * from the cache and on a miss runs CreateContract, which for an object type makes a property per
 * member and then one per creator parameter. The members must come first, because a parameter
 * borrows settings from the member it matches. Properties hold raw pointers into the type
 * descriptions, so those have to outlive the contracts.
 */
#include "foundation/json/default_contract_resolver.h"

namespace {

// Folds only the ASCII letters A to Z, independent of locale; all other bytes must be identical.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

template <class Source>
void ApplyMarkers(JsonProperty& property, const Source& source) {
  if (auto* p = source.template Attribute<JsonPropertyAttribute>()) {
    // An empty key in the marker keeps the name already set, so a marker can carry only null
    // handling or an item converter without renaming anything.
    if (!p->propertyName.empty()) property.PropertyName = p->propertyName;
    property.NullValueHandling = p->nullValueHandling;
    property.ObjectCreationHandling = p->objectCreationHandling;
    property.ItemConverter = p->itemConverter;
  }
  if (auto* c = source.template Attribute<JsonConverterAttribute>()) property.Converter = c->converter;
  if (source.template Attribute<NonSerializedAttribute>()) property.Ignored = true;
}

}  // namespace

// Two passes let an exact key beat an earlier near match: with keys "ID" and "id", looking up "id"
// gives the second. The result points into Properties, so it is valid only while that vector stays
// unchanged.
const JsonProperty* JsonObjectContract::GetClosestMatchProperty(std::string_view name) const {
  for (const auto& p : Properties)
    if (p.PropertyName == name) return &p;
  for (const auto& p : Properties)
    if (EqualsIgnoreCase(p.PropertyName, name)) return &p;
  return nullptr;
}

std::shared_ptr<const JsonContract> DefaultContractResolver::ResolveContract(const JsonTypeInfo& type) {
  {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(type.Type());
    if (it != cache_.end()) return it->second;
  }
  // Made outside the lock: a model's contract does not resolve its members' contracts.
  std::shared_ptr<const JsonContract> made = CreateContract(type);
  std::lock_guard lock(mutex_);
  // Two threads can both miss and build a contract for the same type. emplace keeps the one stored
  // first, and the later thread returns that instead of its own.
  auto [it, inserted] = cache_.emplace(type.Type(), made);
  return it->second;
}

std::shared_ptr<JsonContract> DefaultContractResolver::CreateContract(const JsonTypeInfo& objectType) {
  if (objectType.Kind() == JsonTypeKind::Object)
    return CreateObjectContract(static_cast<const JsonObjectTypeInfo&>(objectType));
  return std::make_shared<JsonContract>(objectType);
}

std::shared_ptr<JsonObjectContract> DefaultContractResolver::CreateObjectContract(
    const JsonObjectTypeInfo& objectType) {
  auto contract = std::make_shared<JsonObjectContract>(objectType);
  contract->Properties = CreateProperties(objectType, contract->MemberSerialization);
  if (const JsonCreatorInfo* creator = objectType.Creator()) {
    for (const auto& parameter : creator->parameters) {
      const JsonProperty* matching = nullptr;
      // Types are compared by the address of their description, so an equal name with a different
      // type does not match. The loop runs to the end, so the last match wins.
      for (const auto& p : contract->Properties)
        if (EqualsIgnoreCase(p.UnderlyingName, parameter.name) && p.PropertyType == &parameter.type()) matching = &p;
      contract->CreatorParameters.push_back(CreatePropertyFromConstructorParameter(matching, parameter));
    }
  }
  return contract;
}

std::vector<JsonProperty> DefaultContractResolver::CreateProperties(const JsonObjectTypeInfo& objectType,
                                                                    MemberSerialization memberSerialization) {
  std::vector<JsonProperty> properties;
  if (memberSerialization == MemberSerialization::OptIn) return properties;
  for (const auto& member : objectType.Members()) {
    JsonProperty p = CreateProperty(member, memberSerialization);
    // Members taken in from a base class also get the described type here, not the base.
    p.DeclaringType = &objectType;
    properties.push_back(std::move(p));
  }
  return properties;
}

JsonProperty DefaultContractResolver::CreateProperty(const JsonMemberInfo& member, MemberSerialization) {
  JsonProperty property;
  property.PropertyName = member.name;
  property.UnderlyingName = member.name;
  property.PropertyType = &member.type();
  // Both the accessor and the flag are needed: a const field has no setter and is marked not
  // writable, so it is written but never read.
  property.Readable = static_cast<bool>(member.get) && member.readable;
  property.Writable = static_cast<bool>(member.set) && member.writable;
  property.Member = &member;
  property.Attributes = &member.attributes;
  ApplyMarkers(property, member);
  return property;
}

JsonProperty DefaultContractResolver::CreatePropertyFromConstructorParameter(const JsonProperty* matchingMemberProperty,
                                                                             const JsonParameterInfo& parameterInfo) {
  JsonProperty property;
  property.PropertyName = parameterInfo.name;
  property.UnderlyingName = parameterInfo.name;
  property.PropertyType = &parameterInfo.type();
  property.Readable = false;
  property.Writable = true;
  property.Attributes = &parameterInfo.attributes;
  ApplyMarkers(property, parameterInfo);
  // What the parameter leaves unset comes from the member it stands for.
  if (matchingMemberProperty) {
    // A key still equal to the parameter's own name counts as unset. For a member lastSeen stored
    // as "last_seen", an unmarked parameter lastSeen takes the key "last_seen", while one marked
    // "seen" keeps "seen".
    if (property.PropertyName == parameterInfo.name) property.PropertyName = matchingMemberProperty->PropertyName;
    if (!property.Converter) property.Converter = matchingMemberProperty->Converter;
    if (!property.ItemConverter) property.ItemConverter = matchingMemberProperty->ItemConverter;
    if (!property.NullValueHandling) property.NullValueHandling = matchingMemberProperty->NullValueHandling;
    if (!property.ObjectCreationHandling)
      property.ObjectCreationHandling = matchingMemberProperty->ObjectCreationHandling;
  }
  return property;
}
