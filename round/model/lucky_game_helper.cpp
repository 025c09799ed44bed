/*
 * Takes one random number, then compares it with the threshold for the tournament and rank.
 */
#include "round/model/lucky_game_helper.h"

#include "engine/platform/random.h"

bool LuckyGameHelper::ShouldEnableLuckyGame(TournamentMode tournamentMode, int playerWtRank, bool isQualification) {
  // Drawn before the qualification check, so the shared generator advances even when the answer is
  // already no.
  const float randomizedValue = engine::Random::Shared().value();
  return ShouldEnableLuckyGameInternal(tournamentMode, playerWtRank, isQualification, randomizedValue);
}

bool LuckyGameHelper::ShouldEnableLuckyGameInternal(TournamentMode tournamentMode, int playerWtRank,
                                                    bool isQualification, float randomizedValue) {
  if (isQualification) return false;
  const float threshold = tournamentMode == TournamentMode::Weekly ? GetWtThresholdInternal(playerWtRank) : 0.2f;
  // The boundary counts as a win: at rank 1 a roll of 0.1 succeeds and 0.11 fails.
  return randomizedValue <= threshold;
}

float LuckyGameHelper::GetWtThresholdInternal(int playerWtRank) {
  // Rank 0 is "not ranked" and counts with first place.
  if (playerWtRank < 2) return 0.1f;
  if (playerWtRank <= 3) return 0.2f;
  return 0.25f;
}
