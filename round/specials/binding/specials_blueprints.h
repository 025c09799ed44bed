#pragma once
// The templates of the boosts and diamonds, built in code from generated art: the ten
// boost icons (each kind its own shape, so they read without colour vision), the two
// highlights, the appearance pop, the time bonus's trigger, the colour splash's bottle and
// splash, the black hole's flying gem, hole and lightning, the supernova and the diamond's
// spawn pop.
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board_scene/board_art.h"

namespace SpecialsBlueprints {

// Registers every template under "Specials/<key>".
void Register(const std::shared_ptr<const BoardArt>& art);
// The collection entries of the templates, by key.
std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries();
const std::vector<std::string>& Keys();

}  // namespace SpecialsBlueprints
