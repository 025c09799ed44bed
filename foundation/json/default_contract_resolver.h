#pragma once
// The library's contract resolver: a contract per type from its description, members
// marked NonSerializedAttribute ignored, keys and converters taken from the members'
// markers. Subclasses replace the Create... steps; contracts are cached per type.
#include <map>
#include <mutex>
#include <typeindex>

#include "foundation/json/json_contract.h"

class DefaultContractResolver : public IContractResolver {
 public:
  std::shared_ptr<const JsonContract> ResolveContract(const JsonTypeInfo& type) override;

 protected:
  virtual std::shared_ptr<JsonContract> CreateContract(const JsonTypeInfo& objectType);
  virtual std::shared_ptr<JsonObjectContract> CreateObjectContract(const JsonObjectTypeInfo& objectType);
  virtual std::vector<JsonProperty> CreateProperties(const JsonObjectTypeInfo& objectType,
                                                     MemberSerialization memberSerialization);
  virtual JsonProperty CreateProperty(const JsonMemberInfo& member, MemberSerialization memberSerialization);
  virtual JsonProperty CreatePropertyFromConstructorParameter(const JsonProperty* matchingMemberProperty,
                                                              const JsonParameterInfo& parameterInfo);

 private:
  std::mutex mutex_;
  std::map<std::type_index, std::shared_ptr<const JsonContract>> cache_;
};
