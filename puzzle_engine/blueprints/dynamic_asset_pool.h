#pragma once
// Copies of one blueprint under a parent, handed out by switching an idle copy on and
// returned by switching it off. The pool never shrinks and never destroys its copies;
// copies destroyed from outside (a level's clearing) drop out of it.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"

class DynamicAssetPool : public IEntityViewPool {
 public:
  DynamicAssetPool(engine::Ref<engine::GameObject> parent, std::size_t initialCapacity) : _parent(std::move(parent)) {
    _pool.reserve(initialCapacity);
  }

  engine::Ref<engine::GameObject> CreateAssetFromPool(const AssetProxy<engine::GameObject>& proxy);
  template <class T>
  engine::Ref<T> CreateAssetFromPool(const AssetProxy<T>& proxy) {
    for (auto& node : Live())
      if (!node->activeSelf()) {
        node->SetActive(true);
        return node->template GetComponent<T>();
      }
    const auto blueprint = proxy.Get();
    if (!blueprint) return {};
    auto copy = BlueprintLoader::Create<T>(*blueprint, _parent ? &*_parent : nullptr, {}, engine::Quaternion(0, 0, 0, 0));
    if (copy) _pool.push_back(copy->gameObjectRef());
    return copy;
  }

  void Release(engine::Component& pooled) { pooled.gameObject().SetActive(false); }
  void Release(engine::GameObject& pooled) { pooled.SetActive(false); }
  void Release(EntityView& view) override { Release(static_cast<engine::Component&>(view)); }
  void ReleaseAll();

  const std::vector<engine::Ref<engine::GameObject>>& copies() const { return _pool; }

 private:
  std::vector<engine::Ref<engine::GameObject>>& Live();

  std::vector<engine::Ref<engine::GameObject>> _pool;
  engine::Ref<engine::GameObject> _parent;
};
