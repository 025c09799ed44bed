/*
 * Destroys its object once the board clock passes a deadline fixed on waking, so later changes to
 * time have no effect.
 */
#include "puzzle_engine/presentation/destroy_view.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/clock/engine.h"

void DestroyView::Awake() { destroyTime = Engine::time + time; }

void DestroyView::Update() {
  if (destroyTime < Engine::time) engine::Object::Destroy(&gameObject());
}
