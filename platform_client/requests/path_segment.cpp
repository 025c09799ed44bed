/*
 * Percent-encodes one path segment byte by byte, so that a slash inside it becomes %2F and cannot
 * split the path.
 */
#include "platform_client/requests/path_segment.h"

std::string EscapePathSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A segment of dots alone, such as "..", becomes %2E%2E so it is not written as a parent step;
  // "a.b" keeps its dot.
  const bool onlyDots = !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
  std::string out;
  out.reserve(segment.size());
  // Unsigned, so bytes from 0x80 up give valid table indexes: 0xC3 becomes %C3.
  for (unsigned char c : segment) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '~' || (c == '.' && !onlyDots);
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}
