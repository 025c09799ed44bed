#pragma once
// The least a swap game needs: the engine's gem set-up makes no piece swappable, and
// swaps, move finding, hints and agents look only at swappable pieces, so this makes
// every plain gem swappable when it is set up. List it right after Gem. It also accepts a
// climbing gem swapping with a plain gem (either way round): the gem set-up leaves climbing
// gems unswappable, and they climb only through a swap a feature accepts.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"

class SwappableGems : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
  bool OnCheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                           const std::shared_ptr<Entity>& targetField);
};

GAME_TYPE_NAME(SwappableGems, "SwappableGems")
