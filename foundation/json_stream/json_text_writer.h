#pragma once
// The streaming writer that appends JSON text to a string: compact (no white space
// between tokens) or indented (one token per line, IndentChar() repeated Indentation()
// times per level, ": " after names). Strings escape '"', '\', control characters and
// U+0085, U+2028, U+2029; malformed UTF-8 is written as U+FFFD. Doubles take their
// shortest round-trip form with ".0" on whole numbers.
#include <string>

#include "foundation/json_stream/json_writer.h"

class JsonTextWriter : public JsonWriter {
 public:
  explicit JsonTextWriter(std::string& out) : out_(out) {}

  char IndentChar() const { return indentChar_; }
  void SetIndentChar(char c) { indentChar_ = c; }
  int Indentation() const { return indentation_; }
  void SetIndentation(int count);

  void WriteStartObject() override;
  void WriteStartArray() override;
  void WriteStartConstructor(std::string_view name) override;
  void WritePropertyName(std::string_view name) override;
  void WriteNull() override;
  void WriteUndefined() override;
  void WriteRawValue(std::string_view json) override;
  void WriteComment(std::optional<std::string_view> text) override;
  using JsonWriter::WriteValue;
  void WriteValue(std::string_view value) override;
  void WriteValue(bool value) override;
  void WriteValue(std::int64_t value) override;
  void WriteValue(std::uint64_t value) override;
  void WriteValue(double value) override;
  void WriteValue(float value) override;
  void WriteValue(const JsonBytes& value) override;
  void WriteValue(const engine::DateTime& value) override;
  void WriteValue(const DateTimeOffset& value) override;
  void WriteValue(const Guid& value) override;
  void WriteValue(const engine::TimeSpan& value) override;
  void WriteValue(const Uri& value) override;

 protected:
  void WriteEndToken(JsonToken token) override;
  void WriteIndent() override;
  void WriteValueDelimiter() override { out_ += ','; }
  void WriteIndentSpace() override { out_ += ' '; }

 private:
  void WriteQuoted(std::string_view text);

  std::string& out_;
  char indentChar_ = ' ';
  int indentation_ = 2;
};

namespace json_text {
// Appends the text as a JSON string literal in the given quotes.
void AppendEscaped(std::string& out, std::string_view text, char quote = '"');
}  // namespace json_text
