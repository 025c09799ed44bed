/*
 * Parses, formats, numbers and hashes versions. Load fetches the text resource and hands it to the
 * parser, turning any standard exception into 0.0.0, while direct callers of the parser get the
 * exception. The single number gives major, minor and build fixed decimal weights, and comparison
 * rests on it.
 */
#include "shell/utilities/version.h"

#include <regex>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/int_parse.h"

namespace Versioning {

const char* const Version::rexVersionNumber = "^(?<major>[0-9]+)\\.(?<minor>[0-9]+)\\.(?<build>[0-9]+)$";

namespace {
// std::regex has no named groups; the same pattern with plain ones.
const std::regex& VersionPattern() {
  // Built once, on first use, and shared by later calls.
  static const std::regex pattern("^([0-9]+)\\.([0-9]+)\\.([0-9]+)$");
  return pattern;
}
}  // namespace

Version Version::Load() {
  try {
    auto text = engine::Resources::LoadText(VERSION_FILE_NAME);
    if (!text) return {};
    return GetVersionFromString(*text);
  } catch (const std::exception&) {
    return {};
  }
}

Version Version::GetVersionFromString(std::string_view text) {
  // "$" also matches before one final line break, as the pattern's own dialect has it, so a
  // version file ending in a newline reads.
  std::string_view body = text;
  // Only one break is removed, so a text ending in two is still refused.
  if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(body.begin(), body.end(), match, VersionPattern()))
    throw engine::ArgumentException("Could not be parsed as version string: " + std::string(text));
  // Each group holds at least one digit, so taking the address of its first character is valid.
  auto part = [&](int i) { return engine::ParseInt32(std::string_view(&*match[i].first, match[i].length())); };
  return Version(part(1), part(2), part(3));
}

std::string Version::ToString() const { return engine::Format("{0}.{1}.{2}", major, minor, build); }

std::string Version::ToMajorMinorString() const { return engine::Format("{0}.{1}.0", major, minor); }

std::string Version::ToPaddedShortString() const {
  // The format becomes D2, which pads 3 to 03 and leaves longer numbers whole.
  return engine::Format("{0}.{1:D" + std::to_string(MINOR_DIGITS) + "}", major, minor);
}

std::string Version::ToPaddedString() const {
  return engine::Format("{0}.{1:D" + std::to_string(MINOR_DIGITS) + "}.{2:D" + std::to_string(BUILD_DIGITS) + "}",
                        major, minor, build);
}

int Version::ShiftBy(int exponent) {
  int value = 1;
  // An exponent of zero or less gives 1; 9 is the largest whose power fits a 32-bit int.
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// 1.2.3 gives 3 + 100000 + 2000 = 102003. Parts keep to their own digits only while minor is below
// 100 and build below 1000: 1.100.0 and 2.0.0 both give 200000.
int Version::GetVersionAsNumber(int major, int minor, int build) {
  // Wraps like the 32-bit arithmetic it mirrors instead of overflowing.
  auto wrapped = static_cast<std::uint32_t>(build) + static_cast<std::uint32_t>(major) * ShiftBy(5) +
                 static_cast<std::uint32_t>(minor) * ShiftBy(3);
  return static_cast<int>(wrapped);
}

// Mixes the three parts one after another, as Equals compares them, rather than the single number;
// unsigned arithmetic makes overflow wrap.
std::int32_t Version::GetHashCode() const {
  std::uint32_t hash = static_cast<std::uint32_t>(major) * 397u;
  hash = (hash ^ static_cast<std::uint32_t>(minor)) * 397u;
  hash ^= static_cast<std::uint32_t>(build);
  return static_cast<std::int32_t>(hash);
}

}  // namespace Versioning
