#pragma once
// The board's sound bank that records what plays ("tap 3", "connect 0", "splash 4",
// "swap", "win", "outOfMoves", "explosion", "objectiveRemover",
// "climbingGemMoving", ...) instead of playing it. The feature board binds it under Sounds.
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/sounds/sounds.h"

class RecordingSounds : public Sounds {
 public:
  std::vector<std::string> played;

 protected:
  void Play(const Sound& sound) override;
};

GAME_TYPE_NAME(RecordingSounds, "RecordingSounds")
