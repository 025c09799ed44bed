/*
 * Builds the ids of an objective's two icon assets and registers them through LoadLater, which
 * returns the existing proxy on repeated calls; nothing is loaded here.
 */
#include "puzzle_engine/assets/objective_proxies.h"

std::shared_ptr<AssetProxy<engine::Sprite>> ProxyForObjectiveSprite(const Objective& objective) {
  return AssetLoader::LoadLater<engine::Sprite>(objective.SpriteAssetId(), ".png", true);
}

std::shared_ptr<AssetProxy<AssetLoader::sceneNodeType>> ProxyForObjectiveEntityTypeSceneNode(
    const Objective& objective) {
  return AssetLoader::LoadLater<AssetLoader::sceneNodeType>("Entities/" + objective.type, ".blueprint", true);
}
