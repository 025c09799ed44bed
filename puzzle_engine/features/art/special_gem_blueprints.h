#pragma once
// The special gems' view blueprints ("Entities/LineGemH", "Entities/LineGemV",
// "Entities/BombGem", "Entities/Rainbow", "Entities/FreeMoveGem", each picture per colour
// on the "Items" sorting layer) and their effects (the bomb gem's blasts on the effects
// layer, removing themselves; the particles on the "Flying" layer, removed by their
// feature), and the editor's special-gem sprites.
#include <memory>

#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/art/special_gem_art.h"

namespace SpecialGemBlueprints {
void Register(const std::shared_ptr<const SpecialGemArt>& art);
// The brushes' sprite views and group sprites, from the registered blueprints.
void FillEditorViewConfig(LevelEditorViewConfig& config);
}  // namespace SpecialGemBlueprints
