#pragma once
// The drop items' generated pictures and blueprints, registered as resource templates in
// the current world: "Entities/DropItem" (a sprite per colour: a coloured drop with a
// downward notch), "Entities/DropItemTarget" (the exit: a dark slot with an arrow
// down), "Entities/DropItemRadiusTarget" (a ring) and "Entities/DropItemRadiusMovingTarget"
// (a ring around a coloured core, a sprite per colour).
#include "puzzle_engine/editor/level_editor_view_config.h"

namespace DropItemBlueprints {

void Register();
// The editor's drop-item pictures: the colour sprite view and the exit's.
void FillEditorViewConfig(LevelEditorViewConfig& config);

}  // namespace DropItemBlueprints
