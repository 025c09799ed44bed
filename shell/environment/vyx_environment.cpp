/*
 * Decides which backend environment the process talks to and hands out the matching id and key.
 * The lookups go through Env, which loads the setting on first use and keeps it in a static, so no
 * explicit start-up call is needed.
 */
#include "shell/environment/vyx_environment.h"

#include <optional>

#include "engine/core/resources.h"
#include "engine/runtime/int_parse.h"

#ifndef GAME_VYX_ID_CI
#define GAME_VYX_ID_CI "d3v0c1g4m3r5sh0000000001"
#endif
#ifndef GAME_VYX_ID_STAGING
#define GAME_VYX_ID_STAGING "st4g1ngg4m3r5sh000000002"
#endif
#ifndef GAME_VYX_ID_PRODUCTION
#define GAME_VYX_ID_PRODUCTION "pr0dg4m3r5sh000000000003"
#endif
// Public keys only (X.509 SubjectPublicKeyInfo, Base64); the builds set their own.
#ifndef GAME_VYX_KEY_CI
#define GAME_VYX_KEY_CI ""
#endif
#ifndef GAME_VYX_KEY_STAGING
#define GAME_VYX_KEY_STAGING ""
#endif
#ifndef GAME_VYX_KEY_PRODUCTION
#define GAME_VYX_KEY_PRODUCTION ""
#endif

const char* const VyxEnvironment::IdCi = GAME_VYX_ID_CI;
const char* const VyxEnvironment::IdStaging = GAME_VYX_ID_STAGING;
const char* const VyxEnvironment::IdProduction = GAME_VYX_ID_PRODUCTION;
const char* const VyxEnvironment::KeyCi = GAME_VYX_KEY_CI;
const char* const VyxEnvironment::KeyStaging = GAME_VYX_KEY_STAGING;
const char* const VyxEnvironment::KeyProduction = GAME_VYX_KEY_PRODUCTION;

// Process-wide: read once per run, as the environment never changes within one.
VyxEnvironment::Type VyxEnvironment::env_ = VyxEnvironment::Type::NONE;

namespace {
std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  // Blank text must leave here, since substr would throw if given npos as its start.
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}
}  // namespace

VyxEnvironment::Type VyxEnvironment::Env() {
  // NONE doubles as the mark for "not read yet".
  if (env_ == Type::NONE) Load();
  return env_;
}

void VyxEnvironment::Load() {
  // Set first, so a missing resource or an unrecognised text leaves PRODUCTION in place.
  env_ = Type::PRODUCTION;
  auto text = engine::Resources::LoadText(PATH);
  if (!text) return;
  std::string name = Trim(*text);
  if (auto parsed = engine::TryParseEnum<Type>(name)) {
    env_ = *parsed;
    return;
  }
  // A member's number names it too.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() < 6) {
    // At most five digits get here, so stoi can neither throw nor overflow. "2" gives STAGING, "7"
    // fails the range test and leaves PRODUCTION, and "-1" never arrives because of its sign.
    int number = std::stoi(name);
    if (number >= 0 && number <= 3) env_ = static_cast<Type>(number);
  }
}

std::string VyxEnvironment::CurrentId() {
  switch (Env()) {
    case Type::DEVELOPMENT: return IdCi;
    case Type::STAGING: return IdStaging;
    // Covers NONE as well as PRODUCTION.
    default: return IdProduction;
  }
}

std::string VyxEnvironment::CurrentPublicKey() {
  // Branches exactly as CurrentId does, so id and key belong to the same environment; a new
  // environment needs a case in both.
  switch (Env()) {
    case Type::DEVELOPMENT: return KeyCi;
    case Type::STAGING: return KeyStaging;
    default: return KeyProduction;
  }
}

int VyxEnvironment::FBAppIndex(Type env) { return env == Type::STAGING ? 1 : 0; }

void VyxEnvironment::ResetForTests() { env_ = Type::NONE; }
