#pragma once
// Lets a piece be swapped into an empty cell (the swap rule then gives it a placeholder
// partner). Answers the dispatcher's CheckForValidSwap.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"

class SwapWithEmptyPartner : public Feature {
 public:
  bool OnCheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                           const std::shared_ptr<Entity>& targetField) const {
    return a && a->canInteract() && a->swappable && !a->move.active && !(targetField && targetField->blocking) &&
           !b;
  }
};

GAME_TYPE_NAME(SwapWithEmptyPartner, "SwapWithEmptyPartner")
