/*
 * Builds an escaped copy of a text, byte by byte, for use inside a log line.
 */
#include "engine/runtime/log_text.h"

namespace engine {

std::string EscapedForLog(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      // Doubling the backslash keeps a literal "\n" in the input distinct from an escaped line
      // feed.
      case '\\': out += "\\\\"; break;
      default:
        // The unsigned value matters here: UTF-8 bytes from 0x80 up pass unchanged, while 0x1B
        // becomes "\x1B".
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += digits[byte >> 4];
          out += digits[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace engine
