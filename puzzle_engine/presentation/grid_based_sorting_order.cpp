/*
 * Recomputes a sprite's order from its reference's local position on each update, relative to the
 * order it had on waking.
 */
#include "puzzle_engine/presentation/grid_based_sorting_order.h"

#include "engine/core/transform.h"

void GridBasedSortingOrder::Awake() {
  spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
  if (spriteRenderer) sortingOrderAtStart = spriteRenderer->sortingOrder;
}

void GridBasedSortingOrder::Update() {
  changed_ = false;
  if (!spriteRenderer || !referenceTransform) return;
  // With a starting order of 10, position (3.7, 5.2) gives 10 - 5 + 3 = 8.
  const engine::Vector3 local = referenceTransform->transform().localPosition;
  // Truncation toward zero, as the integer part of each coordinate.
  const int order = sortingOrderAtStart + static_cast<int>(-local.y) + static_cast<int>(local.x);
  changed_ = spriteRenderer->sortingOrder != order;
  spriteRenderer->sortingOrder = order;
}
