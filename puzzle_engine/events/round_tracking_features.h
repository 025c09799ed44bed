/*
 * Declares trackers that ignore the round events they receive until a derived class overrides the
 * handlers. Three of them follow the course of a round from its initialized level to its finish,
 * and the fourth listens to single happenings during play. All results are void, so a tracker can
 * observe an event but has no return value with which to stop or alter it.
 */
#pragma once
// The round's progress and statistics trackers the dispatcher calls, in their neutral
// form (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class EoRProgressTracker : public Feature {
 public:
  virtual void OnLevelInitialized() {}
  virtual void OnGameHasFinished() {}
};

class EoRTrackingProgressTracker : public Feature {
 public:
  virtual void OnLevelInitialized() {}
  virtual void OnGameHasFinished() {}
};

// Besides start and finish this one hears quitting and restarting, so an override can tell a round
// that was left early from one that ended.
class IngameMissionProgressTracker : public Feature {
 public:
  virtual void OnLevelInitialized() {}
  virtual void OnGameQuit() {}
  virtual void OnGameRestarted() {}
  virtual void OnGameHasFinished() {}
};

class IngameStatisticsTracker : public Feature {
 public:
  virtual void OnBoostClicked(const BoostType& /*clickedBoostType*/) {}
  virtual void OnBoostDissolvedGems(const BoostType& /*boostType*/, int /*gemsDissolved*/) {}
  virtual void OnDiamondDissolvedGems(DiamondTypes /*diamondType*/, int /*gemsDissolved*/) {}
  // Carries the diamond itself, whereas OnDiamondDissolvedGems carries a number of gems; they are
  // separate events and neither handler calls the other.
  virtual void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {}
  virtual void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, const EntitySet& /*additionalGems*/) {
  }
  virtual void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                        const std::shared_ptr<GemGroup>& /*group*/) {}
  virtual void OnScoreChanged(int /*newScore*/) {}
  virtual void OnGoldChanged(int /*newGoldBars*/) {}
  virtual void OnExtraCoinsChanged(int /*newCoins*/) {}
  virtual void OnMagicFireModeStarted() {}
};

GAME_TYPE_NAME(EoRProgressTracker, "EoRProgressTracker")
GAME_TYPE_NAME(EoRTrackingProgressTracker, "EoRTrackingProgressTracker")
GAME_TYPE_NAME(IngameMissionProgressTracker, "IngameMissionProgressTracker")
GAME_TYPE_NAME(IngameStatisticsTracker, "IngameStatisticsTracker")
