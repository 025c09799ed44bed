/*
 * Turns item cells with certain codes into blockers: a class takes the cells whose definition is
 * its own code and writes type, hit points and flags onto the entity. The classes register
 * themselves while the program's statics are initialised. After that OnInitItem is handed an
 * entity, Claims decides and Configure fills it in, with nothing about the entity kept in the
 * class. The editor handlers are a separate path that appends brush groups and goals to the lists
 * passed in. Dirt also looks at the groups already listed, so its result depends on which handlers
 * ran before it.
 */
#include "puzzle_engine/features/blockers/plain_blockers.h"

#include "puzzle_engine/editor/brush_group_list.h"
#include "puzzle_engine/features/blockers/blocker_rules.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
// The comma operator runs the registrations in order for their effect and leaves true as the
// value. RegisterInjected goes with the classes that declare GAME_INJECT for
// levelEditorViewConfig, Register with those that have no injected field, so the choice follows
// the header.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<StaticBlocker>(), BoardTypes::RegisterInjected<StrongStaticBlocker>(),
     BoardTypes::RegisterInjected<StrongTricklingBlocker>(), BoardTypes::Register<SwappableTricklingBlocker>(),
     BoardTypes::RegisterInjected<Dirt>(), BoardTypes::Register<Gold>(), BoardTypes::Register<Granite>(), true);

using Sprites = std::vector<std::shared_ptr<const engine::Sprite>>;

// A null entity is claimed by no class. The code must be equal as a whole, so "s" and "S" go to
// different classes; the hit points are no part of the comparison and are read later, in
// Configure.
bool Claims(const std::shared_ptr<Entity>& e, const char* definition) {
  return e && e->definition == definition;
}

// The blocker brushes' filters: a plain or heated floor, and no cover but ice.
FilterRules FloorAndIce() {
  return {FilterRule::Create(Layer::Field, std::nullopt, FilterRule::Type::Allowed,
                             {EntityType::BackgroundField, EntityType::HeatField}),
          FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {EntityType::Ice})};
}

// A template because the configuration's view fields may differ in type: the tests put a
// SpriteView behind the static blocker's and a HitpointsView behind Dirt's. An unset view gives an
// empty list, so callers need no check of their own.
template <class ViewRef>
Sprites SpritesOf(const ViewRef& view) {
  return view ? view->sprites : Sprites{};
}
}  // namespace

// Flags not written here, such as swappable and hitBlocking, keep the value the entity came with;
// an entity that was swappable before would stay so.
void StaticBlocker::Configure(Entity& e) {
  e.type = EntityType::StaticBlocker;
  // The cell "s3" gives 3, while "s", "s0", "s-4" and "sx" all give 1, so a blocker does not start
  // at zero or below.
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.hittableByNeighbors = true;
  e.trickling = false;
}
void StaticBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::StaticBlocker)) Configure(*e);
}
void StaticBlocker::OnLevelEditorInitBrushes(BrushGroups& groups) {
  // A null configuration and an unset view both end as an empty list. The list's length decides
  // how many brushes there are: four sprites give brushes for 1, 2 and 3 hit points.
  const Sprites sprites = levelEditorViewConfig ? SpritesOf(levelEditorViewConfig->staticBlockerHitpointsView) : Sprites{};
  groups.push_back(std::make_shared<BrushGroup>(
      "StaticBlocker BrushGroup", levelEditorViewConfig ? levelEditorViewConfig->staticBlockerBrushGroupSprite : nullptr,
      BlockerRules::HitpointBrushes(Layer::Item, EntityType::StaticBlocker, EntityType::Definitions::StaticBlocker,
                                    sprites, FloorAndIce())));
}
void StaticBlocker::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  // Progress is counted by entity type, so this must stay the same type that Configure writes.
  BlockerRules::AppendObjective(list, EntityType::StaticBlocker);
}

void StrongStaticBlocker::Configure(Entity& e) {
  e.type = EntityType::StrongStaticBlocker;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.hittableByNeighbors = true;
  // The one flag that StaticBlocker::Configure does not set.
  e.blockSupergemPropagation = true;
  e.trickling = false;
}
void StrongStaticBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::StrongStaticBlocker)) Configure(*e);
}
void StrongStaticBlocker::OnLevelEditorInitBrushes(BrushGroups& groups) {
  const Sprites sprites =
      levelEditorViewConfig ? SpritesOf(levelEditorViewConfig->strongStaticBlockerHitpointsView) : Sprites{};
  // The group shows the first hit-point sprite. Calling front() on an empty vector is undefined,
  // and the check for that also covers a null configuration.
  groups.push_back(std::make_shared<BrushGroup>(
      "StrongStaticBlocker BrushGroup", sprites.empty() ? nullptr : sprites.front(),
      BlockerRules::HitpointBrushes(Layer::Item, EntityType::StrongStaticBlocker,
                                    EntityType::Definitions::StrongStaticBlocker, sprites, FloorAndIce())));
}
void StrongStaticBlocker::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::StrongStaticBlocker);
}

void StrongTricklingBlocker::Configure(Entity& e) {
  e.type = EntityType::StrongTricklingBlocker;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.hittableByNeighbors = true;
  e.trickling = true;
  e.blockSupergemPropagation = true;
}
void StrongTricklingBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::StrongTricklingBlocker)) Configure(*e);
}
void StrongTricklingBlocker::OnLevelEditorInitBrushes(BrushGroups& groups) {
  const auto sprite = levelEditorViewConfig ? levelEditorViewConfig->strongTricklingBlockerSprite : nullptr;
  // The empty configuration puts no number after the code, so a blocker painted with this brush
  // has one hit point.
  auto brush = std::make_shared<SimpleBrush>(Layer::Item, EntityType::StrongTricklingBlocker,
                                             EntityType::Definitions::StrongTricklingBlocker, "", sprite, FloorAndIce());
  groups.push_back(std::make_shared<BrushGroup>("StrongTricklingBlocker BrushGroup", sprite,
                                                std::vector<std::shared_ptr<ABrush>>{brush}));
}
void StrongTricklingBlocker::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::StrongTricklingBlocker);
}

void SwappableTricklingBlocker::Configure(Entity& e) {
  e.type = EntityType::SwappableTricklingBlocker;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.trickling = true;
  e.swappable = true;
  // Hits on this cell stop at the piece: with "T3" on a floor of one point, a match beside it and
  // then a hit on the cell leave the piece at 1 and the floor still at 1.
  e.hitBlocking = true;
  e.hittableByNeighbors = true;
  e.colorRemover.targetable = true;
}
void SwappableTricklingBlocker::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::SwappableTricklingBlocker)) Configure(*e);
}
void SwappableTricklingBlocker::OnLevelEditorInitBrushes(BrushGroups& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::SwappableTricklingBlocker,
                                                EntityType::Definitions::SwappableTricklingBlocker, true,
                                                BlockerRules::FieldAllowed({EntityType::BackgroundField}));
}
void SwappableTricklingBlocker::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::SwappableTricklingBlocker);
}

void Dirt::Configure(Entity& e) {
  e.type = EntityType::Dirt;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.trickling = true;
  e.hitBlocking = true;
  e.hittableByNeighbors = true;
}
void Dirt::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::Dirt)) Configure(*e);
}
void Dirt::OnLevelEditorInitBrushes(BrushGroups& groups) {
  const FilterRules filters = BlockerRules::FieldAllowed({EntityType::BackgroundField});
  // The first matching group takes the brushes and ends the method, so later matches stay as they
  // are. Null groups are skipped.
  for (const auto& group : groups) {
    if (!group || (group->name != EntityType::Gold && group->name != EntityType::DirtWithItem)) continue;
    const Sprites sprites = levelEditorViewConfig ? SpritesOf(levelEditorViewConfig->DirtHitpointsView) : Sprites{};
    // Before the group's last brush (its clear brush), in rising order.
    auto at = group->brushes.empty() ? 0 : group->brushes.size() - 1;
    // Inserting at a rising index keeps the brushes in order and pushes the last one back: brushes
    // 1 and 2 joining a group of three go to indexes 2 and 3, and the old last brush ends at 4.
    // begin() is taken anew each time because an insert may invalidate iterators.
    for (auto& brush : BlockerRules::HitpointBrushes(Layer::Item, EntityType::Dirt, EntityType::Definitions::Dirt,
                                                     sprites, filters))
      group->brushes.insert(group->brushes.begin() + static_cast<std::ptrdiff_t>(at++), brush);
    return;
  }
  // Reached when no listed group matched, which includes an empty list.
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::Dirt, EntityType::Definitions::Dirt,
                                                filters);
}
void Dirt::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::Dirt);
}

void Gold::Configure(Entity& e) {
  e.type = EntityType::Gold;
  // Does not ask BlockerRules::Hitpoints, so a number in the cell has no effect: "g5" starts at 1
  // just like "g".
  e.hitpoints = 1;
  e.blocking = true;
  e.hittableByNeighbors = true;
  e.trickling = true;
}
void Gold::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::Gold)) Configure(*e);
}
void Gold::OnLevelEditorInitBrushes(BrushGroups& groups) {
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::Gold, EntityType::Definitions::Gold,
                                                BlockerRules::FieldAllowed({EntityType::BackgroundField}));
}
void Gold::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::Gold);
}

void Granite::Configure(Entity& e) {
  e.type = EntityType::Granite;
  e.hitpoints = BlockerRules::Hitpoints(e);
  e.blocking = true;
  e.trickling = true;
  e.hitBlocking = true;
  // A match beside "G3" leaves it at 3; a hit on its own cell takes it to 2.
  e.hittableByNeighbors = false;
}
void Granite::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (Claims(e, EntityType::Definitions::Granite)) Configure(*e);
}
void Granite::OnLevelEditorInitBrushes(BrushGroups& groups) {
  // Passes an empty rule list, where the other blockers here restrict the field and some also the
  // cover.
  BrushGroupListExtensions::AddSimpleBrushGroup(groups, Layer::Item, EntityType::Granite,
                                                EntityType::Definitions::Granite, FilterRules{});
}
void Granite::OnLevelEditorInitPossibleObjectives(ObjectiveList& list) {
  BlockerRules::AppendObjective(list, EntityType::Granite);
}
