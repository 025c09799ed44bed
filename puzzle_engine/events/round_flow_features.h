#pragma once
// The round's flow, clock and board features the dispatcher calls, in their neutral form
// (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class QuillowmereFlow : public Feature {
 public:
  // The play state others read; neutral (not paused) until the round's flow is bound.
  virtual bool Paused() const { return false; }
  // The round's board is played; not until the round's flow is bound.
  virtual bool Playing() const { return false; }
  virtual void OnPostInit() {}
  virtual void OnPostGameUpdate() {}
  virtual void OnLevelInitialized() {}
  virtual bool OnLevelWon() { return false; }
  virtual void OnUpdateGameTime(const IngameTimeInfo& /*time*/) {}
  virtual void OnGamePauseStateChanged(bool /*paused*/) {}
  virtual void OnEntityArrived(const std::shared_ptr<Entity>& /*e*/) {}
  virtual void OnPauseButtonClicked() {}
  virtual void OnDiamondSpawned(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {}
  virtual void OnDiamondDissolved(DiamondTypes /*type*/, const std::shared_ptr<Entity>& /*diamondEntity*/) {}
  virtual void OnMagicFireModeStarted() {}
  virtual void OnMagicFireModeEnded(float /*duration*/) {}
  virtual void OnFreezeGame(bool /*freezeTrickling*/) {}
};

class TimeBasedObjectiveSystem : public Feature {
 public:
  virtual void OnPostGameUpdate() {}
  virtual void OnLevelInitialized() {}
  virtual void OnGamePauseStateChanged(bool /*paused*/) {}
};

class SettledEntitiesWatcher : public Feature {
 public:
  virtual void OnPostGameUpdate() {}
};

class TapperGemGroupHandler : public Feature {
 public:
  virtual void OnLevelInitialized() {}
  virtual void OnProcessInput() {}
  virtual void OnFreezeInput(bool /*freezeInput*/) {}
};

class TopTricklingSystem : public Feature {
 public:
  // Gravity and refill run; the flow waits for it after play, the last hurray clears it.
  bool Active = true;
  virtual void OnLevelInitialized() {}
  virtual void OnTrickle(bool /*preventMatches*/, bool /*setToFinalPosition*/, bool /*forceAssignColors*/) {}
  virtual void OnEnableColorAssignment(bool /*enable*/) {}
  virtual void OnConfirmDirection(IntVector2 /*pos*/, Direction /*dir*/) {}
};

class BoardBackgroundFrame : public Feature {
 public:
  virtual void OnUpdateBoardBackgrounds(IntVector2 /*size*/, const std::shared_ptr<Grid>& /*grid*/) {}
  virtual void OnMagicFireModeStarted() {}
  virtual void OnMagicFireModeEnded(float /*duration*/) {}
  virtual void OnShakeBoard(float /*duration*/) {}
  virtual void OnEnableFadedOutBackgroundOverlay(bool /*enable*/) {}
};

class MagicFiremodeSystem : public Feature {
 public:
  // Fire mode runs now / may start in this round; neither until the round's own system is bound.
  virtual bool IsActive() const { return false; }
  virtual bool IsAvailable() const { return false; }
  virtual void OnPostGameUpdate() {}
  virtual void OnLevelInitialized() {}
  virtual void OnGameRestarted() {}
  virtual void OnGameHasFinished() {}
  virtual void OnGamePauseStateChanged(bool /*paused*/) {}
  virtual void OnProcessDiamond(const std::shared_ptr<Entity>& /*item*/) {}
  virtual void OnProcessValidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                      const std::shared_ptr<GemGroup>& /*group*/, const EntitySet& /*additionalGems*/) {
  }
  virtual void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& /*item*/,
                                        const std::shared_ptr<GemGroup>& /*group*/) {}
};

GAME_TYPE_NAME(QuillowmereFlow, "QuillowmereFlow")
GAME_TYPE_NAME(TimeBasedObjectiveSystem, "TimeBasedObjectiveSystem")
GAME_TYPE_NAME(SettledEntitiesWatcher, "SettledEntitiesWatcher")
GAME_TYPE_NAME(TapperGemGroupHandler, "TapperGemGroupHandler")
GAME_TYPE_NAME(TopTricklingSystem, "TopTricklingSystem")
GAME_TYPE_NAME(BoardBackgroundFrame, "BoardBackgroundFrame")
GAME_TYPE_NAME(MagicFiremodeSystem, "MagicFiremodeSystem")
