/*
 * Strips, hits and reports gems that leave the board, and switches the grey look of whole groups.
 * Both removal methods end in RemoveGemsFromBoard, which finishes every hit before it raises the
 * event. The grey look goes through GemSpriteOf to each gem's sprite view.
 */
#include "round/gems/gem_group_controller.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "round/gems/gem_sprite_view.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<GemGroupController>(), true);

// Gives null when the view or its sprite part is of another kind, and callers then skip the
// entity. With refresh, UpdateSprite runs before spriteView is read.
GemSpriteView* GemSpriteOf(const Entity& entity, bool refresh) {
  auto* view = dynamic_cast<BoardEntityView*>(entity.view.Get());
  if (!view) return nullptr;
  if (refresh) view->UpdateSprite();
  return dynamic_cast<GemSpriteView*>(view->spriteView.Get());
}
}  // namespace

// The pointers are used unchecked, so the list must hold no null. An empty list hits nothing but
// still raises the event.
void GemGroupController::RemoveGemsFromBoard(const std::vector<std::shared_ptr<Entity>>& gems,
                                             GemDestroyEffectType effect) {
  for (const auto& gem : gems) {
    RemoveSubObjectsFromEntity(*gem);
    hitEntity->HitPositionAndNeighbors(gem, 1, nullptr, 0);
  }
  events->PostRemoveGems(gems, effect);
}

void GemGroupController::RemoveGemGroupFromBoard(const GemGroup& group, GemDestroyEffectType effect) {
  RemoveGemsFromBoard(group.Items, effect);
}

void GemGroupController::RemoveSubObjectsFromEntity(const Entity& entity) {
  if (!entity.view) return;
  // Copied first: destroying detaches children from the list being walked.
  const std::vector<engine::Transform*> children = entity.view->transform().children();
  for (engine::Transform* child : children) engine::Object::Destroy(&child->gameObject());
}

void GemGroupController::RemoveSubObjectsFromGemGroup(const GemGroup& group) {
  for (const auto& gem : group.Items) RemoveSubObjectsFromEntity(*gem);
}

void GemGroupController::GrayscaleGemGroup(const GemGroup& group) {
  for (const auto& item : group.Items) {
    if (!item->view) continue;
    // Refreshed first, so that UpdateSprite comes before the grey sprite is set and not after it.
    if (auto* sprite = GemSpriteOf(*item, true)) sprite->ToggleMissclick(*item, true);
  }
}

void GemGroupController::ResetGrayscaleGemGroup(const GemGroup& group) {
  for (const auto& item : group.Items) {
    if (!item->view) continue;
    if (auto* sprite = GemSpriteOf(*item, false)) sprite->ToggleMissclick(*item, false);
  }
}

// Duplicates are kept: three items and a set of two give five entries, even if an entity is in
// both.
std::vector<std::shared_ptr<Entity>> GemGroupController::CreateEntityArrayByCombineWithHashList(
    const GemGroup& group, const EntitySet& set) {
  std::vector<std::shared_ptr<Entity>> all = group.Items;
  all.insert(all.end(), set.begin(), set.end());
  return all;
}

std::vector<std::shared_ptr<Entity>> GemGroupController::CreateEntityListFromHashList(const EntitySet& set) {
  return set.items();
}
