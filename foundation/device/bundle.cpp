/*
 * Keeps the app's version, identifier and build in one shared static, which the first getter fills
 * for all three through Init.
 */
#include "foundation/device/bundle.h"

#include "engine/platform/device_facts.h"

namespace {
struct Values {
  std::optional<std::string> version, identifier, build;
};
Values& TheValues() {
  static Values values;
  return values;
}
}  // namespace

void Bundle::Init() {
  auto& v = TheValues();
  try {
    auto facts = engine::CurrentDeviceFacts();
    v.version = facts.appVersionName;
    v.identifier = facts.packageName;
    v.build = std::to_string(facts.appVersionCode);
  } catch (...) {
    // Empty strings count as set, unlike empty optionals: the getters can dereference them and do
    // not ask the platform again.
    v.version = v.identifier = v.build = std::string();
  }
}

std::string Bundle::version() {
  if (!TheValues().version) Init();
  return *TheValues().version;
}

std::string Bundle::identifier() {
  if (!TheValues().identifier) Init();
  return *TheValues().identifier;
}

std::string Bundle::build() {
  if (!TheValues().build) Init();
  return *TheValues().build;
}

void Bundle::ResetForTests() { TheValues() = Values(); }
