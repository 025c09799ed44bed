#pragma once
// The feature library's blueprints, built with the UI builder and registered as resource
// templates in the current world, as the board's are (BoardBlueprints): "FX/IndicateLink", and the floor
// features' holes, background fields and border tiles (FieldBlueprints), the obstacles
// (ObstacleBlueprints) and the drop items (DropItemBlueprints).
#include <memory>

#include "puzzle_engine/features/art/library_art.h"

namespace LibraryBlueprints {

void Register(const std::shared_ptr<const LibraryArt>& art);

}  // namespace LibraryBlueprints
