#pragma once
// Level data to JSON text and back through the foundation's JSON layer. Nothing here
// throws: failures are logged and answered with none or false. Type names ("$type")
// are written on request and honoured when read, but only from the closed registry of
// the level's own record classes (LevelTypeRegistry); any other name fails the read.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/type_name.h"
#include "foundation/json/json.h"
#include "foundation/json/json_type_registry.h"
#include "foundation/json/s_object.h"

namespace json_serialization_detail {
const JsonSerializerSettings& Settings(bool typeHinting);
// The record form: saved fields only (no members marked RecordSkipped, no maps), no type names.
const JsonSerializerSettings& RecordSettings();
void LogSerializeFailure(const std::string& typeName);
void LogEmptyInput();
void LogDeserializeFailure(const std::string& typeName, const std::string& message);
std::string MessageOf(std::exception_ptr failure);
}  // namespace json_serialization_detail

// The record classes of a level that "$type" may name.
std::shared_ptr<const JsonTypeRegistry> LevelTypeRegistry();

class JsonSerialization {
 public:
  template <class T>
  static std::optional<std::string> ToJson(const T& value, bool prettyPrinted, bool typeHinting) {
    try {
      std::string buffer;
      auto serializer = JsonSerializer::CreateDefault(json_serialization_detail::Settings(typeHinting));
      serializer->SetFormatting(prettyPrinted ? Formatting::Indented : Formatting::None);
      JsonTextWriter writer(buffer);
      writer.SetIndentation(2);
      writer.SetFormatting(serializer->GetFormatting());
      serializer->Serialize(writer, value);
      writer.Close();
      return buffer;
    } catch (...) {
      json_serialization_detail::LogSerializeFailure(engine::FullTypeName<T>());
      return std::nullopt;
    }
  }
  template <class T>
  static std::optional<std::string> ToJson(const T& value, bool prettyPrinted) {
    return ToJson(value, prettyPrinted, false);
  }

  // None text (nullopt) is logged and answers false.
  template <class T>
  static bool FromJson(const std::optional<std::string_view>& text, std::shared_ptr<T>& value) {
    if (!text) {
      json_serialization_detail::LogEmptyInput();
      return false;
    }
    try {
      JsonTextReader reader(*text);
      auto serializer = JsonSerializer::CreateDefault(json_serialization_detail::Settings(true));
      serializer->SetCheckAdditionalContent(true);
      auto read = std::make_shared<T>();
      serializer->Populate(reader, *read);
      value = std::move(read);
      return true;
    } catch (...) {
      json_serialization_detail::LogDeserializeFailure(engine::FullTypeName<T>(),
                                                       json_serialization_detail::MessageOf(std::current_exception()));
      value = nullptr;
      return false;
    }
  }
  template <class T>
  static std::shared_ptr<T> FromJson(const std::optional<std::string_view>& text) {
    std::shared_ptr<T> value;
    FromJson(text, value);
    return value;
  }

  // The record form of files written for people and tools (the level list): every saved
  // field in declaration order, maps and RecordSkipped members left out. Throws on failure.
  template <class T>
  static std::string ToRecordJson(const T& value, bool prettyPrinted) {
    std::string buffer;
    auto serializer = JsonSerializer::CreateDefault(json_serialization_detail::RecordSettings());
    serializer->SetFormatting(prettyPrinted ? Formatting::Indented : Formatting::None);
    JsonTextWriter writer(buffer);
    writer.SetIndentation(2);
    writer.SetFormatting(serializer->GetFormatting());
    serializer->Serialize(writer, value);
    writer.Close();
    return buffer;
  }
  // Reads a record written in any layout; throws (with the reader's message) on failure.
  template <class T>
  static std::shared_ptr<T> FromRecordJson(std::string_view text) {
    JsonTextReader reader(text);
    auto serializer = JsonSerializer::CreateDefault(json_serialization_detail::RecordSettings());
    serializer->SetCheckAdditionalContent(true);
    auto read = std::make_shared<T>();
    serializer->Populate(reader, *read);
    return read;
  }

  static std::unique_ptr<SObject> FromJsonAsJObject(const std::optional<std::string_view>& text);
};
