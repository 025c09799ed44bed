#pragma once
// The board effects' templates, built in code from generated art: the five explosions
// (a burst of rings, tinted per kind), the idle hint's pulse, the board frame, the
// fire-mode frame and the dark overlay, and the gem with its normal and grey sprites.
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board_scene/board_art.h"

namespace EffectBlueprints {

// Registers every template ("FX/<key>" and "Entities/Gem"); the keys are those the
// features load.
void Register(const std::shared_ptr<const BoardArt>& art);
// The collection entries for the templates (the gem under "Gem").
std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries();
const std::vector<std::string>& Keys();

}  // namespace EffectBlueprints
