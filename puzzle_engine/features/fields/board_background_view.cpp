/*
 * Gives an outline tile its picture, a random sprite from the set of its tile type; the set comes
 * from the blueprint and the type from the caller.
 */
#include "puzzle_engine/features/fields/board_background_view.h"

#include "engine/presentation/presentation_random.h"

void BoardBackgroundView::Awake() { spriteRender = GetComponent<engine::SpriteRenderer>(); }

void BoardBackgroundView::SetCorner(std::int32_t tileType) {
  if (tileType < 0 || static_cast<std::size_t>(tileType) >= corners.size()) return;
  const auto& variations = corners[static_cast<std::size_t>(tileType)].variations;
  if (variations.empty()) return;
  const auto pick = engine::PresentationRandom::Current().Range(0, static_cast<std::int32_t>(variations.size()));
  // Looked up again if Awake has not supplied the renderer.
  if (!spriteRender) spriteRender = GetComponent<engine::SpriteRenderer>();
  if (spriteRender) spriteRender->sprite = variations[static_cast<std::size_t>(pick)];
}
