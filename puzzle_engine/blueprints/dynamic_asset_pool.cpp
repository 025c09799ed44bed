/*
 * Reuses the first idle copy or makes a new one, after dropping destroyed copies so that no dead
 * Ref is touched.
 */
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"

#include <algorithm>

std::vector<engine::Ref<engine::GameObject>>& DynamicAssetPool::Live() {
  std::erase_if(_pool, [](const engine::Ref<engine::GameObject>& node) { return !node; });
  return _pool;
}

engine::Ref<engine::GameObject> DynamicAssetPool::CreateAssetFromPool(const AssetProxy<engine::GameObject>& proxy) {
  for (auto& node : Live())
    if (!node->activeSelf()) {
      // An idle copy is returned as it was left, with its old placement, and the proxy is not
      // consulted.
      node->SetActive(true);
      return node;
    }
  const auto blueprint = proxy.Get();
  if (!blueprint) return {};
  auto copy =
      BlueprintLoader::Create<engine::GameObject>(*blueprint, _parent ? &*_parent : nullptr, {}, engine::Quaternion(0, 0, 0, 0));
  if (copy) _pool.push_back(copy);
  return copy;
}

void DynamicAssetPool::ReleaseAll() {
  for (auto& node : Live()) node->SetActive(false);
}
