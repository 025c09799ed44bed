#pragma once
// The serializer: writes values of described types to a writer and reads them back,
// through the contracts of its resolver and its converters.
//
//   auto serializer = JsonSerializer::Create(settings);
//   serializer->Serialize(writer, model);
//   auto copy = serializer->Deserialize<Model>(reader);
//   serializer->Populate(reader, existing);
//
// Failures are JsonSerializationException (text that does not fit the type, with its
// path and line), JsonReaderException (malformed text) and JsonWriterException.
#include <memory>
#include <type_traits>

#include "foundation/json/json_converter.h"
#include "foundation/json/json_serializer_settings.h"

class JsonSerializer {
 public:
  JsonSerializer();
  static std::unique_ptr<JsonSerializer> Create() { return std::make_unique<JsonSerializer>(); }
  static std::unique_ptr<JsonSerializer> Create(const JsonSerializerSettings& settings);
  // The settings laid over the library's defaults.
  static std::unique_ptr<JsonSerializer> CreateDefault() { return Create(); }
  static std::unique_ptr<JsonSerializer> CreateDefault(const JsonSerializerSettings& settings) {
    return Create(settings);
  }

  std::vector<std::shared_ptr<JsonConverter>>& Converters() { return converters_; }
  const std::vector<std::shared_ptr<JsonConverter>>& Converters() const { return converters_; }
  const std::shared_ptr<IContractResolver>& ContractResolver() const { return resolver_; }
  void SetContractResolver(std::shared_ptr<IContractResolver> resolver);
  Formatting GetFormatting() const { return formatting_; }
  void SetFormatting(Formatting formatting) { formatting_ = formatting; }
  ::NullValueHandling NullValueHandling() const { return nullValueHandling_; }
  void SetNullValueHandling(::NullValueHandling v) { nullValueHandling_ = v; }
  ::ObjectCreationHandling ObjectCreationHandling() const { return objectCreationHandling_; }
  void SetObjectCreationHandling(::ObjectCreationHandling v) { objectCreationHandling_ = v; }
  ::MissingMemberHandling MissingMemberHandling() const { return missingMemberHandling_; }
  void SetMissingMemberHandling(::MissingMemberHandling v) { missingMemberHandling_ = v; }
  ::TypeNameHandling TypeNameHandling() const { return typeNameHandling_; }
  void SetTypeNameHandling(::TypeNameHandling v) { typeNameHandling_ = v; }
  const std::shared_ptr<const JsonTypeRegistry>& TypeRegistry() const { return registry_; }
  void SetTypeRegistry(std::shared_ptr<const JsonTypeRegistry> registry) { registry_ = std::move(registry); }
  int MaxDepth() const { return maxDepth_; }
  void SetMaxDepth(int depth) { maxDepth_ = depth; }
  bool CheckAdditionalContent() const { return checkAdditionalContent_; }
  void SetCheckAdditionalContent(bool check) { checkAdditionalContent_ = check; }

  std::shared_ptr<const JsonContract> ResolveContract(const JsonTypeInfo& type) const;

  template <class T>
  void Serialize(JsonWriter& writer, const T& value) {
    Serialize(writer, ConstJsonRef(&JsonTypeOf<T>(), &value));
  }
  void Serialize(JsonWriter& writer, ConstJsonRef value);

  // Reads one value (moving to it when the reader stands before any token). No content
  // at all leaves a nullable target empty and fails for any other.
  template <class T>
  T Deserialize(JsonReader& reader) {
    static_assert(std::is_default_constructible_v<T>, "values are read into a default-made T");
    T value{};
    Deserialize(reader, JsonRef{&JsonTypeOf<T>(), &value});
    return value;
  }
  void Deserialize(JsonReader& reader, JsonRef target);

  // Fills an existing object, collection or map from the text.
  template <class T>
  void Populate(JsonReader& reader, T& target) {
    Populate(reader, JsonRef{&JsonTypeOf<T>(), &target});
  }
  void Populate(JsonReader& reader, JsonRef target);

  // For converters: reads or writes a nested value the ordinary way (the reader stands
  // on the value's first token).
  void ReadValue(JsonReader& reader, JsonRef target);
  void WriteValue(JsonWriter& writer, ConstJsonRef value);

 private:
  class Reader;
  class Writer;
  friend class Reader;
  friend class Writer;

  std::vector<std::shared_ptr<JsonConverter>> converters_;
  std::shared_ptr<IContractResolver> resolver_;
  Formatting formatting_ = Formatting::None;
  ::NullValueHandling nullValueHandling_ = ::NullValueHandling::Include;
  ::ObjectCreationHandling objectCreationHandling_ = ::ObjectCreationHandling::Auto;
  ::MissingMemberHandling missingMemberHandling_ = ::MissingMemberHandling::Ignore;
  ::TypeNameHandling typeNameHandling_ = ::TypeNameHandling::None;
  std::shared_ptr<const JsonTypeRegistry> registry_;
  int maxDepth_ = JsonMaxDepth;
  bool checkAdditionalContent_ = false;
};
