#pragma once
// Gems of a board with swap input: they stay swappable when the reshuffle recolours them.
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level_loading/gem_feature.h"

class SwappableGem : public GemFeature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e) override {
    GemFeature::OnInitItem(e);
    if (e->type == "Gem") e->swappable = true;
  }
};
GAME_TYPE_NAME(SwappableGem, "SwappableGem")
