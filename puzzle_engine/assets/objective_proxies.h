#pragma once
// The two assets an objective's icon may come from, registered in the asset registry so
// that a level's objectives load with the rest of the board: the objective's own sprite
// ("Objective/<text>", missing for most objectives) and the view blueprint of its type
// as a scene object.
#include <memory>

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/level/objective.h"

// ".png"; created as expected to be missing.
std::shared_ptr<AssetProxy<engine::Sprite>> ProxyForObjectiveSprite(const Objective& objective);
// "Entities/<type>" with ".blueprint", the scene-object proxy of the type's view blueprint.
std::shared_ptr<AssetProxy<AssetLoader::sceneNodeType>> ProxyForObjectiveEntityTypeSceneNode(
    const Objective& objective);
