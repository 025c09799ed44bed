#pragma once
// Text helpers of the level cell format. Cell codes are counted in code points (some
// are not ASCII), and trimming removes the platform's white-space set.
#include <cstddef>
#include <string>
#include <string_view>

namespace CellText {

// Bytes of the code point at the start of text (a malformed byte counts as one); 0 for
// empty text.
std::size_t FirstCodePointLength(std::string_view text);
std::size_t CodePointCount(std::string_view text);
// Surrounding white space removed (ASCII and Unicode spaces, line and paragraph separators).
std::string_view Trim(std::string_view text);
// The text centred in a field of `width` code points: padded on the left by half the
// missing width rounded up, then on the right; unchanged when it is at least that wide.
std::string Centre(std::string_view text, std::size_t width);
// A cell's definition and configuration: split at the first "_" when there is one, else
// after the first code point.
std::string Definition(const std::string& cellText);
std::string Configuration(const std::string& cellText);

}  // namespace CellText
