#pragma once
// The pull reader over JSON text (UTF-8). It reads standard JSON plus what the token
// kinds allow beyond it: comments ("/*...*/" and "//..."), constructors
// ("new Name(...)"), undefined, NaN and the infinities. Malformed UTF-8 inside strings
// and comments becomes U+FFFD, as the platform's text decoding does; unescaped control
// characters in strings, trailing commas and text after the value are errors.
// The text must outlive the reader.
#include <string>
#include <string_view>

#include "foundation/json_stream/json_reader.h"

class JsonTextReader : public JsonReader, public IJsonLineInfo {
 public:
  explicit JsonTextReader(std::string_view text);

  bool Read() override;
  const IJsonLineInfo* LineInfo() const override { return this; }

  // Where the reader stands: the line (from 1) and the characters consumed on it.
  bool HasLineInfo() const override { return true; }
  int LineNumber() const override;
  int LinePosition() const override;

 private:
  bool ParseValue();
  bool ParseObject();
  bool ParsePostValue();  // false after a comma: the caller reads on
  bool ParseFinished();
  void ParseString(std::string& out);
  void ParseNumber();
  void ParseLiteral(std::string_view word, JsonToken token, JsonScalar value, const char* kind);
  void ParseConstructor();
  void ParseComment();
  void SkipWhitespace();
  void ExpectDelimiter();
  [[noreturn]] void Unexpected(const char* context);
  [[noreturn]] void UnexpectedEnd();

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void NewLine(size_t nextLineStart) {
    ++line_;
    lineStart_ = nextLineStart;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
  std::string scratch_;
};
