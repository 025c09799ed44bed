/*
 * Measures, trims, pads and splits UTF-8 cell text without changing its input. Lengths come from
 * json_text::Utf8SequenceLength through LengthAt, while Trim calls that function directly because
 * it must tell a malformed byte from a real character. Definition and Configuration cut at the
 * same point, so a change to one needs the same change in the other.
 */
#include "puzzle_engine/level/cell_text.h"

#include "foundation/json_stream/text_encoding.h"

namespace CellText {

namespace {

// The code point at p (length n), or U+FFFD for a malformed byte.
char32_t Decode(const unsigned char* p, std::size_t n) {
  // The caller passes a length already checked by Utf8SequenceLength; the masks strip the length
  // bits of the lead byte.
  if (n == 1) return *p;
  char32_t cp = *p & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < n; ++i) cp = cp << 6 | (p[i] & 0x3F);
  return cp;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Answers at least 1, so that a loop stepping by it always advances, even over malformed bytes.
std::size_t LengthAt(const unsigned char* p, const unsigned char* end) {
  std::size_t n = json_text::Utf8SequenceLength(p, end);
  return n == 0 ? 1 : n;
}

}  // namespace

std::size_t FirstCodePointLength(std::string_view text) {
  if (text.empty()) return 0;
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  return LengthAt(p, p + text.size());
}

std::size_t CodePointCount(std::string_view text) {
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  auto* end = p + text.size();
  std::size_t count = 0;
  while (p < end) {
    p += LengthAt(p, end);
    ++count;
  }
  return count;
}

std::string_view Trim(std::string_view text) {
  auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  auto* end = begin + text.size();
  // Leading.
  while (begin < end) {
    std::size_t n = json_text::Utf8SequenceLength(begin, end);
    if (n == 0 || !IsWhiteSpace(Decode(begin, n))) break;
    begin += n;
  }
  // Trailing: step back to the start of the last code point.
  while (end > begin) {
    // Steps back over continuation bytes (10xxxxxx), at most three of them, as a code point has no
    // more than four bytes.
    const unsigned char* last = end - 1;
    while (last > begin && (*last & 0xC0) == 0x80 && end - last < 4) --last;
    std::size_t n = json_text::Utf8SequenceLength(last, end);
    // The sequence must finish exactly at the end; stray continuation bytes after a space
    // therefore stop the trimming.
    if (n == 0 || last + n != end || !IsWhiteSpace(Decode(last, n))) break;
    end = last;
  }
  return std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

std::string Centre(std::string_view text, std::size_t width) {
  std::size_t count = CodePointCount(text);
  if (count >= width) return std::string(text);
  std::size_t missing = width - count;
  // "ab" in width 5 misses 3: two spaces go left, one right.
  std::size_t left = (missing + 1) / 2;
  std::string out(left, ' ');
  out += text;
  out.append(missing - left, ' ');
  return out;
}

std::string Definition(const std::string& cellText) {
  // A byte search suffices, since no byte of a multi-byte UTF-8 character equals "_". Both "b_3"
  // and "b3" give "b", with configuration "3".
  const auto underscore = cellText.find('_');
  if (underscore != std::string::npos) return cellText.substr(0, underscore);
  return cellText.substr(0, FirstCodePointLength(cellText));
}

std::string Configuration(const std::string& cellText) {
  const auto underscore = cellText.find('_');
  if (underscore != std::string::npos) return cellText.substr(underscore + 1);
  return cellText.substr(FirstCodePointLength(cellText));
}

}  // namespace CellText
