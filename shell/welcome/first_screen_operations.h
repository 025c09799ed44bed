#pragma once
// What the first screens start in the layers above the shell: the main screen loader and
// the first round with the welcome tutorial (the round), and the social login process
// (the economy). The shell holds these interfaces; the application binds them.
#include <memory>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/timeout_behaviour_type.h"

class ILoadMainScreenOperation {
 public:
  virtual ~ILoadMainScreenOperation() = default;
  // A level-1 player goes to the first tutorial round, every other one to the main menu.
  virtual engine::RoutinePtr Run(bool openTournaments) = 0;
};

class ILoadWelcomeTutorialOperation {
 public:
  virtual ~ILoadWelcomeTutorialOperation() = default;
  // Starts the first round with the welcome tutorial; it replaces every loaded scene.
  virtual engine::RoutinePtr Run() = 0;
};

class IFacebookLoginProcessOperation {
 public:
  virtual ~IFacebookLoginProcessOperation() = default;
  // Logs in to the social network, merges the account with the game server and runs the
  // game set-up; `successful` is set when all three succeeded.
  virtual engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour, std::shared_ptr<bool> successful) = 0;
};

GAME_TYPE_NAME(ILoadMainScreenOperation, "ILoadMainScreenOperation")
GAME_TYPE_NAME(ILoadWelcomeTutorialOperation, "ILoadWelcomeTutorialOperation")
GAME_TYPE_NAME(IFacebookLoginProcessOperation, "IFacebookLoginProcessOperation")
