#pragma once
// The app's version number: major.minor.build, read from the shipped "Settings/Version".
// Two versions are == when their numbers are equal (1.0.1000 == 1.1.0) but Equals only
// when all three parts are; callers rely on both.
#include <cstdint>
#include <string>
#include <string_view>

namespace Versioning {

struct Version {
  static constexpr const char* VERSION_FILE_NAME = "Settings/Version";
  static constexpr int BUILD_DIGITS = 3;
  static constexpr int MINOR_DIGITS = 2;
  static constexpr int MINIMUM_MAJOR_DIGITS = 1;
  static constexpr int ALL_DIGITS = 6;
  // "^(?<major>[0-9]+)\.(?<minor>[0-9]+)\.(?<build>[0-9]+)$"
  static const char* const rexVersionNumber;

  int major = 0;
  int minor = 0;
  int build = 0;

  constexpr Version() = default;
  constexpr Version(int major, int minor, int build) : major(major), minor(minor), build(build) {}

  // The shipped version; 0.0.0 when the resource is missing or unreadable.
  static Version Load();
  // ArgumentException "Could not be parsed as version string: <text>" unless the text is
  // three dot-separated numbers that fit an int.
  static Version GetVersionFromString(std::string_view text);

  std::string ToString() const;             // 2.5.7
  std::string ToMajorMinorString() const;   // 2.5.0
  std::string ToPaddedShortString() const;  // 2.05
  std::string ToPaddedString() const;       // 2.05.007

  // build + major * 10^5 + minor * 10^3
  int VersionAsNumber() const { return GetVersionAsNumber(major, minor, build); }
  int GetAsNumber() const { return VersionAsNumber(); }
  static int GetVersionAsNumber(int major, int minor, int build);
  static int ShiftBy(int exponent);

  bool IsLowerThan(const Version& other) const { return VersionAsNumber() < other.VersionAsNumber(); }
  bool Equals(const Version& other) const {
    return major == other.major && minor == other.minor && build == other.build;
  }
  std::int32_t GetHashCode() const;
  void Save() const {}

  friend bool operator==(const Version& a, const Version& b) { return a.VersionAsNumber() == b.VersionAsNumber(); }
  friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }
};

}  // namespace Versioning
