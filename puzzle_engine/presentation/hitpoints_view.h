#pragma once
// A sprite view that shows one sprite per remaining hit point. Losing a hit point can
// leave an effect behind (a copy of effectBlueprint under the entities container); losing
// the last shrinks the view away and destroys it.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "foundation/injection/inject.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

class BoardView;

// Injected when it wakes, as the board's views are.
class HitpointsView : public engine::Copyable<HitpointsView, SpriteView>,
                      public IHitpointsView,
                      public Injection::Injectable {
 public:
  static constexpr float shrinkDuration = 0.5f;

  BoardView* boardView = nullptr;
  engine::Ref<engine::GameObject> effectBlueprint;  // may be missing

  void Awake() override;
  void SetSprite(const Entity& entity) override { SpriteView::SetSprite(entity.hitpoints); }
  using SpriteView::SetSprite;
  // Not supported: NotImplementedException.
  void SetHitpoints(std::int32_t count) override;
  void AnimateHitpoints(std::int32_t index, bool destroyIfIndexZero) override;

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("effectBlueprint", effectBlueprint, false); }

 private:
  GAME_INJECT(Injection::Injectable, boardView)
};

GAME_TYPE_NAME(HitpointsView, "HitpointsView")
