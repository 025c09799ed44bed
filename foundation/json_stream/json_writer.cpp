/*
 * Keeps the token order valid while a derived class writes the characters. The derived methods
 * call the InternalWrite functions, which go through AutoComplete: it looks up the next state,
 * throws or emits separators through virtual calls, and then moves state_. Closing takes its own
 * path through AutoCompleteClose, which pops containers and asks for their end tokens. The
 * innermost container is current_, and stack_ holds those around it. WriteToken feeds a reader's
 * tokens into the same public methods.
 */
#include "foundation/json_stream/json_writer.h"

#include "foundation/json_stream/json_reader.h"

namespace {

using State = JsonWriter::State;

// Indexed by the number of the state, so the order must match State.
constexpr std::string_view kStateNames[] = {"Start", "Property",         "ObjectStart", "Object", "ArrayStart",
                                            "Array", "ConstructorStart", "Constructor", "Closed", "Error"};

// Rows: what is written; columns: the state it is written in; cells: the state after.
enum Row { kStartObject, kStartArray, kStartConstructor, kProperty, kComment, kRaw, kValue };
constexpr State E = State::Error;
// Rows must follow Row and columns State, since both are used as plain indexes. For example, a
// name in ObjectStart leads to Property, a value there leads to Object, and a second value in
// Object is an error because a name must come first.
constexpr State kTable[7][10] = {
    // Start, Property, ObjectStart, Object, ArrayStart, Array, ConstructorStart, Constructor, Closed, Error
    {State::ObjectStart, State::ObjectStart, E, E, State::ObjectStart, State::ObjectStart, State::ObjectStart,
     State::ObjectStart, E, E},
    {State::ArrayStart, State::ArrayStart, E, E, State::ArrayStart, State::ArrayStart, State::ArrayStart,
     State::ArrayStart, E, E},
    {State::ConstructorStart, State::ConstructorStart, E, E, State::ConstructorStart, State::ConstructorStart,
     State::ConstructorStart, State::ConstructorStart, E, E},
    {State::Property, E, State::Property, State::Property, E, E, E, E, E, E},
    {State::Start, State::Property, State::ObjectStart, State::Object, State::ArrayStart, State::Array,
     State::Constructor, State::Constructor, E, E},
    {State::Start, State::Object, E, E, State::Array, State::Array, State::Constructor, State::Constructor, E, E},
    {State::Start, State::Object, E, E, State::Array, State::Array, State::Constructor, State::Constructor, E, E},
};

// The kinds without a row of their own share kValue, because the state after a scalar does not
// depend on its type.
Row RowOf(JsonToken t) {
  switch (t) {
    case JsonToken::StartObject:
      return kStartObject;
    case JsonToken::StartArray:
      return kStartArray;
    case JsonToken::StartConstructor:
      return kStartConstructor;
    case JsonToken::PropertyName:
      return kProperty;
    case JsonToken::Comment:
      return kComment;
    case JsonToken::Raw:
      return kRaw;
    default:
      return kValue;
  }
}

}  // namespace

std::string JsonWriter::Path() const {
  if (current_.type == JsonContainerType::None) return {};
  // Right after a start token the new container has no element or name yet, so the path is built
  // from the containers around it alone.
  bool insideContainer =
      state_ != State::ArrayStart && state_ != State::ConstructorStart && state_ != State::ObjectStart;
  return JsonPosition::BuildPath(stack_, insideContainer ? &current_ : nullptr);
}

void JsonWriter::Fail(const std::string& message) {
  throw JsonWriterException(FormatJsonPositionMessage(message, Path(), false, 0, 0), Path());
}

// Checks before it writes, so a refused token adds no separator and leaves state_ unchanged. The
// comma goes out before the line break.
void JsonWriter::AutoComplete(JsonToken token) {
  Row row = RowOf(token);
  State next = kTable[row][static_cast<int>(state_)];
  // A finished top-level value can leave the state at Start, where the table would allow another
  // one; completedValue_ is what stops it. Comments may still follow.
  if (next == State::Error || (completedValue_ && Top() == 0 && row != kComment))
    Fail("Token " + std::string(JsonTokenName(token)) + " in state " +
         std::string(kStateNames[static_cast<int>(state_)]) + " would result in an invalid JSON object.");
  if ((state_ == State::Object || state_ == State::Array || state_ == State::Constructor) &&
      token != JsonToken::Comment)
    WriteValueDelimiter();
  if (formatting_ == Formatting::Indented) {
    if (state_ == State::Property) WriteIndentSpace();
    if (state_ == State::Array || state_ == State::ArrayStart || state_ == State::Constructor ||
        state_ == State::ConstructorStart || (token == JsonToken::PropertyName && state_ != State::Start))
      WriteIndent();
  }
  state_ = next;
}

// AutoComplete runs before the push, so the start token is indented at its parent's level. A
// current_ of type None is not pushed, which keeps Top() equal to the number of open containers.
void JsonWriter::InternalWriteStart(JsonToken token, JsonContainerType container) {
  if (Top() >= maxDepth_) Fail("The writer's MaxDepth of " + std::to_string(maxDepth_) + " has been exceeded.");
  UpdateScopeWithFinishedValue();
  AutoComplete(token);
  if (current_.type != JsonContainerType::None) stack_.push_back(std::move(current_));
  current_ = JsonPosition(container);
}

void JsonWriter::InternalWritePropertyName(std::string_view name) {
  AutoComplete(JsonToken::PropertyName);
  current_.propertyName.assign(name);
}

void JsonWriter::InternalWriteValue(JsonToken token) {
  UpdateScopeWithFinishedValue();
  AutoComplete(token);
  // With no container open, this value was the whole document. Containers set the flag in
  // AutoCompleteClose instead.
  if (Top() == 0) completedValue_ = true;
}

void JsonWriter::InternalWriteComment() { AutoComplete(JsonToken::Comment); }

JsonContainerType JsonWriter::Pop() {
  JsonContainerType type = current_.type;
  if (stack_.empty()) {
    current_ = JsonPosition();
  } else {
    current_ = std::move(stack_.back());
    stack_.pop_back();
  }
  return type;
}

// Used after a pop: the container now on top holds at least the one just closed, so it gets the
// state that makes the next item start with a comma.
void JsonWriter::UpdateCurrentState() {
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
      state_ = State::Start;
      break;
  }
}

// Finds the nearest open container of the type and closes everything down to it. With object,
// array, object open and an array to close, stack_ has 2 entries and the match is at 1, so levels
// is 2 - 1 + 1 = 2.
void JsonWriter::AutoCompleteClose(JsonContainerType type) {
  int levels = 0;
  if (current_.type == type) {
    levels = 1;
  } else {
    for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
      if (stack_[i].type == type) {
        levels = static_cast<int>(stack_.size()) - i + 1;
        break;
      }
    }
  }
  if (levels == 0 || current_.type == JsonContainerType::None) Fail("No token to close.");
  for (int i = 0; i < levels; ++i) {
    // A name still waiting for its value gets null, as in {"a":null}. This must come before Pop,
    // while the object is still current_.
    if (state_ == State::Property) WriteNull();
    JsonContainerType closed = Pop();
    JsonToken token = closed == JsonContainerType::Object  ? JsonToken::EndObject
                      : closed == JsonContainerType::Array ? JsonToken::EndArray
                                                           : JsonToken::EndConstructor;
    // state_ still describes the container just popped, so an empty one closes on the same line,
    // as {} or [].
    if (formatting_ == Formatting::Indented && state_ != State::ObjectStart && state_ != State::ArrayStart &&
        state_ != State::ConstructorStart)
      WriteIndent();
    WriteEndToken(token);
    UpdateCurrentState();
  }
  if (Top() == 0) completedValue_ = true;
}

void JsonWriter::WriteEnd() {
  if (current_.type == JsonContainerType::None) Fail("No token to close.");
  AutoCompleteClose(current_.type);
}

// Each WriteEnd closes one container, so the loop ends; after that the Closed state refuses every
// further token.
void JsonWriter::Close() {
  while (Top() > 0) WriteEnd();
  Flush();
  state_ = State::Closed;
}

void JsonWriter::WriteScalar(const JsonScalar& value) {
  struct Visitor {
    JsonWriter& w;
    void operator()(std::monostate) const { w.WriteNull(); }
    void operator()(std::int64_t v) const { w.WriteValue(v); }
    void operator()(std::uint64_t v) const { w.WriteValue(v); }
    void operator()(double v) const { w.WriteValue(v); }
    void operator()(float v) const { w.WriteValue(v); }
    void operator()(bool v) const { w.WriteValue(v); }
    void operator()(const std::string& v) const { w.WriteValue(std::string_view(v)); }
    void operator()(const JsonBytes& v) const { w.WriteValue(v); }
    void operator()(const engine::DateTime& v) const { w.WriteValue(v); }
    void operator()(const DateTimeOffset& v) const { w.WriteValue(v); }
    void operator()(const Guid& v) const { w.WriteValue(v); }
    void operator()(const engine::TimeSpan& v) const { w.WriteValue(v); }
    void operator()(const Uri& v) const { w.WriteValue(v); }
  };
  std::visit(Visitor{*this}, value);
}

void JsonWriter::WriteToken(JsonReader& reader, bool writeChildren) {
  JsonToken first = reader.TokenType();
  // Sets where the copy loop stops. A scalar at depth 3 gives 4, and 3 < 3 ends it after one
  // token. A container start at depth 3 gives 3, and 2 < 3 keeps it going until an end token at
  // depth 3 makes it 2 < 2. With no current token, -1 lets it run until Read returns false.
  int initialDepth = first == JsonToken::None ? -1 : IsStartToken(first) ? reader.Depth() : reader.Depth() + 1;
  auto text = [&]() -> std::string {
    const JsonScalar& v = reader.Value();
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ScalarText(v);
  };
  do {
    switch (reader.TokenType()) {
      case JsonToken::None:
        break;
      case JsonToken::StartObject:
        WriteStartObject();
        break;
      case JsonToken::StartArray:
        WriteStartArray();
        break;
      case JsonToken::StartConstructor:
        WriteStartConstructor(text());
        break;
      case JsonToken::PropertyName:
        WritePropertyName(text());
        break;
      case JsonToken::Comment:
        if (IsNone(reader.Value())) {
          WriteComment(std::nullopt);
        } else {
          WriteComment(text());
        }
        break;
      case JsonToken::Raw:
        WriteRawValue(text());
        break;
      case JsonToken::String:
        WriteValue(text());
        break;
      case JsonToken::Null:
        WriteNull();
        break;
      case JsonToken::Undefined:
        WriteUndefined();
        break;
      case JsonToken::EndObject:
        WriteEndObject();
        break;
      case JsonToken::EndArray:
        WriteEndArray();
        break;
      case JsonToken::EndConstructor:
        WriteEndConstructor();
        break;
      default:
        // Numbers, booleans, dates and bytes are written by the type the value holds, not by the
        // token kind.
        WriteScalar(reader.Value());
        break;
    }
  } while (initialDepth - 1 < reader.Depth() - (IsEndToken(reader.TokenType()) ? 1 : 0) && writeChildren &&
           reader.Read());
  if (writeChildren && initialDepth > reader.Depth() - (IsEndToken(reader.TokenType()) ? 1 : 0) + 1)
    Fail("Unexpected end when reading token.");
}
