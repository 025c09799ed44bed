#pragma once
// The pull reader: Read() moves to the next token; TokenType(), Value(), Depth() and
// Path() describe it. Integers arrive as 64-bit signed numbers, other numbers as
// doubles. Containers nested deeper than MaxDepth() are refused with an error.
//
// Subclasses produce tokens with SetToken(); this base keeps the container stack,
// the path and the depth, checks that ends match their starts, and offers the typed
// reads over any token source.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json_stream/json_exception.h"
#include "foundation/json_stream/json_position.h"
#include "foundation/json_stream/json_scalar.h"
#include "foundation/json_stream/json_token.h"

class JsonReader {
 public:
  enum class State : int {
    Start = 0,
    Complete = 1,
    Property = 2,
    ObjectStart = 3,
    Object = 4,
    ArrayStart = 5,
    Array = 6,
    Closed = 7,
    PostValue = 8,
    ConstructorStart = 9,
    Constructor = 10,
    Error = 11,
    Finished = 12,
  };

  JsonReader() = default;
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;
  virtual ~JsonReader() = default;

  // Moves to the next token; false at the end of the content.
  virtual bool Read() = 0;
  virtual void Close() {
    state_ = State::Closed;
    tokenType_ = JsonToken::None;
    value_ = {};
  }

  JsonToken TokenType() const { return tokenType_; }
  const JsonScalar& Value() const { return value_; }
  // For loaders that keep the value: they may move the text out before the next Read().
  JsonScalar& MutableValue() { return value_; }
  State CurrentState() const { return state_; }

  // Number of containers around the current token (a container's own start and end
  // tokens count at the depth of the container's parent).
  virtual int Depth() const;
  virtual std::string Path() const;
  // A line-information view of this reader, or nullptr when it has none.
  virtual const IJsonLineInfo* LineInfo() const { return nullptr; }

  int MaxDepth() const { return maxDepth_; }
  void SetMaxDepth(int depth) { maxDepth_ = depth; }

  // Typed reads: move to the next content token (comments skipped) and read it as the
  // type. Null, the end of an array and the end of the content give nullopt; a token
  // of another kind is a JsonReaderException.
  virtual std::optional<std::int32_t> ReadAsInt32();
  virtual std::optional<std::string> ReadAsString();
  virtual std::optional<JsonBytes> ReadAsBytes();
  virtual std::optional<double> ReadAsDouble();
  virtual std::optional<bool> ReadAsBoolean();
  virtual std::optional<engine::DateTime> ReadAsDateTime();
  virtual std::optional<DateTimeOffset> ReadAsDateTimeOffset();

  // Skips the children of the current container token (a property skips its value).
  void Skip();

  // A reader error at the current position, with the path and line text appended.
  JsonReaderException CreateError(const std::string& message) const;

 protected:
  void SetToken(JsonToken token, JsonScalar value = {}, bool updateIndex = true);
  // After a comma: back to the state of the enclosing container.
  void SetStateBasedOnCurrent();
  void SetPostValueState(bool updateIndex);
  void SetFinished() { state_ = State::Finished; }
  void SetState(State s) { state_ = s; }
  JsonContainerType Peek() const { return current_.type; }
  // Reads on, skipping comments; the new token type (None at the end).
  JsonToken ReadContentToken();

 private:
  void Push(JsonContainerType type);
  JsonContainerType Pop();
  void ValidateEnd(JsonToken endToken);
  void UpdateScopeWithFinishedValue() {
    if (current_.hasIndex) ++current_.position;
  }

  JsonToken tokenType_ = JsonToken::None;
  JsonScalar value_;
  State state_ = State::Start;
  JsonPosition current_;
  std::vector<JsonPosition> stack_;
  int maxDepth_ = JsonMaxDepth;
};
