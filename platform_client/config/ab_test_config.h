#pragma once
// The platform's A/B configuration: the running tests, each with its character position
// in the A/B string and its groups. The A/B string is positional: the entry at position p
// is the key of the group assigned in the test at p, "-" the reference group or a
// position no test uses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/json_fields.h"

struct AbTestGroup {
  std::string name;
  std::string key;

  static void Describe(JsonFields<AbTestGroup>& f) { f.Field("name", &AbTestGroup::name).Field("key", &AbTestGroup::key); }
};

struct AbTest {
  std::string name;
  std::int32_t position = 0;
  std::vector<AbTestGroup> groups;

  static void Describe(JsonFields<AbTest>& f) {
    f.Field("name", &AbTest::name).Field("position", &AbTest::position).Field("groups", &AbTest::groups);
  }
};

struct AbTestConfig {
  std::vector<AbTest> ab_tests;

  static void Describe(JsonFields<AbTestConfig>& f) { f.Field("ab_tests", &AbTestConfig::ab_tests); }
};
