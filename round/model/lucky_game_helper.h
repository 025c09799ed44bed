#pragma once
// Whether a chosen tournament round becomes a lucky game: a draw against a threshold
// that depends on the tournament and, in the weekly one, on the player's rank.
#include "shell/types/tournament_mode.h"

class LuckyGameHelper {
 public:
  // Draws from the shared generator.
  static bool ShouldEnableLuckyGame(TournamentMode tournamentMode, int playerWtRank, bool isQualification);
  static bool ShouldEnableLuckyGameInternal(TournamentMode tournamentMode, int playerWtRank, bool isQualification,
                                            float randomizedValue);
  static float GetWtThresholdInternal(int playerWtRank);
};
