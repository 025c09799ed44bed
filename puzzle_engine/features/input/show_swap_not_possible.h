#pragma once
// Plays a piece's refusal clip when a swap is not allowed: "swap_blocked_dx,dy" toward
// the refused cell, or plain "swap_blocked" when the view has no clip for that direction.
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"

class ShowSwapNotPossible : public Feature {
 public:
  void OnShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& piece, IntVector2 target);
  // The step toward the target as "x,y".
  static std::string GetDirection(IntVector2 cell, IntVector2 target);
  // The clip name the piece's view would play (empty when nothing would).
  static std::string ClipNameFor(const Entity& piece, IntVector2 target);
};

GAME_TYPE_NAME(ShowSwapNotPossible, "ShowSwapNotPossible")
