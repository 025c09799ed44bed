#pragma once
// Date and time texts with the platform's invariant-culture patterns.
// Standard one-letter formats: d "MM/dd/yyyy", D "dddd, dd MMMM yyyy", f, F, g, G
// (the default, "MM/dd/yyyy HH:mm:ss"), m/M "MMMM dd", o/O round-trip, r/R RFC 1123,
// s sortable, t "HH:mm", T "HH:mm:ss", u universal sortable, U (converted to UTC),
// y/Y "yyyy MMMM". Custom patterns: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H,
// hh h, mm m, ss s, f..fffffff, F..FFFFFFF, tt t, z zz zzz, K, g, ':' '/', quoted
// 'text' or "text", \c, and %c for a lone one-letter pattern. A malformed pattern fails
// with FormatException "Input string was not in a correct format.".
#include <string>
#include <string_view>

#include "engine/runtime/date_time.h"

namespace engine {

std::string FormatDateTime(const DateTime& value, std::string_view format);

}  // namespace engine
