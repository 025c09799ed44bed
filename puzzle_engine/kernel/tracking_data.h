/*
 * Keeps three public counters in one Model; StartRound sets them to zero, so call it before
 * counting a new round.
 */
#pragma once
// Per-round counters that the board systems increment.
#include <cstdint>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/model.h"

class TrackingData : public Model {
 public:
  std::int32_t cascades = 0;
  std::int32_t supergems = 0;
  std::int32_t reshuffles = 0;

  void StartRound() {
    cascades = 0;
    supergems = 0;
    reshuffles = 0;
  }
};

GAME_TYPE_NAME(TrackingData, "TrackingData")
