#pragma once
// The steps both gravity features share: a piece coming to rest, a placement at once,
// and whether a piece may be taken for a diagonal slide.
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/systems/arriving_system.h"

namespace TrickleSteps {

inline constexpr float kMoveDuration = 0.12f;

// Its move has ended: listed as arriving (once) and its move flags cleared.
inline void Arrive(const std::shared_ptr<Entity>& p, ArrivingSystem* arriving) {
  if (arriving) arriving->Add(p);
  p->move.approaching = false;
  p->move.active = false;
}

// The landing: the bounce, then the arrival.
void Land(const std::shared_ptr<Entity>& p, ArrivingSystem* arriving);

// Placed at the cell now, its view (if any) refreshed.
inline void PlaceAt(const std::shared_ptr<Entity>& p, IntVector2 cell) {
  p->move.target = cell;
  p->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  if (p->view) p->view->UpdateView();
}

// Moving toward its target and not there yet.
inline bool MovingOn(const Entity& p) { return p.move.active && !p.move.approaching; }

// May slide diagonally: it falls, is not leaving, not in a swap and (in the real pass)
// not on its way somewhere.
inline bool CanSlide(const std::shared_ptr<Entity>& p, bool realPass) {
  return p && p->trickling && !p->willBeDestroyed() && !p->swap.active && !(realPass && MovingOn(*p));
}

}  // namespace TrickleSteps
