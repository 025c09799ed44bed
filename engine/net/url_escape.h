#pragma once
// Percent-encoding of URL parts and form bodies (RFC 3986).
#include <string>
#include <string_view>

namespace engine {

// Every byte except the unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX (uppercase hex).
std::string UrlEscape(std::string_view text);
// %XX sequences become their bytes; with plusAsSpace (form bodies) "+" becomes a space.
// A "%" not followed by two hexadecimal digits stays as it is.
std::string UrlUnescape(std::string_view text, bool plusAsSpace = false);

}  // namespace engine
