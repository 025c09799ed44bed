/*
 * Keeps the container stack, path and state behind a pull reader, and builds the typed reads on
 * top of them. A subclass's Read() hands each token to SetToken, which stores it, opens or closes
 * containers, and sets the state that decides what may follow. The innermost open container is
 * current_ and its ancestors are in stack_; a current_ of type None means that nothing is open.
 * The typed reads fetch the next token that is not a comment, convert its value, and store the
 * result back through SetToken without counting the element again.
 */
#include "foundation/json_stream/json_reader.h"

#include "engine/runtime/int_parse.h"
#include "engine/runtime/rounding.h"
#include "foundation/json_stream/number_text.h"

// The innermost container lives in current_, outside stack_, so it adds one, except on its own
// start token. For [[1]] the inner bracket is at depth 1, the number at depth 2, and the closing
// inner bracket at depth 1 again, because the pop has already happened by then.
int JsonReader::Depth() const {
  int depth = static_cast<int>(stack_.size());
  if (IsStartToken(tokenType_) || current_.type == JsonContainerType::None) return depth;
  return depth + 1;
}

std::string JsonReader::Path() const {
  if (current_.type == JsonContainerType::None) return {};
  // Right after a start token current_ has no element or name yet, so it is left out and the path
  // names the container itself.
  bool insideContainer =
      state_ != State::ArrayStart && state_ != State::ConstructorStart && state_ != State::ObjectStart;
  return JsonPosition::BuildPath(stack_, insideContainer ? &current_ : nullptr);
}

// Only builds the exception; the caller throws it. Line and position are 0 when the source has no
// line information.
JsonReaderException JsonReader::CreateError(const std::string& message) const {
  const IJsonLineInfo* info = LineInfo();
  bool hasLine = info && info->HasLineInfo();
  int line = hasLine ? info->LineNumber() : 0;
  int position = hasLine ? info->LinePosition() : 0;
  std::string path = Path();
  return JsonReaderException(FormatJsonPositionMessage(message, path, hasLine, line, position), path, line, position);
}

void JsonReader::Push(JsonContainerType type) {
  // The new container is itself an element of its parent, so the parent's index moves first: in [[
  // the outer position goes from -1 to 0 before the inner array is pushed.
  UpdateScopeWithFinishedValue();
  if (current_.type == JsonContainerType::None) {
    current_ = JsonPosition(type);
    return;
  }
  stack_.push_back(std::move(current_));
  current_ = JsonPosition(type);
  // The extra one counts current_, which is not in stack_. With a limit of 2, a third nested
  // container gives 2 + 1 = 3 and throws. SetToken has set a start state by now, so the error's
  // path ends at the refused container.
  if (static_cast<int>(stack_.size()) + 1 > maxDepth_)
    throw CreateError("The reader's MaxDepth of " + std::to_string(maxDepth_) + " has been exceeded.");
}

// Restores the parent with the index and property name it had when the child was opened. Closing
// the outermost container leaves current_ at None, which ValidateEnd reads as the end of the
// content.
JsonContainerType JsonReader::Pop() {
  JsonContainerType type = current_.type;
  if (stack_.empty()) {
    current_ = JsonPosition();
  } else {
    current_ = std::move(stack_.back());
    stack_.pop_back();
  }
  return type;
}

// Checks that an end token matches the innermost open container, then closes it. The check runs
// before Pop so that the error still carries the path of the container that is open.
void JsonReader::ValidateEnd(JsonToken endToken) {
  JsonContainerType expected = endToken == JsonToken::EndObject  ? JsonContainerType::Object
                               : endToken == JsonToken::EndArray ? JsonContainerType::Array
                                                                 : JsonContainerType::Constructor;
  JsonContainerType open = current_.type;
  if (open != expected) {
    // Indexed by the numeric value of JsonContainerType, so the order must follow that enum.
    static constexpr const char* kNames[] = {"None", "Object", "Array", "Constructor"};
    throw CreateError("JsonToken " + std::string(JsonTokenName(endToken)) + " is not valid for closing JsonType " +
                      kNames[static_cast<int>(open)] + ".");
  }
  Pop();
  // The closed container now counts as a finished value of its parent. The parent's index stays as
  // it is, since Push advanced it when the container was opened.
  if (current_.type != JsonContainerType::None)
    state_ = State::PostValue;
  else
    SetFinished();
}

// The one place where a token changes the reader: it records token and value, then updates state,
// stack and index. The start cases set the state before calling Push because an error thrown there
// builds its path from the state. The updateIndex flag matters just for the scalar tokens.
void JsonReader::SetToken(JsonToken token, JsonScalar value, bool updateIndex) {
  tokenType_ = token;
  value_ = std::move(value);
  switch (token) {
    case JsonToken::StartObject:
      state_ = State::ObjectStart;
      Push(JsonContainerType::Object);
      break;
    case JsonToken::StartArray:
      state_ = State::ArrayStart;
      Push(JsonContainerType::Array);
      break;
    case JsonToken::StartConstructor:
      state_ = State::ConstructorStart;
      Push(JsonContainerType::Constructor);
      break;
    case JsonToken::EndObject:
    case JsonToken::EndArray:
    case JsonToken::EndConstructor:
      ValidateEnd(token);
      break;
    case JsonToken::PropertyName:
      state_ = State::Property;
      // The name is copied rather than moved, so Value() still returns it.
      if (auto* name = std::get_if<std::string>(&value_)) current_.propertyName = *name;
      break;
    case JsonToken::Undefined:
    case JsonToken::Integer:
    case JsonToken::Float:
    case JsonToken::Boolean:
    case JsonToken::Null:
    case JsonToken::Date:
    case JsonToken::String:
    case JsonToken::Raw:
    case JsonToken::Bytes:
      SetPostValueState(updateIndex);
      break;
    // A comment leaves the state alone, so the next Read() continues as if it had not been there.
    case JsonToken::None:
    case JsonToken::Comment:
      break;
  }
}

void JsonReader::SetPostValueState(bool updateIndex) {
  if (current_.type != JsonContainerType::None)
    state_ = State::PostValue;
  else
    SetFinished();
  // Positions start at -1, so the first scalar in an array lands on index 0. Typed reads pass
  // false when they rewrite a token that was already counted.
  if (updateIndex) UpdateScopeWithFinishedValue();
}

// Chooses Object, Array or Constructor rather than their start states. JsonTextReader accepts an
// immediate end only in a start state, which is why [1,] is refused.
void JsonReader::SetStateBasedOnCurrent() {
  switch (current_.type) {
    case JsonContainerType::Object:
      state_ = State::Object;
      break;
    case JsonContainerType::Array:
      state_ = State::Array;
      break;
    case JsonContainerType::Constructor:
      state_ = State::Constructor;
      break;
    case JsonContainerType::None:
      SetFinished();
      break;
  }
}

// None here means that Read() returned false.
JsonToken JsonReader::ReadContentToken() {
  do {
    if (!Read()) return JsonToken::None;
  } while (tokenType_ == JsonToken::Comment);
  return tokenType_;
}

// Leaves the reader on the matching end token, not past it. For {"a":1} the start is at depth 0,
// the name and number at depth 1, and the closing brace at 0 again, which stops the loop. A
// property with a scalar value needs just the one extra Read().
void JsonReader::Skip() {
  if (tokenType_ == JsonToken::PropertyName) Read();
  if (IsStartToken(tokenType_)) {
    int depth = Depth();
    while (Read() && depth < Depth()) {
    }
  }
}

namespace {
std::string Quoted(const JsonScalar& v) { return ScalarText(v); }
}  // namespace

// Accepts integers, floats, which are rounded, and numeric strings. Whatever was converted is
// written back as an Integer token, so TokenType() and Value() agree with the returned number.
std::optional<std::int32_t> JsonReader::ReadAsInt32() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      // The end of an array also gives nullopt, so a caller looping over elements must look at
      // TokenType() to tell it from a null element.
      return std::nullopt;
    case JsonToken::Integer:
    case JsonToken::Float: {
      std::int64_t wide = 0;
      if (auto* i = std::get_if<std::int64_t>(&value_)) {
        wide = *i;
      } else if (auto* u = std::get_if<std::uint64_t>(&value_)) {
        // A large unsigned value could turn negative when cast to signed. Anything above the Int32
        // maximum is therefore replaced by 2^40, which is sure to fail the range check below.
        wide = *u > 0x7fffffffu ? std::int64_t{1} << 40 : static_cast<std::int64_t>(*u);
      } else {
        double d = std::holds_alternative<double>(value_)  ? std::get<double>(value_)
                   : std::holds_alternative<float>(value_) ? std::get<float>(value_)
                                                           : 0.0;
        // An overflow while rounding is turned into a reader error, so the caller gets the path
        // and line with it.
        try {
          wide = engine::RoundHalfEvenToInt32(d);
        } catch (const engine::OverflowException&) {
          throw CreateError("JSON integer " + Quoted(value_) + " is too large or small for an Int32.");
        }
      }
      if (wide < INT32_MIN || wide > INT32_MAX)
        throw CreateError("JSON integer " + Quoted(value_) + " is too large or small for an Int32.");
      // The value is stored as 64 bits because JsonScalar has no 32-bit alternative. The index is
      // not advanced, since Read() already counted this element.
      SetToken(JsonToken::Integer, wide, false);
      return static_cast<std::int32_t>(wide);
    }
    case JsonToken::String: {
      std::string s = std::get<std::string>(value_);
      // An empty string reads as null, and the token is changed to Null to match.
      if (s.empty()) {
        SetToken(JsonToken::Null, {}, false);
        return std::nullopt;
      }
      std::int32_t v = 0;
      if (!engine::TryParseInt32(s, v)) throw CreateError("Could not convert string to integer: " + s + ".");
      SetToken(JsonToken::Integer, std::int64_t{v}, false);
      return v;
    }
    default:
      throw CreateError("Error reading integer. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

std::optional<std::string> JsonReader::ReadAsString() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::String:
      return std::get<std::string>(value_);
    default:
      // Converts other scalars to their text, so a Boolean true comes back as "True". A token
      // without a value, such as undefined, falls through to the error.
      if (IsPrimitiveToken(t) && !IsNone(value_)) {
        std::string text = ScalarText(value_);
        SetToken(JsonToken::String, text, false);
        return text;
      }
      throw CreateError("Error reading string. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

// Bytes can come from a Bytes token, from a string holding a GUID or Base64, or from an array of
// integers between 0 and 255.
std::optional<JsonBytes> JsonReader::ReadAsBytes() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::Bytes:
      if (auto* b = std::get_if<JsonBytes>(&value_)) return *b;
      return std::nullopt;
    case JsonToken::String: {
      // This refers to the text inside value_, which SetToken replaces, so it must not be used
      // after that call.
      const std::string& s = std::get<std::string>(value_);
      JsonBytes data;
      // An empty string gives an empty byte list rather than nullopt, unlike the number, Boolean
      // and date reads. A 36-character text that is not a GUID is still tried as Base64.
      if (!s.empty()) {
        // Only the hyphenated form: 32 hex digits are also valid Base64.
        std::optional<Guid> guid = s.size() == 36 ? Guid::TryParse(s) : std::nullopt;
        if (guid) {
          const auto& b = guid->ToByteArray();
          data.assign(b.begin(), b.end());
        } else if (auto decoded = json_text::Base64Decode(s)) {
          data = std::move(*decoded);
        } else {
          throw CreateError("Could not convert string to bytes: the text is not valid Base64.");
        }
      }
      SetToken(JsonToken::Bytes, data, false);
      return data;
    }
    case JsonToken::StartArray: {
      // Consumes the array up to its end, so [1,255] gives two bytes. A null, a nested array or a
      // number outside 0 to 255 throws.
      JsonBytes data;
      while (true) {
        JsonToken e = ReadContentToken();
        if (e == JsonToken::None) throw CreateError("Unexpected end when reading bytes.");
        if (e == JsonToken::EndArray) break;
        auto* i = std::get_if<std::int64_t>(&value_);
        if (e != JsonToken::Integer || !i || *i < 0 || *i > 255)
          throw CreateError("Unexpected token when reading bytes: " + std::string(JsonTokenName(e)) + ".");
        data.push_back(static_cast<std::uint8_t>(*i));
      }
      // The array is already closed and was counted when it opened, so the single Bytes token
      // stands in for all of it without moving the parent's index.
      SetToken(JsonToken::Bytes, data, false);
      return data;
    }
    default:
      throw CreateError("Error reading bytes. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

std::optional<double> JsonReader::ReadAsDouble() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::Integer:
    case JsonToken::Float: {
      double d = 0;
      // Integers beyond 2^53 may lose precision here: 9007199254740993 becomes 9007199254740992.
      if (auto* i = std::get_if<std::int64_t>(&value_))
        d = static_cast<double>(*i);
      else if (auto* u = std::get_if<std::uint64_t>(&value_))
        d = static_cast<double>(*u);
      else if (auto* f = std::get_if<float>(&value_))
        d = *f;
      else if (auto* x = std::get_if<double>(&value_))
        d = *x;
      SetToken(JsonToken::Float, d, false);
      return d;
    }
    case JsonToken::String: {
      std::string s = std::get<std::string>(value_);
      if (s.empty()) {
        SetToken(JsonToken::Null, {}, false);
        return std::nullopt;
      }
      double d = 0;
      if (!json_text::TryParseDouble(s, d)) throw CreateError("Could not convert string to double: " + s + ".");
      SetToken(JsonToken::Float, d, false);
      return d;
    }
    default:
      throw CreateError("Error reading double. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

std::optional<bool> JsonReader::ReadAsBoolean() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::Boolean:
      return std::get<bool>(value_);
    case JsonToken::Integer:
    case JsonToken::Float: {
      // Any nonzero number is true, NaN included, because NaN != 0 holds. The compile-time test is
      // needed because the visitor must also compile for alternatives such as strings and dates.
      bool b = std::visit(
          [](const auto& x) -> bool {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_arithmetic_v<X>) return x != 0;
            return false;
          },
          value_);
      SetToken(JsonToken::Boolean, b, false);
      return b;
    }
    case JsonToken::String: {
      std::string s = std::get<std::string>(value_);
      if (s.empty()) {
        SetToken(JsonToken::Null, {}, false);
        return std::nullopt;
      }
      // Outer spaces and ASCII case are ignored, so " True " is accepted, but tabs are not
      // trimmed. The original text is kept for the error message.
      std::string trimmed = s;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
      for (auto& c : trimmed) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (trimmed != "true" && trimmed != "false") throw CreateError("Could not convert string to boolean: " + s + ".");
      SetToken(JsonToken::Boolean, trimmed == "true", false);
      return trimmed == "true";
    }
    default:
      throw CreateError("Error reading boolean. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

std::optional<engine::DateTime> JsonReader::ReadAsDateTime() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::Date:
      // A Date token may hold either date type. A DateTimeOffset is converted and written back, so
      // that Value() then holds the same DateTime that is returned.
      if (auto* d = std::get_if<engine::DateTime>(&value_)) return *d;
      if (auto* o = std::get_if<DateTimeOffset>(&value_)) {
        engine::DateTime d = o->DateTime();
        SetToken(JsonToken::Date, d, false);
        return d;
      }
      return std::nullopt;
    case JsonToken::String: {
      std::string s = std::get<std::string>(value_);
      if (s.empty()) {
        SetToken(JsonToken::Null, {}, false);
        return std::nullopt;
      }
      auto d = json_text::TryParseDateTime(s);
      if (!d) throw CreateError("Could not convert string to DateTime: " + s + ".");
      SetToken(JsonToken::Date, *d, false);
      return d;
    }
    default:
      throw CreateError("Error reading date. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}

// Mirrors ReadAsDateTime with the two date types swapped: here a plain DateTime is the one
// converted and written back.
std::optional<DateTimeOffset> JsonReader::ReadAsDateTimeOffset() {
  JsonToken t = ReadContentToken();
  switch (t) {
    case JsonToken::None:
    case JsonToken::Null:
    case JsonToken::EndArray:
      return std::nullopt;
    case JsonToken::Date:
      if (auto* o = std::get_if<DateTimeOffset>(&value_)) return *o;
      if (auto* d = std::get_if<engine::DateTime>(&value_)) {
        DateTimeOffset o(*d);
        SetToken(JsonToken::Date, o, false);
        return o;
      }
      return std::nullopt;
    case JsonToken::String: {
      std::string s = std::get<std::string>(value_);
      if (s.empty()) {
        SetToken(JsonToken::Null, {}, false);
        return std::nullopt;
      }
      auto o = json_text::TryParseDateTimeOffset(s);
      if (!o) throw CreateError("Could not convert string to DateTimeOffset: " + s + ".");
      SetToken(JsonToken::Date, *o, false);
      return o;
    }
    default:
      throw CreateError("Error reading date. Unexpected token: " + std::string(JsonTokenName(t)) + ".");
  }
}
