#pragma once
// The JSON facade the services use: text to nodes and back, typed models through
// their field descriptors, all with one shared settings object.
//
//   std::unique_ptr<JSONNode> node = JSON::Deserialize(text);   // none on any failure
//   Model model = JSON::Deserialize<Model>(text);               // JsonException on failure
//   JSON::Populate(text, existingModel);
//   std::string compact = JSON::Serialize(model);               // {"a":1}
//   std::string pretty = JSON::Serialize(model, true, 2);       // indented by two spaces
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/json/json_serializer.h"
#include "foundation/json/settings.h"
#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json_stream/json_text_writer.h"

class JSON {
 public:
  // Made when first used and shared by every call.
  static const Settings::VyxJsonSerializerSettings& SerializerSettings();

  // The JSON text of o: compact by default; indented by indentationAmount copies of
  // indentationChar per level when indent is set. Nodes are written through the tree.
  template <class T>
  requires(!std::is_pointer_v<T> && !std::is_base_of_v<JSONNode, T>) static std::string
      Serialize(const T& o, bool indent = false, int indentationAmount = 1, char indentationChar = ' ') {
    std::string buffer;
    buffer.reserve(256);
    auto serializer = JsonSerializer::CreateDefault(SerializerSettings());
    serializer->SetFormatting(indent ? Formatting::Indented : Formatting::None);
    JsonTextWriter writer(buffer);
    writer.SetIndentChar(indentationChar);
    writer.SetIndentation(indentationAmount);
    writer.SetFormatting(serializer->GetFormatting());
    serializer->Serialize(writer, o);
    writer.Close();
    return buffer;
  }
  static std::string Serialize(const JSONNode& o, bool indent = false, int indentationAmount = 1,
                               char indentationChar = ' ');
  // None is written as null.
  static std::string Serialize(const JSONNode* o, bool indent = false, int indentationAmount = 1,
                               char indentationChar = ' ');

  // The node the text describes, or none: for none, malformed text, text left after the
  // value and text without any value. "null" gives a null-value node. Nothing is logged.
  static std::unique_ptr<JSONNode> Deserialize(std::string_view input);
  static std::unique_ptr<JSONNode> Deserialize(const char* input);

  // A T read from the text; failures reach the caller (none input is an argument-null
  // error for "value"; malformed text a JsonReaderException; text that does not fit T
  // a JsonSerializationException).
  template <class T>
  static T Deserialize(std::string_view input) {
    JsonTextReader reader(input);
    auto serializer = JsonSerializer::CreateDefault(SerializerSettings());
    serializer->SetCheckAdditionalContent(true);
    return serializer->Deserialize<T>(reader);
  }
  template <class T>
  static T Deserialize(const char* input) {
    if (!input) throw engine::ArgumentNullException("value");
    return Deserialize<T>(std::string_view(input));
  }

  // Fills an existing model (its collections are appended to, as the library does).
  template <class T>
  static void Populate(std::string_view input, T& target) {
    JsonTextReader reader(input);
    auto serializer = JsonSerializer::CreateDefault(SerializerSettings());
    serializer->SetCheckAdditionalContent(true);
    serializer->Populate(reader, target);
  }

  // A deep copy made through compact text; none gives a null-value node.
  static std::unique_ptr<JSONNode> Clone(const JSONNode* input);
};

// The one in-place change callers make to a parsed document.
class MutableJSONNode {
 public:
  // Removes the property named key; false when there is none. t must be an object node:
  // another node is an invalid-cast error, none a null-reference error.
  static bool Remove(JSONNode* t, std::string_view key);
};
