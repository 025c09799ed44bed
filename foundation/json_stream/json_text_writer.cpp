/*
 * Produces JSON text by appending to the caller's string. The methods that write a start token,
 * name, value or comment call an InternalWrite function of the base before they append their own
 * characters. That call checks the token and puts out any comma, line break or space through the
 * delimiter and indent methods defined for this class. Appending first would place separators
 * after the token and leave text behind for a refused one.
 */
#include "foundation/json_stream/json_text_writer.h"

#include <charconv>
#include <cmath>

#include "foundation/json_stream/json_text_reader.h"
#include "foundation/json_stream/number_text.h"

namespace json_text {

// Copies a run of plain ASCII in one append and treats singly only what stops the run: a control
// character, a backslash, the chosen quote or a byte from 0x80 up. The other kind of quote passes
// unescaped.
void AppendEscaped(std::string& out, std::string_view text, char quote) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += quote;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const auto* run = p;
    while (run < end && *run >= 0x20 && *run < 0x80 && *run != static_cast<unsigned char>(quote) && *run != '\\') ++run;
    out.append(reinterpret_cast<const char*>(p), run - p);
    p = run;
    if (p >= end) break;
    unsigned char c = *p;
    if (c >= 0x80) {
      size_t n = Utf8SequenceLength(p, end);
      // Malformed input uses up one byte per U+FFFD, so decoding resumes at the very next byte.
      if (n == 0) {
        AppendUtf8(out, 0xFFFD);
        ++p;
      } else if (n == 2 && p[0] == 0xC2 && p[1] == 0x85) {
        out += "\\u0085";
        p += 2;
      } else if (n == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9)) {
        out += p[2] == 0xA8 ? "\\u2028" : "\\u2029";
        p += 3;
      } else {
        out.append(reinterpret_cast<const char*>(p), n);
        p += n;
      }
      continue;
    }
    switch (c) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += '\\';
          out += static_cast<char>(c);
        }
    }
    ++p;
  }
  out += quote;
}

}  // namespace json_text

void JsonTextWriter::SetIndentation(int count) {
  // WriteIndent multiplies the count as an unsigned size, where a negative one would become a huge
  // repeat count.
  if (count < 0) throw engine::ArgumentException("Indentation value must be greater than 0.", "value");
  indentation_ = count;
}

void JsonTextWriter::WriteQuoted(std::string_view text) { json_text::AppendEscaped(out_, text); }

void JsonTextWriter::WriteStartObject() {
  InternalWriteStart(JsonToken::StartObject, JsonContainerType::Object);
  out_ += '{';
}

void JsonTextWriter::WriteStartArray() {
  InternalWriteStart(JsonToken::StartArray, JsonContainerType::Array);
  out_ += '[';
}

// The name goes out unquoted, which is why its characters are restricted. The check comes before
// InternalWriteStart, so a refused name leaves the container stack and the output as they were.
void JsonTextWriter::WriteStartConstructor(std::string_view name) {
  bool valid = !name.empty();
  for (char c : name)
    valid =
        valid && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$');
  if (!valid) Fail("Constructor name '" + json_text::SanitizeUtf8(name) + "' cannot be written as JSON.");
  InternalWriteStart(JsonToken::StartConstructor, JsonContainerType::Constructor);
  out_ += "new ";
  out_ += name;
  out_ += '(';
}

void JsonTextWriter::WritePropertyName(std::string_view name) {
  InternalWritePropertyName(name);
  WriteQuoted(name);
  out_ += ':';
}

void JsonTextWriter::WriteNull() {
  InternalWriteValue(JsonToken::Null);
  out_ += "null";
}

void JsonTextWriter::WriteUndefined() {
  InternalWriteValue(JsonToken::Undefined);
  out_ += "undefined";
}

// Runs the text through a reader before touching the writer's state: leading comments are passed
// over, one value is taken, and the rest is read to the end so that trailing content raises the
// reader's error. Empty text never sets single.
void JsonTextWriter::WriteRawValue(std::string_view json) {
  bool single = false;
  try {
    JsonTextReader check(json);
    // The raw text gets only the depth still free: with a limit of 256 and 250 containers open, 6.
    // When none is left the reader gets 1, so a scalar still passes and the test after the loop
    // refuses a container.
    check.SetMaxDepth(MaxDepth() - Top() > 0 ? MaxDepth() - Top() : 1);
    JsonToken t;
    do {
      if (!check.Read()) break;
      t = check.TokenType();
    } while (t == JsonToken::Comment);
    if (check.TokenType() != JsonToken::None && check.TokenType() != JsonToken::Comment) {
      if (IsStartToken(check.TokenType()) && Top() >= MaxDepth()) throw check.CreateError("Too deep.");
      check.Skip();
      while (check.Read()) {
      }
      single = true;
    }
  } catch (const JsonReaderException&) {
    single = false;
  }
  if (!single) Fail("Raw JSON is not a single valid JSON value.");
  InternalWriteValue(JsonToken::Raw);
  // The reader accepts malformed UTF-8 inside strings, so text that passed the check can still
  // hold bad bytes, which are replaced here.
  out_ += json_text::SanitizeUtf8(json);
}

void JsonTextWriter::WriteComment(std::optional<std::string_view> text) {
  InternalWriteComment();
  out_ += "/*";
  if (text) {
    std::string clean = json_text::SanitizeUtf8(*text);
    // The inserted space cannot form a new match, so the loop ends.
    for (size_t at; (at = clean.find("*/")) != std::string::npos;) clean.replace(at, 2, "* /");
    out_ += clean;
  }
  out_ += "*/";
}

void JsonTextWriter::WriteValue(std::string_view value) {
  InternalWriteValue(JsonToken::String);
  WriteQuoted(value);
}

void JsonTextWriter::WriteValue(bool value) {
  InternalWriteValue(JsonToken::Boolean);
  out_ += value ? "true" : "false";
}

void JsonTextWriter::WriteValue(std::int64_t value) {
  InternalWriteValue(JsonToken::Integer);
  // The longest value, such as -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
}

void JsonTextWriter::WriteValue(std::uint64_t value) {
  InternalWriteValue(JsonToken::Integer);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
}

void JsonTextWriter::WriteValue(double value) {
  InternalWriteValue(JsonToken::Float);
  if (std::isfinite(value)) {
    char buffer[json_text::kNumberTextSize];
    out_.append(buffer, json_text::WriteJsonDouble(buffer, value));
  } else {
    out_ += std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  }
}

void JsonTextWriter::WriteValue(float value) {
  InternalWriteValue(JsonToken::Float);
  if (std::isfinite(value)) {
    char buffer[json_text::kNumberTextSize];
    out_.append(buffer, json_text::WriteJsonFloat(buffer, value));
  } else {
    out_ += std::isnan(value) ? "\"NaN\"" : value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  }
}

void JsonTextWriter::WriteValue(const JsonBytes& value) {
  InternalWriteValue(JsonToken::Bytes);
  out_ += '"';
  out_ += json_text::Base64Encode(value);
  out_ += '"';
}

void JsonTextWriter::WriteValue(const engine::DateTime& value) {
  InternalWriteValue(JsonToken::Date);
  WriteQuoted(json_text::FormatIsoDate(value));
}

void JsonTextWriter::WriteValue(const DateTimeOffset& value) {
  InternalWriteValue(JsonToken::Date);
  WriteQuoted(json_text::FormatIsoDate(value));
}

void JsonTextWriter::WriteValue(const Guid& value) {
  InternalWriteValue(JsonToken::String);
  WriteQuoted(value.ToString());
}

void JsonTextWriter::WriteValue(const engine::TimeSpan& value) {
  InternalWriteValue(JsonToken::String);
  WriteQuoted(value.ToString());
}

void JsonTextWriter::WriteValue(const Uri& value) {
  InternalWriteValue(JsonToken::String);
  WriteQuoted(value.ToString());
}

void JsonTextWriter::WriteEndToken(JsonToken token) {
  out_ += token == JsonToken::EndObject ? '}' : token == JsonToken::EndArray ? ']' : ')';
}

// The base calls this before it pushes a new container and after it pops a closed one, so Top() is
// the level the token belongs to. With two spaces per level, an item of the outermost array gets 2
// and that array's closing bracket 0.
void JsonTextWriter::WriteIndent() {
  out_ += '\n';
  out_.append(static_cast<size_t>(Top()) * indentation_, indentChar_);
}
