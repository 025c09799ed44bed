#pragma once
// The obstacles' blueprints, built with the UI builder and registered as resource
// templates in the current world: "Entities/" + each blocker and cover type (hit-points
// views where the piece has hit points, a colour-indexed sprite view for colour boxes,
// the outlet empty at 1 and filled at 0), and "FX/fx_ice_break".
#include <memory>

#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/blockers/obstacle_art.h"

namespace ObstacleBlueprints {

void Register(const std::shared_ptr<const ObstacleArt>& art);
// The editor's pictures of the obstacles: the hit-points sprite lists, ice and the
// strong falling blocker.
void FillEditorViewConfig(LevelEditorViewConfig& config);

}  // namespace ObstacleBlueprints
