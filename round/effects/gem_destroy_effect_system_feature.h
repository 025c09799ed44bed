#pragma once
// A one-shot explosion on every gem that leaves the board, chosen by the removal's effect
// type, from one grow-only pool per explosion template: a finished explosion goes back
// to its pool switched off and is reused.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/effects/one_time_animation_effect_view.h"
#include "round/gems/gem_destroy_effect_type.h"

class GemDestroyEffectSystemFeature : public GemDestroyEffectSystem {
 public:
  // The template of each effect type: Default and GemExplosion share "GemExplosion".
  static const char* TemplateOf(GemDestroyEffectType type);

  // ArgumentException ("entity", "No entity defined.") for a missing gem.
  void OnPostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems, GemDestroyEffectType destroyEffect) override;

  // The pool of an effect type (made on first use); none on a board without views.
  DynamicAssetPool* PoolOf(GemDestroyEffectType type);

 private:
  struct Slot {
    std::shared_ptr<AssetProxy<OneTimeAnimationEffectView>> blueprint;
    std::unique_ptr<DynamicAssetPool> pool;
    bool unavailable = false;
  };
  static std::size_t SlotOf(GemDestroyEffectType type);

  // _gemExplosion, _gemBombExplosion, _fireModeExplosion, _loveBurstDiamond, _superNovaExplosion.
  std::array<Slot, 5> _slots;

  BoardView* _boardView = nullptr;
  GAME_INJECT(GemDestroyEffectSystem, _boardView)
};

GAME_TYPE_NAME(GemDestroyEffectSystemFeature, "GemDestroyEffectSystemFeature")
