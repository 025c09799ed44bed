#pragma once
// The model of the running round, read and written by the board pipeline and the
// round's features.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/ipausable.h"
#include "puzzle_engine/kernel/model.h"

class Level;
class Objective;

class Round : public Model, public IPausable {
 public:
  std::int32_t currentTutorialStep = 0;
  std::int32_t movesMade = 0;
  std::shared_ptr<Level> currentLevel;  // set by the level builder
  bool playing = false;                 // the round accepts play
  bool isPaused = false;
  bool started = false;  // the board loop runs only while this is true
  std::vector<std::shared_ptr<Objective>> objectiveProgress;
  std::int32_t availableMoves = 0;
  std::int32_t cascade = 0;
  double startTime = 0;  // Engine::epochTime when the round started

  std::int32_t movesLeft() const { return availableMoves - movesMade; }
  bool IsLevelConfigLoaded() const { return currentLevel != nullptr; }

  // Resets the counters and flags and starts the objective progress from copies of the
  // level's objectives (without their amounts). Requires currentLevel.
  void SetupRound();
  void StartRound();
  void Pause(bool isPaused) override;
};

GAME_TYPE_NAME(Round, "Round")
