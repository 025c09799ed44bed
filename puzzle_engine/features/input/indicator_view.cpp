/*
 * Turns a list of pieces into link nodes under this component's own transform. Start looks the
 * template up once, and UpdateIndicators replaces the earlier nodes with one for each consecutive
 * pair. The walk starts at index 1, so an empty list or a single piece just clears the links.
 */
#include "puzzle_engine/features/input/indicator_view.h"

#include <cmath>

#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<IndicatorView>(), true);
}  // namespace

void IndicatorView::Start() {
  AssetHandle<engine::GameObject> handle;
  if (AssetLoader::TryLoad<engine::GameObject>(kBlueprint, ".blueprint", handle)) indicatorBlueprint = handle;
}

void IndicatorView::UpdateIndicators(const std::vector<std::shared_ptr<Entity>>& chain) {
  Obj::DestroyChildren(gameObject());
  indicators.clear();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const IntVector2 a = chain[i - 1]->gridPosition(), b = chain[i]->gridPosition();
    // Dividing by 2.f keeps the half: (1,1) and (2,1) give (1.5, 1).
    const engine::Vector3 middle((a.x + b.x) / 2.f, (a.y + b.y) / 2.f, 0.f);
    // The order of the pair sets the angle: (1,1) to (2,1) gives 0 degrees, the way back 180.
    const float degrees =
        std::atan2(static_cast<float>(b.y - a.y), static_cast<float>(b.x - a.x)) * kRadiansToDegrees;
    const engine::Quaternion rotation = engine::Quaternion::Euler(0.f, 0.f, degrees);
    engine::Ref<engine::GameObject> node;
    if (indicatorBlueprint) {
      node = Obj::CreateSceneNode(*indicatorBlueprint, &transform(), middle, rotation);
    } else {
      node = engine::GameObject::Create("IndicateLink");
      node->transform().SetParent(&transform(), false);
      node->transform().SetLocalPositionAndRotation(middle, rotation);
    }
    indicators.push_back(node);
  }
}
