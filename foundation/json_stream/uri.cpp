/*
 * Accepts a text that has a valid scheme, something after the colon and no blanks; the constructor
 * throws for anything else.
 */
#include "foundation/json_stream/uri.h"

#include "engine/runtime/exceptions.h"

bool Uri::IsWellFormed(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return false;
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isAlpha(text[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  // The cast keeps bytes from 0x80 up from comparing as negative, and so as blanks, where char is
  // signed.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

Uri::Uri(std::string_view text) : text_(text) {
  if (!IsWellFormed(text)) throw engine::FormatException("Invalid URI: The format of the URI could not be determined.");
}
