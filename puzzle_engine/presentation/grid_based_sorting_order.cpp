#include "puzzle_engine/presentation/grid_based_sorting_order.h"

#include "engine/core/transform.h"

void GridBasedSortingOrder::Awake() {
  spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>();
  if (spriteRenderer) sortingOrderAtStart = spriteRenderer->sortingOrder;
}

void GridBasedSortingOrder::Update() {
  if (!spriteRenderer || !referenceTransform) return;
  const engine::Vector3 local = referenceTransform->transform().localPosition;
  // Truncation toward zero, as the integer part of each coordinate.
  spriteRenderer->sortingOrder = sortingOrderAtStart + static_cast<int>(-local.y) + static_cast<int>(local.x);
}
