#pragma once
// The library features' effects and fliers: a copy of a blueprint proxy under a parent at a
// local position, or none while the proxy has no loaded blueprint (a board without views).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/util/obj.h"

namespace EffectNode {
inline engine::Ref<engine::GameObject> Create(const std::shared_ptr<AssetProxy<engine::GameObject>>& blueprint,
                                              engine::Transform* parent, engine::Vector3 localPosition) {
  if (!blueprint || !parent || !blueprint->finishedLoading() || !blueprint->HasAsset()) return {};
  return Obj::CreateSceneNode(*blueprint->GetAssetTyped(), parent, localPosition, engine::Quaternion::identity());
}
}  // namespace EffectNode
