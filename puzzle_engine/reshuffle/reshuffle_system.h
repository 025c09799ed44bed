#pragma once
// Gives a board without moves new colours: the pieces that take part fly to the middle
// of the board, are recoloured by the colour assignment until some swap makes a match
// (at most 10 attempts) and fly back. Colour assignment requests it; the core loop runs
// it once the board is idle and the round plays, and while it runs the loop skips input,
// movement and match handling. In this game the core loop switches it off after level
// set-up and the gems are not swappable, so it serves boards with swap input only.
//
// A piece takes part when it is swappable, can match and can be reshuffled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/matching/find_matches.h"

class DelayedActionSystem;
class SmartAssignment;
class ViewFactory;

class ReshuffleSystem : public Controller, public std::enable_shared_from_this<ReshuffleSystem> {
 public:
  static constexpr float duration = 0.5f;  // game seconds of each half of the animation
  static constexpr std::int32_t maxAttempts = 10;

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  FindMatches* findMatches = nullptr;
  DelayedActionSystem* delayedAction = nullptr;
  SmartAssignment* smartAssignment = nullptr;
  Round* round = nullptr;
  ViewFactory* viewFactory = nullptr;
  TrackingData* trackingData = nullptr;

  bool active = false;  // a reshuffle animation runs
  bool enabled = true;
  std::vector<std::shared_ptr<Entity>> entitiesThatNeedViews;
  bool reshuffleRequested = false;

  virtual void RequestReshuffle();
  void Reset() { reshuffleRequested = false; }
  // The core loop's entry: serves a pending request once nothing moves or waits, the
  // reshuffle is enabled and not running, and the round plays.
  void ReshuffleIfNeccessary();
  // Some live piece has an active move.
  bool AreEntitiesStillMoving() const;
  void DoReshuffleWithAnimation();
  // The recolouring itself: up to 10 attempts, each from scratch; counts one reshuffle.
  void DoReshuffle();
  static bool TakesPart(const Entity& piece) { return piece.swappable && piece.canMatch() && piece.canBeReshuffled; }

  // Written out in the source: the colour assignment and this class know each other.
  void InjectFields(::Injection::FieldFiller& filler) override;
};

GAME_TYPE_NAME(ReshuffleSystem, "ReshuffleSystem")
