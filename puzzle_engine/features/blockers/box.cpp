/*
 * Turns cover entities into boxes and ties each one to the item beneath it. The cover's definition
 * selects its type and flags; once the level is set up, the pool is searched by type and the items
 * found under the boxes are locked; a destroyed box releases its item after a delay. The three
 * features share this path through the protected helpers and differ in the type and definition
 * they pass. Covers must have their type before the locking pass runs, or it does not find them.
 */
#include "puzzle_engine/features/blockers/box.h"

#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/features/blockers/cover_lock.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The comma expression runs the registrations while the statics are initialised; the trailing true
// only gives the constant its value.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Box>(), BoardTypes::Register<GoldBox>(),
                                          BoardTypes::Register<TransparentBox>(), true);
}  // namespace

void Box::Init(Entity& e) {
  // With the default minimum of 1, a configuration of "3" gives 3 hit points, while "0" or no
  // number gives 1.
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.hitBlocking = true;
  e.hittableByNeighbors = true;
}

void Box::LevelInitialized(Entity& cover, const Grid& grid) {
  if (auto item = CoverLock::ItemUnder(cover, grid)) CoverLock::Lock(cover, *item, CoverLock::kBoxFlags);
}

// Pass the destroyed cover itself: both its cell and the record of the item's flags are read from
// it.
void Box::EntityDestroyed(const Entity& cover, const Grid& grid, ArrivingSystem* arrivingSystem) {
  CoverLock::ReleaseLater(cover, grid, arrivingSystem, CoverLock::kBoxFlags);
}

void Box::CopyComponents(const Entity& source, Entity& target) {
  CoverLock::CopyFlags(source, target, CoverLock::kBoxFlags);
}

// A cover with another definition is left untouched, so sibling box features can each look at the
// same cover. The type written here is what LockAllOf and ReleaseIf match on later.
void Box::InitAs(const std::shared_ptr<Entity>& e, const char* definition, const char* type) {
  if (!e || e->definition != definition) return;
  e->type = type;
  Init(*e);
}

void Box::LockAllOf(const char* type) {
  if (pool && grid) CoverLock::LockAll(*pool, type, CoverLock::kBoxFlags, *grid);
}

// The layer and type tests keep one box feature from releasing the item of another's cover. A null
// arrivingSystem does not stop the release; the item then gets its flags back without joining the
// arrivals.
void Box::ReleaseIf(const std::shared_ptr<Entity>& e, const char* type) {
  if (e && grid && e->layer == Layer::Cover && e->type == type) EntityDestroyed(*e, *grid, arrivingSystem);
}

void Box::BrushesOf(std::vector<std::shared_ptr<BrushGroup>>& groups, const char* type, const char* definition) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Cover, type, definition, false,
                                                CoverLock::BoxFilters());
}

void Box::OnInitCover(const std::shared_ptr<Entity>& e) { InitAs(e, EntityType::Definitions::Box, EntityType::Box); }
void Box::OnLevelInitialized() { LockAllOf(EntityType::Box); }
void Box::OnEntityDestroyed(const std::shared_ptr<Entity>& e) { ReleaseIf(e, EntityType::Box); }
void Box::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushesOf(groups, EntityType::Box, EntityType::Definitions::Box);
}
void Box::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::Box);
}

void GoldBox::OnInitCover(const std::shared_ptr<Entity>& e) {
  InitAs(e, EntityType::Definitions::GoldBox, EntityType::GoldBox);
}
void GoldBox::OnLevelInitialized() { LockAllOf(EntityType::GoldBox); }
void GoldBox::OnEntityDestroyed(const std::shared_ptr<Entity>& e) { ReleaseIf(e, EntityType::GoldBox); }
void GoldBox::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushesOf(groups, EntityType::GoldBox, EntityType::Definitions::GoldBox);
}
void GoldBox::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& list) {
  BlockerRules::AppendObjective(list, EntityType::GoldBox);
}

void TransparentBox::OnInitCover(const std::shared_ptr<Entity>& e) {
  InitAs(e, EntityType::Definitions::TransparentBox, EntityType::TransparentBox);
}
void TransparentBox::OnLevelInitialized() { LockAllOf(EntityType::TransparentBox); }
void TransparentBox::OnEntityDestroyed(const std::shared_ptr<Entity>& e) { ReleaseIf(e, EntityType::TransparentBox); }
void TransparentBox::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& groups) {
  BrushesOf(groups, EntityType::TransparentBox, EntityType::Definitions::TransparentBox);
}
