#pragma once
// The diamond effects' templates, drawn in code: the plasma ball, the gold bar that flies to
// the score, the two vertical meteors and their explosion, the laser's beam, border
// collision and spinning centre, and the love burst's hearts.
#include <string>
#include <vector>

#include "puzzle_engine/blueprints/blueprint_collection.h"

namespace DiamondEffectBlueprints {

void Register();
std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries();
const std::vector<std::string>& Keys();

}  // namespace DiamondEffectBlueprints
