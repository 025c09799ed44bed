#pragma once
// The feature library's blueprints, built with the UI builder and registered as resource
// templates in the current world, as the board's are (BoardBlueprints): "FX/IndicateLink", and the floor
// features' holes, background fields and border tiles (FieldBlueprints), the hidden
// shapes, gem growers and their growth effects (GoalBlueprints).
#include <memory>

#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/features/art/library_art.h"

namespace LibraryBlueprints {

void Register(const std::shared_ptr<const LibraryArt>& art);

// The swap game's gem, "Library/SwapGem": the board's gem whose view also carries the hint
// and swap-refusal clips (plain and toward each neighbour), which the hints and the refusal
// play by name. A swap game's presented board takes it as its collection's "Gem".
inline constexpr const char* kSwapGemPath = "Library/SwapGem";
void RegisterSwapGem(const std::shared_ptr<const BoardArt>& art);

}  // namespace LibraryBlueprints
