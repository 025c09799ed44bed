#pragma once
// The floor features' blueprints, built with the UI builder and registered as resource
// templates in the current world: "Entities/EmptyField", "Entities/BackgroundField" (a
// hit-points view, one sprite per hit point) and "Backgrounds/BoardBackground" (the border
// tile with its twelve sprite sets).
#include <memory>

#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/fields/field_art.h"

namespace FieldBlueprints {

void Register(const std::shared_ptr<const FieldArt>& art);
// The editor's hole view: the registered "Entities/EmptyField".
void FillEditorViewConfig(LevelEditorViewConfig& config);

}  // namespace FieldBlueprints
