#pragma once
// Outside text (addresses, names, answers) quoted in a log line: control characters are
// escaped, so such text can neither break a line nor fake one.
#include <string>
#include <string_view>

namespace engine {

// "\n", "\r", "\t" and "\\" as such, other bytes below 0x20 and 0x7F as "\xHH".
std::string EscapedForLog(std::string_view text);

}  // namespace engine
