#pragma once
// Number texts of the JSON layer: the writer's float forms and the lenient parse of
// numbers held in text.
#include <cstddef>
#include <string>
#include <string_view>

namespace json_text {

// The writer's form of a double: the shortest round-trip text with ".0" added to a
// whole number without exponent ("1.0", "0.1", "1E+20", "-0.0").
std::string JsonDoubleText(double value);
std::string JsonFloatText(float value);
// The same texts of finite values written into out (room for kNumberTextSize characters);
// returns the end. No allocation.
constexpr std::size_t kNumberTextSize = 32;
char* WriteJsonDouble(char* out, double value);
char* WriteJsonFloat(char* out, float value);

// Invariant floating-point text: white space around, an optional sign, digits with an
// optional fraction and exponent, or "NaN", "Infinity", "-Infinity". Out-of-range
// magnitudes give infinity or zero.
bool TryParseDouble(std::string_view text, double& value);

}  // namespace json_text
