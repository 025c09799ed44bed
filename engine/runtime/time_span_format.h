#pragma once
// Time span texts with the platform's invariant patterns: "c" (also "t", "T" and the
// empty format) "[-][d.]hh:mm:ss[.fffffff]", "g" "[-][d:]h:mm:ss[.FFFFFFF]",
// "G" "[-]d:hh:mm:ss.fffffff", and custom patterns of d..dddddddd, h hh, m mm, s ss,
// f..fffffff, F..FFFFFFF, 'quoted' text and \c (other characters fail, as the
// platform's do). Bad patterns fail with FormatException.
#include <string>
#include <string_view>

#include "engine/runtime/date_time.h"

namespace engine {

std::string FormatTimeSpan(const TimeSpan& value, std::string_view format);

}  // namespace engine
