/*
 * Writes and reads the envelope as a stream of JSON tokens, without building a document tree.
 * Deserialize wraps Parse and turns its JSON errors into a report and an empty result; Parse pulls
 * tokens through NextContent, which hides comments, and fills the envelope member by member. Text
 * is accepted only if it holds one object and nothing but comments after it.
 */
#include "foundation/persistence/versioned_data.h"

#include <exception>
#include <limits>

#include "foundation/json_stream/json_exception.h"
#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json_stream/json_text_writer.h"
#include "foundation/logging/zyn_debug.h"

std::string VersionedData::Serialize(const std::optional<std::string>& data, std::int32_t formatVersion) {
  std::string out;
  JsonTextWriter writer(out);
  writer.WriteStartObject();
  writer.WritePropertyName("Data");
  // No data is written as null and an empty string as "", so the two stay distinct when read back.
  if (data)
    writer.WriteValue(std::string_view(*data));
  else
    writer.WriteNull();
  writer.WritePropertyName("FormatVersion");
  writer.WriteValue(static_cast<std::int64_t>(formatVersion));
  writer.WriteEndObject();
  return out;
}

namespace {
// The next token that is not a comment; None at the end.
JsonToken NextContent(JsonTextReader& reader) {
  while (reader.Read())
    if (reader.TokenType() != JsonToken::Comment) return reader.TokenType();
  return JsonToken::None;
}
}  // namespace

std::optional<VersionedData> VersionedData::Parse(std::string_view text) {
  JsonTextReader reader(text);
  JsonToken first = NextContent(reader);
  if (first == JsonToken::None || first == JsonToken::Null) return std::nullopt;
  if (first != JsonToken::StartObject)
    throw JsonSerializationException(reader.CreateError("Expected an object for VersionedData").Message(),
                                     reader.Path());
  // Starting from no data and version 0 gives absent members their defaults.
  VersionedData envelope(std::nullopt, 0);
  for (;;) {
    JsonToken token = NextContent(reader);
    if (token == JsonToken::EndObject) break;
    // Text that ends inside the object yields None here, or an error from the reader, so a cut-off
    // envelope never passes as complete.
    if (token != JsonToken::PropertyName) throw reader.CreateError("Unexpected token while reading VersionedData");
    std::string name = std::get<std::string>(reader.Value());
    // Names must match exactly, case included. If one is repeated the last wins, and a later null
    // clears earlier data.
    if (name == "Data") {
      JsonToken value = NextContent(reader);
      if (value == JsonToken::String)
        envelope.data_ = std::get<std::string>(reader.Value());
      else if (value == JsonToken::Null)
        envelope.data_.reset();
      else
        throw reader.CreateError("Data must be a string");
    } else if (name == "FormatVersion") {
      JsonToken value = NextContent(reader);
      // The pointer is null when the reader holds another type, so it is tested before being
      // dereferenced. The range check must precede the narrowing cast below: 4294967296 would
      // otherwise become 0.
      const auto* number = std::get_if<std::int64_t>(&reader.Value());
      if (value != JsonToken::Integer || !number || *number < std::numeric_limits<std::int32_t>::min() ||
          *number > std::numeric_limits<std::int32_t>::max())
        throw reader.CreateError("FormatVersion must be a 32-bit integer");
      envelope.formatVersion_ = static_cast<std::int32_t>(*number);
    } else {
      // Passes over the unknown member's whole value, so names nested inside it are not taken for
      // envelope members.
      reader.Skip();
    }
  }
  if (NextContent(reader) != JsonToken::None)
    throw reader.CreateError("Additional text encountered after finished reading JSON content");
  return envelope;
}

std::optional<VersionedData> VersionedData::Deserialize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Only JSON errors are turned into an empty result; any other exception reaches the caller.
  try {
    return Parse(text);
  } catch (const JsonException&) {
    ZynDebug::LogException(std::current_exception(), "Error in VersionedData Deserialize");
    return std::nullopt;
  }
}
