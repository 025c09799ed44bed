#pragma once
// What the offline merge needs of the player: its level and experience when the merge
// is built, and where the server's merged game state goes. The player model provides it.
#include <cstdint>
#include <string>

#include "economy/backend/merge_call.h"
#include "engine/runtime/type_name.h"

class IMergedGameStateTarget {
 public:
  virtual ~IMergedGameStateTarget() = default;
  virtual std::int32_t Level() const = 0;
  virtual std::int64_t Experience() const = 0;
  // Applies the members present in the answer (the others stay as they are).
  virtual void ApplyMergedGameState(const MergeCall::GameState& state, const std::string& reason) = 0;
};

GAME_TYPE_NAME(IMergedGameStateTarget, "IMergedGameStateTarget")
