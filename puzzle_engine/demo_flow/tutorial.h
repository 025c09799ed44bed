#pragma once
// Tutorial texts: a level's steps shown one after another, the next one after each match.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/demo_flow/text_views.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/matching/match.h"

class Tutorial : public Feature {
 public:
  TutorialView* view = nullptr;
  Round* round = nullptr;

  void OnLevelInitialized();
  // Advances the step; never takes the match.
  bool OnProcessMatch(const std::shared_ptr<Match>& match);
  // The current step's text, or the empty text past the last step.
  void Refresh();

  GAME_INJECT(Feature, view, round)
};

GAME_TYPE_NAME(Tutorial, "Tutorial")
