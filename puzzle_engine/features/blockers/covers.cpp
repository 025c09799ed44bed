/*
 * Gives four kinds of cover their hit rules and keeps the item under each locked until the cover
 * breaks. Each feature recognises its own definition, locks the items under its covers once the
 * level is set up and undoes that when a cover is destroyed. ColorBox and DirtWithItem release
 * through the delayed path into the arrivals, while Chain and Ice restore the item at once. Ice
 * also links itself to its item, and OnEntityArrived follows that link to keep the grid's cover
 * slot in step with the moving item. Within a kind, lock and release must use the same flag set.
 */
#include "puzzle_engine/features/blockers/covers.h"

#include <algorithm>

#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/features/blockers/cover_lock.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ColorBox>(), BoardTypes::RegisterInjected<DirtWithItem>(),
     BoardTypes::RegisterInjected<Chain>(), BoardTypes::RegisterInjected<Ice>(), true);

bool IsCoverOf(const std::shared_ptr<Entity>& e, const char* type) {
  return e && e->layer == Layer::Cover && e->type == type;
}

// The cover's item gets its record back at once, without joining the arrivals.
void ReleaseNow(const Entity& cover, const Grid& grid, std::uint32_t flags) {
  // The item is looked up at the moment of release; if the cell is empty, nothing is restored.
  if (auto item = CoverLock::ItemUnder(cover, grid)) CoverLock::Restore(cover, *item, flags);
}

FilterRules GemIntoEmptySlot() { return {FilterRule::Create(Layer::Item, std::string("o"), FilterRule::Type::IsEmpty, {})}; }
}  // namespace

void ColorBox::OnInitCover(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::ColorBox) return;
  e->type = EntityType::ColorBox;
  e->hitpoints = 1;
  e->blocking = true;
  e->hitBlocking = true;
  e->hittableByNeighbors = true;
  // The number serves as both colour and sprite index: "3" gives colour value 3 and sprite 3, and
  // a missing number gives 0 for both.
  e->color = static_cast<EntityColor>(e->ParseConfiguration(0));
  e->spriteIndex = static_cast<std::int32_t>(e->color);
}

void ColorBox::OnLevelInitialized() {
  if (pool && grid) CoverLock::LockAll(*pool, EntityType::ColorBox, CoverLock::kBoxFlags, *grid);
}

void ColorBox::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (IsCoverOf(e, EntityType::ColorBox) && grid)
    CoverLock::ReleaseLater(*e, *grid, arrivingSystem, CoverLock::kBoxFlags);
}

bool ColorBox::OnCanBeDestroyed(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>& match) {
  // Answering true for other pieces means this rule raises no objection to entities it does not
  // own.
  if (!e || e->type != EntityType::ColorBox || !match || !match->activeEntity) return true;
  const auto& active = match->activeEntity;
  // For a box of colour 2, an active piece of colour 3 with bomb radius 0 is refused, while the
  // same piece with radius 1 is let through.
  return active->color == e->color || active->bomb.radius > 0;
}

void ColorBox::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Cover, EntityType::ColorBox,
                                                EntityType::Definitions::ColorBox, true, GemIntoEmptySlot());
}

void ColorBox::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::ColorBox, EntityColor::Random);
}

void DirtWithItem::OnInitCover(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::DirtWithItem) return;
  e->type = EntityType::DirtWithItem;
  e->hitpoints = 1;
  e->blocking = true;
  e->hitBlocking = true;
  e->hittableByNeighbors = true;
  // The goal is counted under another name than the type. The type has to stay DirtWithItem,
  // because locking and releasing search for it, and the class adds no goal of its own.
  e->objectiveType = EntityType::Dirt;
}

void DirtWithItem::OnLevelInitialized() {
  if (pool && grid) CoverLock::LockAll(*pool, EntityType::DirtWithItem, CoverLock::kDirtFlags, *grid);
}

void DirtWithItem::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (IsCoverOf(e, EntityType::DirtWithItem) && grid)
    CoverLock::ReleaseLater(*e, *grid, arrivingSystem, CoverLock::kDirtFlags);
}

void DirtWithItem::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Cover, EntityType::DirtWithItem,
                                                EntityType::Definitions::DirtWithItem, GemIntoEmptySlot());
}

void Chain::OnInitCover(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::Chain) return;
  e->type = EntityType::Chain;
  // The minimum is 0 here, not the 1 used for boxes: "2" gives 2 hit points and no number gives 0.
  e->hitpoints = BlockerRules::Hitpoints(*e, 0);
  e->blocking = true;
  e->hitBlocking = true;
}

void Chain::OnLevelInitialized() {
  // kChainFlags leaves out kMatchable and kTargetable, so the chained item keeps both flags as
  // they were. It includes kCanBeReshuffled, which the box set does not.
  if (pool && grid) CoverLock::LockAll(*pool, EntityType::Chain, CoverLock::kChainFlags, *grid);
}

void Chain::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (IsCoverOf(e, EntityType::Chain) && grid) ReleaseNow(*e, *grid, CoverLock::kChainFlags);
}

void Chain::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Cover, EntityType::Chain,
                                                EntityType::Definitions::Chain, false, CoverLock::BoxFilters());
}

void Chain::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::Chain);
}

// Both halves are needed: the lock holds the item's flags back, and the link lets OnEntityArrived
// find the ice from the item. shared_from_this requires that the ice is already owned by a shared
// pointer.
void Ice::InitIce(Entity& ice, Entity& item) {
  CoverLock::Lock(ice, item, CoverLock::kIceFlags);
  item.move.syncedEntity = ice.shared_from_this();
}

void Ice::OnInitCover(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::Ice) return;
  e->type = EntityType::Ice;
  e->hitpoints = 1;
  e->hitBlocking = true;
  // Unlike the other covers here, ice sets trickling and does not set blocking. kIceFlags also
  // leaves out kTrickling, so the item keeps its own ability to fall.
  e->trickling = true;
  // Painted over an item in the editor: the grid holds it already. While a level is
  // built the grid may still hold the last level's pieces, which are no longer live.
  if (!grid || !pool || !grid->IsValidPosition(e->move.target)) return;
  // The item is looked for in the pool by pointer. If it is not there, the ice stays unlinked for
  // now and OnLevelInitialized makes the link later.
  const auto& item = grid->GetItem(e->move.target);
  if (item && std::find(pool->entities.begin(), pool->entities.end(), item) != pool->entities.end())
    InitIce(*e, *item);
}

void Ice::OnLevelInitialized() {
  if (!pool || !grid) return;
  // Runs after the pieces are in place, so each ice can find its item through the grid whatever
  // order the two were created in.
  for (const auto& ice : *pool)
    if (IsCoverOf(ice, EntityType::Ice))
      if (auto item = CoverLock::ItemUnder(*ice, *grid)) InitIce(*ice, *item);
}

void Ice::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (!IsCoverOf(e, EntityType::Ice) || !grid) return;
  auto item = CoverLock::ItemUnder(*e, *grid);
  if (!item) return;
  // The item is found through the ice's cell, which is right only because OnEntityArrived moves
  // that cell along with the item; a stale cell would hand the flags to another piece.
  CoverLock::Restore(*e, *item, CoverLock::kIceFlags);
  // Ends the link so that the freed item no longer refers to the removed ice.
  item->move.syncedEntity.reset();
}

void Ice::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (!e || !grid) return;
  const auto& ice = e->move.syncedEntity;
  // Nothing moves for an item without ice, for ice about to be destroyed, or for a landing on the
  // cell the ice already has.
  if (!IsCoverOf(ice, EntityType::Ice) || ice->willBeDestroyed() || ice->move.target == e->move.target) return;
  // The old slot is cleared only while it still holds this ice. If ice moves from (0, 3) to (0, 2)
  // and another ice has already been entered at (0, 3), clearing without the test would wipe out
  // the newcomer.
  if (grid->IsValidPosition(ice->move.target) && grid->GetCover(ice->move.target) == ice)
    grid->SetCover(ice->move.target, nullptr);
  // The target is changed only after the old slot has been dealt with, since that step reads the
  // old cell from it.
  ice->move.target = e->move.target;
  ice->position = e->position;
  grid->SetCover(e->move.target, ice);
}

void Ice::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  // Without a view config the brush and its group are still added, only with no sprite.
  const auto sprite = levelEditorViewConfig ? levelEditorViewConfig->iceSprite : nullptr;
  // The item and field rules match those of CoverLock::BoxFilters, but its third rule, which
  // concerns an empty item slot, is left out, so that list cannot simply be reused.
  FilterRules filters{FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::NotAllowed,
                                         {EntityType::Dirt, EntityType::StaticBlocker,
                                          EntityType::StrongTricklingBlocker, EntityType::StrongStaticBlocker}),
                      FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed,
                                         {EntityType::BackgroundField, EntityType::HeatField})};
  auto brush = std::make_shared<SimpleBrush>(Layer::Cover, EntityType::Ice, EntityType::Definitions::Ice, "", sprite,
                                             filters);
  groups.push_back(
      std::make_shared<BrushGroup>("Ice BrushGroup", sprite, std::vector<std::shared_ptr<ABrush>>{brush}));
}
