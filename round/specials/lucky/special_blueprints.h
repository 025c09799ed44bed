#pragma once
// Blueprint proxies of the special boosts' and diamonds' views, loaded when the board's
// scene has a blueprint collection holding the key; a data-only board (headless, no
// collection) gets none and its effects run without views.
#include <memory>
#include <string>

#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"

namespace SpecialBlueprints {

template <class T = engine::GameObject>
std::shared_ptr<AssetProxy<T>> LoadLater(const std::string& key) {
  const auto collection = BlueprintCollection::Instance();
  if (!collection || !collection->HasKey(key)) return nullptr;
  return BlueprintLoader::LoadLater<T>(key);
}

}  // namespace SpecialBlueprints
