#pragma once
// Contracts: how the serializer reads and writes one type, as a contract resolver
// makes them from the type's description. Objects carry their properties: the
// members their descriptor declares, with the key, ignore marker and converters each
// resolved.
#include <memory>
#include <string>
#include <vector>

#include "foundation/json/json_attributes.h"
#include "foundation/json/json_type_info.h"

class JsonConverter;
class JsonContract;

class JsonProperty {
 public:
  std::string PropertyName;    // the key in the text
  std::string UnderlyingName;  // the member's own name
  const JsonTypeInfo* PropertyType = nullptr;
  const JsonTypeInfo* DeclaringType = nullptr;
  bool Ignored = false;
  bool Readable = true;  // written
  bool Writable = true;  // read
  std::shared_ptr<JsonConverter> Converter;
  std::shared_ptr<JsonConverter> ItemConverter;
  std::optional<::NullValueHandling> NullValueHandling;
  std::optional<::ObjectCreationHandling> ObjectCreationHandling;
  // The member behind the property (none for creator parameters).
  const JsonMemberInfo* Member = nullptr;
  // The markers of the member or parameter.
  const std::vector<std::any>* Attributes = nullptr;

  template <class A>
  bool HasAttribute() const {
    if (!Attributes) return false;
    for (const auto& a : *Attributes)
      if (std::any_cast<A>(&a)) return true;
    return false;
  }
};

class JsonContract {
 public:
  explicit JsonContract(const JsonTypeInfo& type) : underlyingType_(type) {}
  virtual ~JsonContract() = default;

  const JsonTypeInfo& UnderlyingType() const { return underlyingType_; }
  JsonTypeKind Kind() const { return underlyingType_.Kind(); }
  // The converter that reads and writes every value of the type, if any.
  std::shared_ptr<JsonConverter> Converter;

 private:
  const JsonTypeInfo& underlyingType_;
};

class JsonObjectContract : public JsonContract {
 public:
  using JsonContract::JsonContract;
  const JsonObjectTypeInfo& ObjectType() const { return static_cast<const JsonObjectTypeInfo&>(UnderlyingType()); }

  ::MemberSerialization MemberSerialization = ::MemberSerialization::OptOut;
  std::vector<JsonProperty> Properties;
  // The parameters of the type's creator, when it has one.
  std::vector<JsonProperty> CreatorParameters;

  // The property of exactly that key, else the first whose key matches ignoring case.
  const JsonProperty* GetClosestMatchProperty(std::string_view name) const;
};

// Makes and caches contracts; shared by serializers on any thread.
class IContractResolver {
 public:
  virtual ~IContractResolver() = default;
  virtual std::shared_ptr<const JsonContract> ResolveContract(const JsonTypeInfo& type) = 0;
};
