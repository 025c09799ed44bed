/*
 * Replaces a piece of a block match with a coloured item and, when that item is destroyed, removes
 * one other piece that helps a goal. Create announces the new item through the events, and
 * OnInitItem fills in its behaviour from the configuration text. OnTrigger leads to
 * RemoveObjective, where FindTarget picks an open objective and then a piece for it, and two
 * timelines start: the flier's animation and the removal on the target. Chosen climbing gems stay
 * in noneInteractablesTargets until their removal, so overlapping removals pick different ones.
 */
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"

#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/bombs/effect_node.h"
#include "puzzle_engine/features/goals/entity_climbing_gem_extensions.h"
#include "puzzle_engine/features/seekers/seeker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/util/list_extensions.h"
#include "puzzle_engine/util/obj.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SwappableObjectiveRemover>(), true);
}  // namespace

SwappableObjectiveRemover::SwappableObjectiveRemover() {
  flyingSwappableObjectiveRemoverBlueprint = AssetLoader::LoadLater(kFlierBlueprint, ".blueprint", false);
  explosion = AssetLoader::LoadLater(kExplosionBlueprint, ".blueprint", false);
}

bool SwappableObjectiveRemover::OnProcessMatch(const std::shared_ptr<Match>& match) {
  if (!match || !match->activeEntity || !SeekerRules::IsBlockMatch(*match)) return false;
  Create(match->activeEntity);
  return true;
}

std::shared_ptr<Entity> SwappableObjectiveRemover::Create(const std::shared_ptr<Entity>& a) {
  auto e = pool->CreateEntity(false);
  // Definition and configuration must be set before InitItem, because OnInitItem tests the one and
  // parses the colour from the other: a piece of colour 3 gives the text "3".
  e->definition = EntityType::Definitions::SwappableObjectiveRemover;
  e->configuration = std::to_string(static_cast<std::int32_t>(a->color));
  e->move.target = a->move.target;
  e->position = a->position;
  a->replaceBy = e;
  events->InitItem(e);
  return e;
}

void SwappableObjectiveRemover::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::SwappableObjectiveRemover)
    ConfigureEntity(*e, e->ParseConfiguration(0, false));
}

void SwappableObjectiveRemover::ConfigureEntity(Entity& e, std::int32_t color) {
  e.layer = Layer::Item;
  e.swappable = true;
  e.trickling = true;
  e.matchable = true;
  e.triggerBySwapping = true;
  e.triggerByDestroying = true;
  e.color = static_cast<EntityColor>(color);
  e.spriteIndex = color;
  e.type = EntityType::SwappableObjectiveRemover;
  // Colour 0 means a colour still to be assigned: it asks for smart assignment with the gem
  // definition as the lookup, while another number is kept without that request.
  e.needsSmartAssignment = color == 0;
  e.lookupDefinitionForSmartAssignment = EntityType::Definitions::Gem;
}

bool SwappableObjectiveRemover::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type,
                                          const std::shared_ptr<Match>& /*match*/) {
  // Other trigger types are declined here even though the piece has triggerBySwapping set, so a
  // swap alone sends no flier.
  if (type != TriggerType::Destroyed || !EntitySwappableObjectiveRemoverExtensions::IsSwappableObjectiveRemover(e))
    return false;
  RemoveObjective(e, true, nullptr);
  return true;
}

void SwappableObjectiveRemover::OnEntityViewCreated(const std::shared_ptr<Entity>& e) {
  if (auto* view = dynamic_cast<BoardEntityView*>(e ? e->view.Get() : nullptr)) view->SetIdleAnimation(kIdleAnimation);
}

void SwappableObjectiveRemover::RemoveObjective(const std::shared_ptr<Entity>& s, bool hitSubject,
                                                std::function<void(const std::shared_ptr<Entity>&)> onHitTarget) {
  if (hitSubject) hitEntity->HitPosition(s, 1, nullptr);
  if (auto t = FindTarget(s)) {
    // Set now rather than at the removal, so that the flag is already off during the 1.7 s wait.
    t->interactable = false;
    // The views matter just for the picture: without the subject's or the target's view, the
    // removal below is still scheduled.
    if (EntityView* sView = s->view.Get()) {
      engine::Ref<engine::GameObject> flier;
      if (EntityView* tView = t->view.Get())
        flier = EffectNode::Create(flyingSwappableObjectiveRemoverBlueprint, &tView->transform(),
                                   {s->position.x - t->position.x, s->position.y - t->position.y, 0.f});
      if (flier) {
        auto renderer = flier->GetComponentInChildren<engine::SpriteRenderer>(true);
        auto own = sView->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        // Gives the flier the subject's own picture; this must precede DestroyView, which takes
        // the source view away.
        if (renderer && own) renderer->sprite = own->sprite;
        // Mirrors the flier when the target lies in a column further to the right.
        if (s->move.target.x < t->move.target.x) flier->transform().localScale.x = -flier->transform().localScale.x;
        auto effect = explosion;
        engine::Ref<engine::GameObject> node = flier;
        // Starts after 0.3 s and flies for 0.7 s, so it arrives at 1.0 s. The explosion is made
        // under the flier, which is destroyed at 1.7 s.
        engine::tweens::LocalMove(flier->transform(), {0.f, 0.f, 0.f}, kFlightTime)
            .SetDelay(kFlightDelay)
            .OnComplete([node, effect] {
              if (node) EffectNode::Create(effect, &node->transform(), {0.f, 0.f, 0.f});
            });
        delayedAction->After(kRemovalDelay, [node] { Obj::Destroy(node); });
      }
      sView->DestroyView();
    }
    t->After(kRemovalDelay, [this, onHitTarget](const std::shared_ptr<Entity>& target) {
      // The pending entry goes first, so the action that follows finds the target no longer
      // listed. A given onHitTarget replaces the explosion and does not add to it.
      const auto listed = std::find(noneInteractablesTargets.begin(), noneInteractablesTargets.end(), target);
      if (listed != noneInteractablesTargets.end()) noneInteractablesTargets.erase(listed);
      if (onHitTarget)
        onHitTarget(target);
      else
        explosions->Explode(target);
    });
  }
  if (sounds) sounds->PlaySound(sounds->swappableObjectiveRemover);
}

std::shared_ptr<Entity> SwappableObjectiveRemover::FindTarget(const std::shared_ptr<Entity>& /*subject*/) {
  // A null from either step falls through to the gem fallback, which passes no colour and can also
  // return null.
  if (auto objective = SearchObjective())
    if (auto t = SetObjectiveRandomTarget(*objective, 1)) return t;
  engine::Log::Warning(kFallbackWarning);
  targets->pool = pool;
  const auto& gems = targets->SetRandom([](const std::shared_ptr<Entity>& e) { return EntityExtensions::IsGem(e); }, 1);
  return gems.empty() ? nullptr : gems.front();
}

std::shared_ptr<Objective> SwappableObjectiveRemover::SearchObjective() {
  // A copy, so the shuffle does not reorder the round's own list.
  auto objectives = round->objectiveProgress;
  ListExtensions::Shuffle(objectives);
  for (const auto& o : objectives)
    if (o && !o->IsCompleted() && HasObjectiveItemsOnGrid(*o)) return o;
  return nullptr;
}

bool SwappableObjectiveRemover::Pending(const std::shared_ptr<Entity>& e) const {
  return std::find(noneInteractablesTargets.begin(), noneInteractablesTargets.end(), e) !=
         noneInteractablesTargets.end();
}

bool SwappableObjectiveRemover::HasObjectiveItemsOnGrid(const Objective& o) const {
  // Gems and climbing gems are looked for cell by cell through the grid's items, other types in
  // the pool. The tests mirror those behind SetObjectiveRandomTarget, so that an objective
  // accepted here has a piece to pick there.
  if (o.type == EntityType::Gem || o.type == EntityType::ClimbingGem) {
    for (std::int32_t x = 0; x < grid->size.x; ++x)
      for (std::int32_t y = 0; y < grid->size.y; ++y) {
        const auto& item = grid->GetItem(x, y);
        if (o.type == EntityType::Gem ? EntityExtensions::IsGem(item, o.color) && item->canInteract()
                                      : EntityClimbingGemExtensions::IsClimbingGem(item) && !Pending(item))
          return true;
      }
    return false;
  }
  for (const auto& e : pool->entities)
    if (e && e->type == o.type && e->canInteract()) return true;
  return false;
}

std::shared_ptr<Entity> SwappableObjectiveRemover::SetObjectiveRandomTarget(const Objective& o, std::int32_t amount) {
  targets->pool = pool;
  if (o.type == EntityType::ClimbingGem) {
    // Climbing gems bypass the random list and are recorded as pending, which
    // HasObjectiveItemsOnGrid and the row search both respect.
    auto t = GetRandomHighestClimbingGem();
    noneInteractablesTargets.push_back(t);
    return t;
  }
  const std::string type = o.type;
  const EntityColor color = o.color;
  const auto& chosen = o.type == EntityType::Gem
                           ? targets->SetRandom(
                                 [color](const std::shared_ptr<Entity>& e) {
                                   return EntityExtensions::IsGem(e, color) && e->canInteract();
                                 },
                                 amount)
                           : targets->SetRandom(
                                 [type](const std::shared_ptr<Entity>& e) { return e->type == type && e->canInteract(); },
                                 amount);
  return chosen.empty() ? nullptr : chosen.front();
}

std::shared_ptr<Entity> SwappableObjectiveRemover::GetRandomHighestClimbingGem() const {
  std::vector<std::shared_ptr<Entity>> row;
  // The highest y is the top row: with a height of 9 the scan starts at y = 8 and ends after the
  // first row that holds a climbing gem not yet pending, so the random pick is among gems of equal
  // height.
  for (std::int32_t y = grid->size.y - 1; y >= 0 && row.empty(); --y)
    for (std::int32_t x = 0; x < grid->size.x; ++x) {
      const auto& item = grid->GetItem(x, y);
      if (EntityClimbingGemExtensions::IsClimbingGem(item) && !Pending(item)) row.push_back(item);
    }
  return ListExtensions::PickRandom(row);
}

void SwappableObjectiveRemover::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  auto group = BrushGroupListExtensions::AddSimpleBrushGroup(brushGroups, Layer::Item,
                                                             EntityType::SwappableObjectiveRemover,
                                                             EntityType::Definitions::SwappableObjectiveRemover,
                                                             FilterRules{});
  if (!group) return;
  // The text "0" gives the brush whose colour is assigned later, as ConfigureEntity reads it; it
  // goes to the front of the group.
  auto assigned = std::make_shared<SimpleBrush>(Layer::Item, EntityType::SwappableObjectiveRemover,
                                                EntityType::Definitions::SwappableObjectiveRemover, "0", group->sprite,
                                                FilterRules{});
  group->brushes.insert(group->brushes.begin(), assigned);
}
