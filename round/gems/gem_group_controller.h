#pragma once
// Takes gems off the board (each is hit once where it lies, so whatever the hit reaches
// reacts as to any hit) and greys groups out after a misclick.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/systems/hit_entity.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/gems/gem_destroy_effect_type.h"
#include "round/support/gem_group.h"

class GemGroupController : public Controller {
 public:
  // In array order: strips the gem's attached objects, hits its cell and its neighbours
  // for one point now; then raises PostRemoveGems once for all of them.
  void RemoveGemsFromBoard(const std::vector<std::shared_ptr<Entity>>& gems, GemDestroyEffectType effect);
  void RemoveGemGroupFromBoard(const GemGroup& group, GemDestroyEffectType effect);
  // Destroys every child object of the entity's view (boost icons, highlights); nothing
  // without a view.
  static void RemoveSubObjectsFromEntity(const Entity& entity);
  static void RemoveSubObjectsFromGemGroup(const GemGroup& group);
  // The grey misclick look on every group gem that has a view, and back.
  void GrayscaleGemGroup(const GemGroup& group);
  void ResetGrayscaleGemGroup(const GemGroup& group);

  // The group's items followed by the set's entities.
  static std::vector<std::shared_ptr<Entity>> CreateEntityArrayByCombineWithHashList(const GemGroup& group,
                                                                                     const EntitySet& set);
  static std::vector<std::shared_ptr<Entity>> CreateEntityListFromHashList(const EntitySet& set);

 private:
  ViewFactory* viewFactory = nullptr;
  HitEntity* hitEntity = nullptr;
  Events* events = nullptr;
  GAME_INJECT(Controller, viewFactory, hitEntity, events)
};

GAME_TYPE_NAME(GemGroupController, "GemGroupController")
