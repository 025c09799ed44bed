#pragma once
// The board's blueprints, built with the UI builder and registered as resource templates
// in the current world: "Entities/<type>" for every entity this game makes (gems, the
// hidden spawners, the six diamonds), "FX/FlyUp", and the blueprint-collection entry
// "Gem" ("Blueprints/Gem"), which the view factory's gem pool copies.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/board_scene/board_art.h"

namespace BoardBlueprints {

inline constexpr const char* kGemCollectionPath = "Blueprints/Gem";

void Register(const std::shared_ptr<const BoardArt>& art);
// The gem's parts on a blueprint's root: its sprites, the landing bounce and the entity view.
void BuildGem(engine::UiNode& root, const std::shared_ptr<const BoardArt>& art);
// The entity types with an "Entities/" blueprint.
const std::vector<std::string>& EntityTypes();

}  // namespace BoardBlueprints
