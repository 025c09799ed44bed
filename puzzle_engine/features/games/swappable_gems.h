#pragma once
// The least a swap game needs: the engine's gem set-up makes no piece swappable, and
// swaps, move finding, hints and agents look only at swappable pieces, so this makes
// every plain gem swappable when it is set up. List it right after Gem.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"

class SwappableGems : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
};

GAME_TYPE_NAME(SwappableGems, "SwappableGems")
