#pragma once
// The streaming writer: the Write... calls emit one token each; the base keeps the
// container stack and refuses a token where it would make the text invalid (a
// JsonWriterException naming the token and state), containers nested deeper than
// MaxDepth(), and a second top-level value (a lone property, as a property token
// writes itself, counts as one). Closing an outer container closes the inner ones;
// Close() closes everything still open.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json_stream/json_exception.h"
#include "foundation/json_stream/json_position.h"
#include "foundation/json_stream/json_scalar.h"
#include "foundation/json_stream/json_token.h"

class JsonReader;

enum class Formatting : int { None = 0, Indented = 1 };

class JsonWriter {
 public:
  enum class State : int {
    Start = 0,
    Property = 1,
    ObjectStart = 2,
    Object = 3,
    ArrayStart = 4,
    Array = 5,
    ConstructorStart = 6,
    Constructor = 7,
    Closed = 8,
    Error = 9,
  };

  JsonWriter() = default;
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  virtual ~JsonWriter() = default;

  Formatting GetFormatting() const { return formatting_; }
  void SetFormatting(Formatting f) { formatting_ = f; }
  State WriteState() const { return state_; }
  std::string Path() const;
  // Number of open containers.
  int Top() const { return static_cast<int>(stack_.size()) + (current_.type != JsonContainerType::None ? 1 : 0); }
  int MaxDepth() const { return maxDepth_; }
  void SetMaxDepth(int depth) { maxDepth_ = depth; }

  virtual void WriteStartObject() = 0;
  virtual void WriteStartArray() = 0;
  // The name must be letters, digits, '_' or '$' so that it reads back as written.
  virtual void WriteStartConstructor(std::string_view name) = 0;
  virtual void WritePropertyName(std::string_view name) = 0;
  void WriteEndObject() { AutoCompleteClose(JsonContainerType::Object); }
  void WriteEndArray() { AutoCompleteClose(JsonContainerType::Array); }
  void WriteEndConstructor() { AutoCompleteClose(JsonContainerType::Constructor); }
  // Closes the innermost open container.
  void WriteEnd();

  virtual void WriteNull() = 0;
  virtual void WriteUndefined() = 0;
  // Text that must be exactly one JSON value; anything else is refused, so that raw
  // text can never break the document around it.
  virtual void WriteRawValue(std::string_view json) = 0;
  // "/*text*/"; a "*/" inside the text is written as "* /" so that it cannot end the
  // comment early.
  virtual void WriteComment(std::optional<std::string_view> text) = 0;

  virtual void WriteValue(std::string_view value) = 0;
  void WriteValue(const char* value) { WriteValue(std::string_view(value)); }
  void WriteValue(const std::string& value) { WriteValue(std::string_view(value)); }
  virtual void WriteValue(bool value) = 0;
  virtual void WriteValue(std::int64_t value) = 0;
  virtual void WriteValue(std::uint64_t value) = 0;
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> &&
           !std::same_as<T, std::uint64_t>) void WriteValue(T value) {
    if constexpr (std::is_signed_v<T>)
      WriteValue(static_cast<std::int64_t>(value));
    else
      WriteValue(static_cast<std::uint64_t>(value));
  }
  // NaN and the infinities are written as the strings "NaN", "Infinity", "-Infinity".
  virtual void WriteValue(double value) = 0;
  virtual void WriteValue(float value) = 0;
  virtual void WriteValue(const JsonBytes& value) = 0;         // Base64 text
  virtual void WriteValue(const engine::DateTime& value) = 0;  // ISO 8601 text
  virtual void WriteValue(const DateTimeOffset& value) = 0;
  virtual void WriteValue(const Guid& value) = 0;
  virtual void WriteValue(const engine::TimeSpan& value) = 0;
  virtual void WriteValue(const Uri& value) = 0;
  // Writes the scalar by its type; none is null.
  void WriteScalar(const JsonScalar& value);

  // Copies the reader's current token, and with writeChildren everything inside it.
  void WriteToken(JsonReader& reader, bool writeChildren = true);

  virtual void Flush() {}
  virtual void Close();

 protected:
  void InternalWriteStart(JsonToken token, JsonContainerType container);
  void InternalWritePropertyName(std::string_view name);
  void InternalWriteValue(JsonToken token);
  void InternalWriteComment();
  [[noreturn]] void Fail(const std::string& message);

  virtual void WriteEndToken(JsonToken token) = 0;
  virtual void WriteIndent() = 0;
  virtual void WriteValueDelimiter() = 0;
  virtual void WriteIndentSpace() = 0;

 private:
  void AutoComplete(JsonToken tokenBeingWritten);
  void AutoCompleteClose(JsonContainerType type);
  void UpdateScopeWithFinishedValue() {
    if (current_.hasIndex) ++current_.position;
  }
  void UpdateCurrentState();
  JsonContainerType Pop();

  Formatting formatting_ = Formatting::None;
  State state_ = State::Start;
  JsonPosition current_;
  std::vector<JsonPosition> stack_;
  int maxDepth_ = JsonMaxDepth;
  bool completedValue_ = false;  // a whole top-level value has been written
};
