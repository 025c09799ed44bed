#pragma once
// The update demand the game server sends with the game set-up; Off until the next set-up.
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_node.h"

class UpdateChecker {
 public:
  enum class Mode : int { Off = 0, FriendlyForce = 1, Force = 2 };

  Mode UpdateMode = Mode::Off;

  // `section` is the "application_setup" object of the "/game/setup" answer.
  void UpdateFromGameSetupCall(const JSONNode& section);
};

GAME_ENUM(UpdateChecker::Mode, GAME_ENUM_VALUE(Off), GAME_ENUM_VALUE(FriendlyForce), GAME_ENUM_VALUE(Force))
GAME_TYPE_NAME(UpdateChecker, "UpdateChecker")
