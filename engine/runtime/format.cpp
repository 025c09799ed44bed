/*
 * Expands composite format strings into text. FormatWith copies literal characters until it meets
 * an item, reads the item's index, alignment and format in that order, and then asks the chosen
 * FormatArg for its text. ToString dispatches on the type held by the argument, so the item format
 * reaches the matching number, date or span formatter. Any malformed input leaves by
 * FormatException, and the partly built text is dropped.
 */
#include "engine/runtime/format.h"

#include "engine/runtime/date_format.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/time_span_format.h"

namespace engine {
namespace {

[[noreturn]] void FormatError() { throw FormatException("Input string was not in a correct format."); }

// The digit loops stop once the value reaches these limits, so an int cannot overflow: the largest
// value reached is 9,999,999. A width with digits left over then fails, because a digit is neither
// ':' nor '}'.
constexpr int kIndexLimit = 1'000'000;
constexpr int kWidthLimit = 1'000'000;

// Characters as the reader sees them: UTF-8 continuation bytes do not count.
size_t TextLength(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
  struct Visitor {
    std::string_view f;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(char v) const { return std::string(1, v); }
    std::string operator()(const Signed& v) const { return FormatSignedInteger(v.value, v.bits, f); }
    std::string operator()(std::uint64_t v) const { return FormatUnsignedInteger(v, f); }
    std::string operator()(float v) const { return FormatNumber(v, f); }
    std::string operator()(double v) const { return FormatNumber(v, f); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const DateTime& v) const { return FormatDateTime(v, f); }
    std::string operator()(const TimeSpan& v) const { return FormatTimeSpan(v, f); }
    std::string operator()(const Writer& w) const { return w ? w(f) : std::string(); }
  };
  return std::visit(Visitor{format}, value_);
}

std::string FormatWith(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t len = format.size();
  size_t pos = 0;
  char ch = 0;
  while (true) {
    while (pos < len) {
      ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}')
          pos++;
        else
          FormatError();
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          pos++;
        } else {
          // Step back onto the brace, so that pos == len below means only that the text has ended.
          // A lone '{' at the very end still reaches the item parser and fails there.
          pos--;
          break;
        }
      }
      // For a doubled brace ch holds one of the two, so "{{" yields a single "{".
      out += ch;
    }
    if (pos == len) break;
    pos++;  // the opening brace
    if (pos == len || (ch = format[pos]) < '0' || ch > '9') FormatError();
    int index = 0;
    do {
      index = index * 10 + ch - '0';
      if (++pos == len) FormatError();
      ch = format[pos];
    } while (ch >= '0' && ch <= '9' && index < kIndexLimit);
    if (index >= static_cast<int>(args.size()))
      throw FormatException(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    while (pos < len && (ch = format[pos]) == ' ') pos++;
    bool leftJustify = false;
    int width = 0;
    if (ch == ',') {
      pos++;
      while (pos < len && format[pos] == ' ') pos++;
      if (pos == len) FormatError();
      ch = format[pos];
      if (ch == '-') {
        leftJustify = true;
        if (++pos == len) FormatError();
        ch = format[pos];
      }
      if (ch < '0' || ch > '9') FormatError();
      do {
        width = width * 10 + ch - '0';
        if (++pos == len) FormatError();
        ch = format[pos];
      } while (ch >= '0' && ch <= '9' && width < kWidthLimit);
    }
    while (pos < len && (ch = format[pos]) == ' ') pos++;
    std::string_view itemFormat;
    if (ch == ':') {
      // The item format runs to the first '}'. Braces cannot be escaped inside it, and a '{' there
      // is an error.
      size_t start = ++pos;
      while (true) {
        if (pos == len) FormatError();
        ch = format[pos];
        if (ch == '}') break;
        if (ch == '{') FormatError();
        pos++;
      }
      itemFormat = format.substr(start, pos - start);
    } else if (ch != '}') {
      FormatError();
    }
    pos++;  // the closing brace
    std::string text = args[static_cast<size_t>(index)].ToString(itemFormat);
    size_t shown = TextLength(text);
    // Compare before subtracting, since the sizes are unsigned and would wrap. Width 5 with "42"
    // gives 3 spaces; text longer than the width is kept whole.
    size_t pad = static_cast<size_t>(width) > shown ? static_cast<size_t>(width) - shown : 0;
    if (!leftJustify && pad) out.append(pad, ' ');
    out += text;
    if (leftJustify && pad) out.append(pad, ' ');
  }
  return out;
}

}  // namespace engine
