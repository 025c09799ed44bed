/*
 * Splits JSON text into tokens, also accepting comments, constructors, undefined, NaN and the
 * infinities. Read() picks a parse method by the current state; that method consumes text from
 * pos_ and passes a token to SetToken, whose new state steers the next call. Line breaks that are
 * consumed must be reported through NewLine, or later line numbers and positions drift. Errors
 * thrown by the parse methods here set the Error state first, after which Read() returns false.
 */
#include "foundation/json_stream/json_text_reader.h"

#include <charconv>
#include <limits>

#include "foundation/json_stream/number_text.h"

namespace {

bool IsDelimiter(char c) {
  switch (c) {
    case '\0':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case ',':
    case ']':
    case '}':
    case ')':
    case '/':
      return true;
    default:
      return false;
  }
}

// A character for an error message: printable ASCII as it is, anything else in hex.
std::string CharText(char c) {
  // Made unsigned so that bytes from 0x80 up do not become negative and index outside the hex
  // table. A line feed comes out as \x0A.
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string(1, c);
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
}

// Gives -1 for anything that is not a hex digit, which the escape parser tests for.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

JsonTextReader::JsonTextReader(std::string_view text) : text_(text) {
  // Skips a UTF-8 byte order mark. The line start moves along with pos_, so positions on the first
  // line count from after the mark.
  if (text_.size() >= 3 && static_cast<unsigned char>(text_[0]) == 0xEF &&
      static_cast<unsigned char>(text_[1]) == 0xBB && static_cast<unsigned char>(text_[2]) == 0xBF) {
    pos_ = lineStart_ = 3;
  }
}

int JsonTextReader::LineNumber() const {
  // Reports 0 until something has been read. A leading comment leaves the state at Start, hence
  // the extra check on the token type.
  if (CurrentState() == State::Start && LinePosition() == 0 && TokenType() != JsonToken::Comment) return 0;
  return line_;
}

// Counts bytes, not characters, so a two-byte UTF-8 letter moves the position by 2.
int JsonTextReader::LinePosition() const { return static_cast<int>(pos_ - lineStart_); }

bool JsonTextReader::Read() {
  // The loop is there for commas: ParsePostValue consumes one, changes the state and returns
  // false, and the next round parses what follows. States without a case, such as Closed and
  // Error, end the reading.
  while (true) {
    switch (CurrentState()) {
      case State::Start:
      case State::Property:
      case State::Array:
      case State::ArrayStart:
      case State::Constructor:
      case State::ConstructorStart:
        return ParseValue();
      case State::Object:
      case State::ObjectStart:
        return ParseObject();
      case State::PostValue:
        if (ParsePostValue()) return true;
        break;
      case State::Finished:
        return ParseFinished();
      default:
        return false;
    }
  }
}

// Does not return. The message quotes the character at pos_, so callers must leave pos_ on the
// offending character.
void JsonTextReader::Unexpected(const char* context) {
  std::string message = std::string(context) + CharText(Peek()) + ".";
  SetState(State::Error);
  throw CreateError(message);
}

void JsonTextReader::UnexpectedEnd() {
  SetState(State::Error);
  throw CreateError("Unexpected end when reading JSON.");
}

void JsonTextReader::SkipWhitespace() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\n') {
      NewLine(++pos_);
    } else if (c == '\r') {
      // A carriage return followed by a line feed counts as one line break. NewLine receives the
      // offset just past the break, where the next line starts.
      ++pos_;
      if (Peek() == '\n') ++pos_;
      NewLine(pos_);
    } else {
      return;
    }
  }
}

void JsonTextReader::ExpectDelimiter() {
  if (!IsDelimiter(Peek())) Unexpected("Unexpected character encountered while parsing value: ");
}

bool JsonTextReader::ParseValue() {
  SkipWhitespace();
  if (AtEnd()) {
    // Running out of text is allowed just before the first value, so blank input ends quietly.
    // After a property name, a comma or an opening bracket it is an error.
    if (CurrentState() == State::Start) {
      SetToken(JsonToken::None);
      SetFinished();
      return false;
    }
    UnexpectedEnd();
  }
  char c = text_[pos_];
  switch (c) {
    case '"':
      // The scratch buffer is moved into the token. That is fine for the next use because
      // ParseString clears it first.
      ParseString(scratch_);
      SetToken(JsonToken::String, std::move(scratch_));
      return true;
    case 't':
      ParseLiteral("true", JsonToken::Boolean, true, "boolean");
      return true;
    case 'f':
      ParseLiteral("false", JsonToken::Boolean, false, "boolean");
      return true;
    case 'n':
      // Both new and null begin with n, so the second letter decides.
      if (Peek(1) == 'e') {
        ParseConstructor();
      } else {
        ParseLiteral("null", JsonToken::Null, {}, "null");
      }
      return true;
    case 'u':
      ParseLiteral("undefined", JsonToken::Undefined, {}, "undefined");
      return true;
    case 'N':
      ParseLiteral("NaN", JsonToken::Float, std::numeric_limits<double>::quiet_NaN(), "NaN");
      return true;
    case 'I':
      ParseLiteral("Infinity", JsonToken::Float, std::numeric_limits<double>::infinity(), "Infinity");
      return true;
    case '-':
      if (Peek(1) == 'I') {
        ParseLiteral("-Infinity", JsonToken::Float, -std::numeric_limits<double>::infinity(), "-Infinity");
      } else {
        ParseNumber();
      }
      return true;
    case '/':
      // The comment becomes a token of its own and the state stays the same, so the next Read()
      // still expects a value here.
      ParseComment();
      return true;
    case '[':
      ++pos_;
      SetToken(JsonToken::StartArray);
      return true;
    case '{':
      ++pos_;
      SetToken(JsonToken::StartObject);
      return true;
    case ']':
      // Accepted here just for an empty array. After an element ParsePostValue handles the
      // bracket, and after a comma the state is Array, so [1,] ends in the error below.
      if (CurrentState() != State::ArrayStart) break;
      ++pos_;
      SetToken(JsonToken::EndArray);
      return true;
    case ')':
      if (CurrentState() != State::ConstructorStart) break;
      ++pos_;
      SetToken(JsonToken::EndConstructor);
      return true;
    default:
      if (c >= '0' && c <= '9') {
        ParseNumber();
        return true;
      }
      break;
  }
  Unexpected("Unexpected character encountered while parsing value: ");
}

bool JsonTextReader::ParseObject() {
  SkipWhitespace();
  if (AtEnd()) UnexpectedEnd();
  char c = text_[pos_];
  // As with arrays, the brace is taken here only directly after the opening one, so {"a":1,} is
  // refused.
  if (c == '}' && CurrentState() == State::ObjectStart) {
    ++pos_;
    SetToken(JsonToken::EndObject);
    return true;
  }
  if (c == '/') {
    ParseComment();
    return true;
  }
  if (c != '"') Unexpected("Invalid property identifier character: ");
  ParseString(scratch_);
  SkipWhitespace();
  // Only whitespace may stand between the name and the colon; a comment there is an error.
  if (Peek() != ':') {
    if (AtEnd()) UnexpectedEnd();
    Unexpected("Invalid character after parsing property name. Expected ':' but got: ");
  }
  ++pos_;
  SetToken(JsonToken::PropertyName, std::move(scratch_));
  return true;
}

// Takes any closing bracket without comparing it with the open container; SetToken does that
// through ValidateEnd and throws on a mismatch such as [1}.
bool JsonTextReader::ParsePostValue() {
  SkipWhitespace();
  if (AtEnd()) UnexpectedEnd();
  switch (text_[pos_]) {
    case '}':
      ++pos_;
      SetToken(JsonToken::EndObject);
      return true;
    case ']':
      ++pos_;
      SetToken(JsonToken::EndArray);
      return true;
    case ')':
      ++pos_;
      SetToken(JsonToken::EndConstructor);
      return true;
    case ',':
      ++pos_;
      // Returning false tells Read() that no token was produced and that it should go round again
      // in the new state.
      SetStateBasedOnCurrent();
      return false;
    case '/':
      ParseComment();
      return true;
    default:
      Unexpected("After parsing a value an unexpected character was encountered: ");
  }
}

// After the outermost value just whitespace and comments may follow, so "1 2" is an error. At the
// end the state stays Finished, and further calls return false again.
bool JsonTextReader::ParseFinished() {
  SkipWhitespace();
  if (AtEnd()) {
    SetToken(JsonToken::None);
    return false;
  }
  if (text_[pos_] == '/') {
    ParseComment();
    return true;
  }
  Unexpected("Additional text encountered after finished reading JSON content: ");
}

// Expects pos_ on the opening quote and leaves it after the closing one. The output holds the
// decoded text, with escapes resolved and malformed UTF-8 replaced.
void JsonTextReader::ParseString(std::string& out) {
  out.clear();
  ++pos_;  // the opening quote
  const auto* data = reinterpret_cast<const unsigned char*>(text_.data());
  const size_t size = text_.size();
  while (true) {
    // Plain ASCII is gathered into a run and appended in one go. The run stops at a quote, a
    // backslash, a control character or a non-ASCII byte, each handled below.
    size_t run = pos_;
    while (run < size) {
      unsigned char c = data[run];
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++run;
    }
    out.append(text_.data() + pos_, run - pos_);
    pos_ = run;
    if (pos_ >= size) {
      SetState(State::Error);
      throw CreateError("Unterminated string. Expected delimiter: \".");
    }
    unsigned char c = data[pos_];
    if (c == '"') {
      ++pos_;
      return;
    }
    if (c >= 0x80) {
      size_t n = json_text::Utf8SequenceLength(data + pos_, data + size);
      // A malformed sequence costs one byte and yields one U+FFFD, so decoding resumes at the very
      // next byte.
      if (n == 0) {
        json_text::AppendUtf8(out, 0xFFFD);
        ++pos_;
      } else {
        out.append(text_.data() + pos_, n);
        pos_ += n;
      }
      continue;
    }
    // Raw line breaks are refused here too, so a string cannot span lines and needs no NewLine
    // calls.
    if (c < 0x20) {
      SetState(State::Error);
      throw CreateError("Invalid character in string: control characters must be escaped.");
    }
    // An escape sequence.
    ++pos_;
    if (pos_ >= size) {
      SetState(State::Error);
      throw CreateError("Unterminated string. Expected delimiter: \".");
    }
    char e = text_[pos_++];
    switch (e) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        // Reads four hex digits and moves pos_ only if all four are valid. The digits 00E9 build
        // up to 0xE9, four bits at a time.
        auto readUnit = [&](char32_t& unit) {
          if (pos_ + 4 > size) return false;
          unit = 0;
          for (int i = 0; i < 4; ++i) {
            int h = Hex(text_[pos_ + i]);
            if (h < 0) return false;
            unit = unit << 4 | static_cast<char32_t>(h);
          }
          pos_ += 4;
          return true;
        };
        char32_t unit = 0;
        if (!readUnit(unit)) {
          SetState(State::Error);
          throw CreateError("Invalid Unicode escape sequence.");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && Peek() == '\\' && Peek(1) == 'u') {
          size_t save = pos_;
          pos_ += 2;
          char32_t low = 0;
          if (readUnit(low) && low >= 0xDC00 && low <= 0xDFFF) {
            // Joins a surrogate pair into one code point: D83D and DE00 give 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          } else {
            pos_ = save;  // a lone high surrogate; the next escape is read on its own
          }
        }
        json_text::AppendUtf8(out, unit);  // lone surrogates become U+FFFD
        break;
      }
      default:
        // Steps back so the reported position is that of the bad escape letter.
        --pos_;
        SetState(State::Error);
        throw CreateError("Bad JSON escape sequence: \\" + CharText(e) + ".");
    }
  }
}

void JsonTextReader::ParseNumber() {
  size_t start = pos_;
  if (Peek() == '-') ++pos_;
  auto digit = [&] { return Peek() >= '0' && Peek() <= '9'; };
  // A leading zero stands alone. In 01 the scan stops after the 0, and the delimiter check below
  // rejects the 1.
  if (Peek() == '0') {
    ++pos_;
  } else if (digit()) {
    while (digit()) ++pos_;
  } else {
    Unexpected("Unexpected character encountered while parsing number: ");
  }
  bool isFloat = false;
  if (Peek() == '.') {
    isFloat = true;
    ++pos_;
    if (!digit()) Unexpected("Unexpected character encountered while parsing number: ");
    while (digit()) ++pos_;
  }
  if (Peek() == 'e' || Peek() == 'E') {
    isFloat = true;
    ++pos_;
    if (Peek() == '+' || Peek() == '-') ++pos_;
    if (!digit()) Unexpected("Unexpected character encountered while parsing number: ");
    while (digit()) ++pos_;
  }
  if (!IsDelimiter(Peek())) Unexpected("Unexpected character encountered while parsing number: ");
  std::string_view number = text_.substr(start, pos_ - start);
  // The spelling decides the type, not the value: 100 is an Integer, while 1e2 is a Float. An
  // integer outside the signed 64-bit range, such as 9223372036854775808, is an error and does not
  // fall back to a double.
  if (!isFloat) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc()) {
      SetState(State::Error);
      throw CreateError("JSON integer " + std::string(number) + " is too large or small for an Int64.");
    }
    SetToken(JsonToken::Integer, value);
  } else {
    double value = 0;
    json_text::TryParseDouble(number, value);
    SetToken(JsonToken::Float, value);
  }
}

void JsonTextReader::ParseLiteral(std::string_view word, JsonToken token, JsonScalar value, const char* kind) {
  // Tells cut-off text from wrong text: "tru" at the end of the input reports an unexpected end,
  // while "trx" goes on to the mismatch error.
  if (text_.size() - pos_ < word.size()) {
    if (word.starts_with(text_.substr(pos_))) UnexpectedEnd();
  }
  if (text_.substr(pos_, word.size()) != word) {
    SetState(State::Error);
    throw CreateError(std::string("Error parsing ") + kind + " value.");
  }
  pos_ += word.size();
  // Checked after pos_ has moved past the word, so that truex is refused and the message names the
  // x.
  ExpectDelimiter();
  SetToken(token, std::move(value));
}

// Handles the opening of a constructor: new Date( gives a StartConstructor token with the value
// "Date". The arguments then arrive as ordinary values until the closing parenthesis.
void JsonTextReader::ParseConstructor() {
  if (text_.substr(pos_, 3) != "new") Unexpected("Unexpected character encountered while parsing value: ");
  pos_ += 3;
  // At least one whitespace character must follow the keyword, so newDate( is refused.
  if (Peek() != ' ' && Peek() != '\t' && Peek() != '\n' && Peek() != '\r') {
    if (AtEnd()) UnexpectedEnd();
    Unexpected("Unexpected character while parsing constructor: ");
  }
  SkipWhitespace();
  size_t start = pos_;
  // The name may hold ASCII letters, digits, underscore and dollar sign. A dotted name stops at
  // the dot and fails the check for the parenthesis.
  auto nameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  };
  while (nameChar(Peek())) ++pos_;
  std::string name(text_.substr(start, pos_ - start));
  SkipWhitespace();
  if (AtEnd()) {
    SetState(State::Error);
    throw CreateError("Unexpected end while parsing constructor.");
  }
  if (name.empty() || Peek() != '(') Unexpected("Unexpected character while parsing constructor: ");
  ++pos_;
  SetToken(JsonToken::StartConstructor, std::move(name));
}

void JsonTextReader::ParseComment() {
  ++pos_;  // the slash
  std::string text;
  if (Peek() == '*') {
    ++pos_;
    size_t start = pos_;
    while (true) {
      if (AtEnd()) {
        SetState(State::Error);
        throw CreateError("Unexpected end while parsing comment.");
      }
      char c = text_[pos_];
      if (c == '*' && Peek(1) == '/') break;
      ++pos_;
      // Line breaks inside the comment are counted here because SkipWhitespace does not see them.
      if (c == '\n') {
        NewLine(pos_);
      } else if (c == '\r') {
        if (Peek() == '\n') ++pos_;
        NewLine(pos_);
      }
    }
    text = json_text::SanitizeUtf8(text_.substr(start, pos_ - start));
    pos_ += 2;
  } else if (Peek() == '/') {
    ++pos_;
    size_t start = pos_;
    while (!AtEnd() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    // The line break stays unread, so the next SkipWhitespace counts it. The end of the text also
    // ends such a comment without an error.
    text = json_text::SanitizeUtf8(text_.substr(start, pos_ - start));
  } else {
    if (AtEnd()) {
      SetState(State::Error);
      throw CreateError("Unexpected end while parsing comment.");
    }
    Unexpected("Error parsing comment. Expected: *, got ");
  }
  SetToken(JsonToken::Comment, std::move(text));
}
