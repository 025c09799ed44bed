#pragma once
// Offers the editor one "Gem" objective per actual colour; the board's hit accounting
// counts them.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/objective.h"

class GemObjective : public Feature {
 public:
  void OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives);
};

GAME_TYPE_NAME(GemObjective, "GemObjective")
