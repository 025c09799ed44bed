#include "puzzle_engine/level_loading/board_objective_sprite_source.h"

#include <algorithm>

#include "puzzle_engine/assets/objective_proxies.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/presentation/board_view.h"  // the hit-point view injects it
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

std::shared_ptr<const engine::Sprite> BoardObjectiveSpriteSource::AssetSprite(const Objective& objective) {
  return AssetLoader::Load(ProxyForObjectiveSprite(objective), false);
}

std::shared_ptr<const engine::Sprite> BoardObjectiveSpriteSource::ViewSprite(const Objective& objective,
                                                                             const std::shared_ptr<Entity>& entity) {
  engine::Ref<engine::GameObject> node;
  if (entity && entity->view)
    node = entity->view->gameObjectRef();
  else
    node = AssetLoader::Load(ProxyForObjectiveEntityTypeSceneNode(objective), false);
  if (!node) return {};
  // Blueprints are kept inactive, so inactive children count. A hit-point view is a
  // sprite view too, but its sprites count hit points, not colours.
  for (const auto& view : node->GetComponentsInChildren<SpriteView>(true))
    if (!dynamic_cast<const HitpointsView*>(view.Get()))
      return view->GetSprite(std::max(0, static_cast<std::int32_t>(objective.color)));
  if (auto hitpoints = node->GetComponentInChildren<HitpointsView>(true)) return hitpoints->GetSprite(0);
  return {};
}
