#pragma once
// The goal features' blueprints, built with the UI builder and registered as resource
// templates in the current world: "Entities/HiddenShape" (the picture under the fields,
// its sprite view indexed by shape), "Entities/GemGrowerGem" + colour (a hit-points view)
// and "FX/fx_gemGrower" + colour (the growth effect), colours 0 to 6.
#include <memory>

#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/goals/goal_art.h"

namespace GoalBlueprints {

void Register(const std::shared_ptr<const GoalArt>& art);
// The editor's shape brushes: a sprite view holding the shape pictures.
void FillEditorViewConfig(LevelEditorViewConfig& config, const std::shared_ptr<const GoalArt>& art);

}  // namespace GoalBlueprints
