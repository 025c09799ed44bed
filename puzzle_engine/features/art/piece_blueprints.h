#pragma once
// The views and effects of the library's special pieces, registered as resource templates
// like the floor's: "Entities/Bomb0" to "Entities/Bomb5", "Entities/ClimbingGem" (a sprite
// per colour) and "Entities/ClimbingGemSpawner", a view per seeker type and
// "Entities/SwappableObjectiveRemover" (per colour), the fliers "FX/FlyingObjectiveRemover"
// and "FX/FlyingSwappableObjectiveRemover", and the short-lived effects "FX/fx_exlosion",
// "FX/IndicateEffect", "FX/fx_SwOR_explosion" and "FX/fx_climbinggem_spawn".
#include <memory>

#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/art/piece_art.h"

namespace PieceBlueprints {

void Register(const std::shared_ptr<const PieceArt>& art);
// The climbing gems' brush pictures for the level editor.
void FillEditorViewConfig(LevelEditorViewConfig& config);

}  // namespace PieceBlueprints
