/*
 * Converts node trees to text and back, and removes keys from parsed objects. Both directions make
 * a serializer from the same shared settings; writing lets exceptions through, while reading turns
 * every failure into an empty result.
 */
#include "foundation/json/json.h"

#include "foundation/json/s_object.h"

// The static local is built once, on first use, even when several threads arrive together.
const Settings::VyxJsonSerializerSettings& JSON::SerializerSettings() {
  static const Settings::VyxJsonSerializerSettings settings;
  return settings;
}

std::string JSON::Serialize(const JSONNode& o, bool indent, int indentationAmount, char indentationChar) {
  return Serialize(&o, indent, indentationAmount, indentationChar);
}

std::string JSON::Serialize(const JSONNode* o, bool indent, int indentationAmount, char indentationChar) {
  std::string buffer;
  buffer.reserve(256);
  auto serializer = JsonSerializer::CreateDefault(SerializerSettings());
  serializer->SetFormatting(indent ? Formatting::Indented : Formatting::None);
  JsonTextWriter writer(buffer);
  writer.SetIndentChar(indentationChar);
  writer.SetIndentation(indentationAmount);
  writer.SetFormatting(serializer->GetFormatting());
  // The cast gives null both for a null o and for a node that is no SToken, so o is tested first
  // to tell them apart.
  const auto* token = dynamic_cast<const SToken*>(o);
  if (!o) {
    writer.WriteNull();
  } else if (!token) {
    throw engine::InvalidCastException("The node is not a token of the tree.");
  } else {
    // The tree converter's path: the token writes itself with the serializer's converters.
    token->WriteTo(writer, serializer->Converters());
  }
  writer.Close();
  return buffer;
}

// A string_view must not be built from a null pointer, hence the check before forwarding.
std::unique_ptr<JSONNode> JSON::Deserialize(const char* input) {
  if (!input) return nullptr;
  return Deserialize(std::string_view(input));
}

std::unique_ptr<JSONNode> JSON::Deserialize(std::string_view input) {
  try {
    JsonTextReader reader(input);
    auto serializer = JsonSerializer::CreateDefault(SerializerSettings());
    // With this set, text such as "{} x" fails and gives nullptr instead of the leading object.
    serializer->SetCheckAdditionalContent(true);
    std::unique_ptr<JSONNode> node;
    serializer->Deserialize(reader, MakeJsonRef(node));
    return node;
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<JSONNode> JSON::Clone(const JSONNode* input) { return Deserialize(Serialize(input, false, 1, ' ')); }

bool MutableJSONNode::Remove(JSONNode* t, std::string_view key) {
  if (!t) throw engine::NullReferenceException();
  auto* object = dynamic_cast<SObject*>(t);
  if (!object)
    throw engine::InvalidCastException("Unable to cast object of type '" +
                                       std::string(static_cast<SToken*>(t)->TypeName()) + "' to type 'SObject'.");
  return object->Remove(key);
}
