#pragma once
// Which backend environment this build talks to, read once per process from the text
// resource "VyxEnvironment", with that environment's service platform game id and the
// public key that signs its remote configuration. Ids and keys are build settings
// (GAME_VYX_ID_* / GAME_VYX_KEY_* compile definitions, defaults below); none is a secret.
#include <string>

#include "engine/runtime/enum_table.h"

class VyxEnvironment {
 public:
  enum class Type : int { NONE = 0, DEVELOPMENT = 1, STAGING = 2, PRODUCTION = 3 };

  static constexpr const char* PATH = "VyxEnvironment";
  static const char* const IdCi;
  static const char* const IdStaging;
  static const char* const IdProduction;
  static const char* const KeyCi;
  static const char* const KeyStaging;
  static const char* const KeyProduction;

  // Load first while the environment is NONE.
  static Type Env();
  // The resource's whole text, trimmed, as a member name in exact case (or its number);
  // anything else, or no resource, is PRODUCTION. NONE stays NONE (read again next time).
  static void Load();
  static std::string CurrentId();
  static std::string CurrentPublicKey();
  static int FBAppIndex(Type env);

  // Tests only: forget the environment read.
  static void ResetForTests();
  static void SetForTests(Type env) { env_ = env; }

 private:
  static Type env_;
};

GAME_ENUM(VyxEnvironment::Type, GAME_ENUM_VALUE(NONE), GAME_ENUM_VALUE(DEVELOPMENT), GAME_ENUM_VALUE(STAGING),
          GAME_ENUM_VALUE(PRODUCTION))
