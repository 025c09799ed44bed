/*
 * Builds path text such as a.b[2]['c d'] from a chain of container positions. BuildPath lets each
 * position append its own step to one string, from the outermost container inwards.
 */
#include "foundation/json_stream/json_position.h"

namespace {

bool NeedsBrackets(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    // Where char is signed, bytes from 0x80 up are negative and would never equal 0xC2 or 0xE2
    // without this cast.
    unsigned char c = static_cast<unsigned char>(name[i]);
    switch (c) {
      case '.':
      case ' ':
      case '\'':
      case '/':
      case '"':
      case '[':
      case ']':
      case '(':
      case ')':
      case '\t':
      case '\n':
      case '\r':
      case '\f':
      case '\b':
      case '\\':
        return true;
      default:
        break;
    }
    // U+0085, U+2028 and U+2029 in UTF-8.
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x85) return true;
    if (c == 0xE2 && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(name[i + 2]) == 0xA8 || static_cast<unsigned char>(name[i + 2]) == 0xA9))
      return true;
  }
  return false;
}

}  // namespace

void JsonPosition::AppendTo(std::string& path) const {
  switch (type) {
    case JsonContainerType::Object:
      if (NeedsBrackets(propertyName)) {
        path += "['";
        // Quotes and backslashes are escaped so that the closing quote stays unambiguous: it's
        // becomes ['it\'s'].
        for (char c : propertyName) {
          if (c == '\'' || c == '\\') path += '\\';
          path += c;
        }
        path += "']";
      } else {
        // The first name gets no leading dot; bracketed steps never have one.
        if (!path.empty()) path += '.';
        path += propertyName;
      }
      break;
    case JsonContainerType::Array:
    case JsonContainerType::Constructor:
      path += '[';
      path += std::to_string(position);
      path += ']';
      break;
    case JsonContainerType::None:
      break;
  }
}

std::string JsonPosition::BuildPath(std::span<const JsonPosition> positions, const JsonPosition* current) {
  std::string path;
  for (const auto& p : positions) p.AppendTo(path);
  // The current position is the innermost step, so it comes last; null leaves it out.
  if (current) current->AppendTo(path);
  return path;
}
