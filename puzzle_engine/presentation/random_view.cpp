/*
 * Puts one randomly picked sprite on the object's renderer at start; without a renderer no pick is
 * made.
 */
#include "puzzle_engine/presentation/random_view.h"

#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/util/list_edits.h"

void RandomView::Start() {
  if (auto renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = Extensions::Random(sprites);
}
