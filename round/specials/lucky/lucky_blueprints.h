#pragma once
// The lucky gem's templates, drawn in code: the glimmering frame ("LuckyGemPrologFrame":
// golden sparkles rising inside the board's box, with a soft ambience) and the tinted,
// bouncing highlight ("LuckyGemHighlight").
#include <string>
#include <vector>

#include "puzzle_engine/blueprints/blueprint_collection.h"

namespace LuckyBlueprints {

void Register();
std::vector<BlueprintCollection::BlueprintKeyValue> CollectionEntries();
const std::vector<std::string>& Keys();

}  // namespace LuckyBlueprints
