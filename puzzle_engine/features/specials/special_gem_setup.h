#pragma once
// What every special gem's set-up shares: its cell as move target and position, and its
// place in the brush list.
#include <cstdint>
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/int_vector2.h"

namespace SpecialGemSetup {
// Item layer, swappable, trickling, triggered by a swap, at the cell.
void PlaceSwappable(Entity& e, IntVector2 cell);
// Matchable piece of that colour (0: colour assignment picks it from the plain gems).
void Colour(Entity& e, std::int32_t color);
}  // namespace SpecialGemSetup
