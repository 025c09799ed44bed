/*
 * Moves climbing gems up the board and turns plain gems above spawners into new climbing gems. The
 * init hooks configure the entities and OnLevelInitialized then collects the spawners by type.
 * When the board settles with shouldMoveClimbingGemsAfterSettle set, OnEntitiesSettled picks the
 * active spawners and schedules the climbs and spawns row by row from the top. Each climb either
 * takes the gem off the board or swaps it with a neighbour. Subclasses change the outcome through
 * HandleClimbingGemLeavingBoard and IsUsingObjectiveAsSpawnCap. The last methods supply the level
 * editor's objective, brushes, views and config fields.
 */
#include "puzzle_engine/features/goals/climbing_gem_with_cap_no_loss.h"

#include <algorithm>

#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/goals/entity_climbing_gem_extensions.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/util/board_random.h"
#include "puzzle_engine/util/list_extensions.h"
#include "puzzle_engine/util/obj.h"

namespace {
// The comma expression registers the type and yields true, so registration happens while the
// program's static objects are set up.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ClimbingGemWithCapNoLoss>(), true);

engine::Vector3 LocalOf(const Entity& e) { return {e.position.x, e.position.y, 0.f}; }
}  // namespace

ClimbingGemWithCapNoLoss::ClimbingGemWithCapNoLoss() {
  climbingGemSpawnBlueprint = AssetLoader::LoadLater(kSpawnBlueprint, ".blueprint", false);
}

// The common gem setup runs first so that the settings below override it. A gem of random colour
// is marked for smart assignment, which is pointed at the plain gem's definition.
void ClimbingGemWithCapNoLoss::ConfigureClimbingGem(const std::shared_ptr<Entity>& e) {
  GemFeature::Configure(e);
  e->canBeReshuffled = false;
  e->type = EntityType::ClimbingGem;
  e->needsSmartAssignment = e->color == EntityColor::Random;
  e->lookupDefinitionForSmartAssignment = EntityType::Definitions::Gem;
}

// A spawner blocks its cell and can be neither hit nor destroyed, so the list built in
// OnLevelInitialized stays valid during play.
void ClimbingGemWithCapNoLoss::ConfigureSpawner(Entity& e) {
  e.blocking = true;
  e.hitable = false;
  e.destroyOnZeroHitpoints = false;
  e.destructable = false;
  e.type = EntityType::ClimbingGemSpawner;
}

void ClimbingGemWithCapNoLoss::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::ClimbingGem) ConfigureClimbingGem(e);
}

void ClimbingGemWithCapNoLoss::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::ClimbingGemSpawner) ConfigureSpawner(*e);
}

void ClimbingGemWithCapNoLoss::OnLevelInitialized() {
  // Both lists hold entities of the level before, so they are emptied first. Spawners are found by
  // type, which ConfigureSpawner must already have set.
  spawners.clear();
  spawnersActiveThisMove.clear();
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y) {
      const auto& field = grid->GetField(x, y);
      if (field && field->type == EntityType::ClimbingGemSpawner) spawners.push_back(field);
    }
}

void ClimbingGemWithCapNoLoss::OnEntitiesSettled() {
  if (shouldMoveClimbingGemsAfterSettle) {
    // The selection has to come first: the delayed spawn callbacks look their spawner up in this
    // list.
    SelectActiveSpawners();
    MoveAndSpawnClimbingGems();
  }
  // The climbs make the board settle again. With the flag cleared, that settle does not start
  // another round of climbing.
  shouldMoveClimbingGemsAfterSettle = false;
}

std::int32_t ClimbingGemWithCapNoLoss::ClimbingGemsCount() const {
  std::int32_t count = 0;
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (EntityClimbingGemExtensions::IsClimbingGem(grid->GetItem(x, y))) ++count;
  return count;
}

bool ClimbingGemWithCapNoLoss::DidSpawnEnoughToReachObjective() const {
  for (const auto& objective : round->objectiveProgress)
    if (objective && objective->type == kObjectiveType)
      return objective->targetAmount - objective->currentAmount - ClimbingGemsCount() <= 0;
  return false;
}

bool ClimbingGemWithCapNoLoss::MaxOnBoardReached() const {
  // A missing level or a value of 0 means no limit.
  const std::int32_t maxOnBoard = round->currentLevel ? round->currentLevel->climbingGemConfig.maxOnBoard : 0;
  return maxOnBoard > 0 && ClimbingGemsCount() >= maxOnBoard;
}

// The candidate is the item one cell above the spawner. It must be a plain gem that can interact;
// anything else, a climbing gem included, gives null.
std::shared_ptr<Entity> ClimbingGemWithCapNoLoss::GetGemToConvert(const std::shared_ptr<Entity>& spawner) const {
  if (!spawner) return nullptr;
  auto item = grid->GetItemIfValid(spawner->move.target + IntVector2(0, 1));
  return item && item->type == EntityType::Gem && item->canInteract() ? item : nullptr;
}

// Spawners with nothing to convert are left out before the random cut, so they do not use up one
// of the maxSpawn places. With five candidates and a maxSpawn of 2, three are dropped at random; 0
// keeps them all.
void ClimbingGemWithCapNoLoss::SelectActiveSpawners() {
  spawnersActiveThisMove.clear();
  for (const auto& spawner : spawners)
    if (GetGemToConvert(spawner)) spawnersActiveThisMove.push_back(spawner);
  const std::int32_t maxSpawn = round->currentLevel ? round->currentLevel->climbingGemConfig.maxSpawn : 0;
  if (maxSpawn > 0)
    while (static_cast<std::int32_t>(spawnersActiveThisMove.size()) > maxSpawn) ListExtensions::PopRandom(spawnersActiveThisMove);
}

void ClimbingGemWithCapNoLoss::MoveAndSpawnClimbingGems() {
  std::int32_t firstRow = -1;
  // Rows run from the top down so that upper gems move first and make way, since a climbing gem
  // cannot swap with another one.
  for (std::int32_t y = grid->size.y - 1; y >= 0; --y)
    for (std::int32_t x = 0; x < grid->size.x; ++x) {
      const auto& item = grid->GetItem(x, y);
      const auto& field = grid->GetField(x, y);
      const bool gem = EntityClimbingGemExtensions::IsClimbingGem(item);
      const bool spawner = field && field->type == EntityType::ClimbingGemSpawner;
      if (!gem && !spawner) continue;
      if (firstRow < 0) firstRow = y;
      // The delay grows with the distance from the topmost row that has a gem or spawner: if that
      // is row 5, row 5 starts at once and row 3 after two kRowDelay, even when row 4 is empty.
      const float delay = static_cast<float>(firstRow - y) * kRowDelay;
      if (gem) item->After(delay, [this](const std::shared_ptr<Entity>& e) { MoveClimbingGem(e); });
      if (spawner) field->After(delay, [this](const std::shared_ptr<Entity>& e) { SpawnNewClimbingGem(e); });
    }
}

void ClimbingGemWithCapNoLoss::MoveClimbingGem(const std::shared_ptr<Entity>& gem) {
  if (TryLeavingTheBoard(gem))
    HandleClimbingGemLeavingBoard();
  else
    TrySwappingWithGemAbove(gem);
}

// A gem may leave when the cells above it in its column hold nothing but empty fields or spawners.
// In the top row there is nothing to scan, so it leaves at once.
bool ClimbingGemWithCapNoLoss::TryLeavingTheBoard(const std::shared_ptr<Entity>& gem) {
  const IntVector2 cell = gem->move.target;
  for (std::int32_t y = cell.y + 1; y < grid->size.y; ++y) {
    const auto above = grid->GetLowestEntityIfValid({cell.x, y});
    if (above && above->type != EntityType::EmptyField && above->type != EntityType::Spawner) return false;
  }
  pool->DestroyEntity(gem);
  // The cell is cleared only if it still holds this gem, so a piece that has taken its place is
  // kept.
  if (grid->IsValidPosition(cell) && grid->GetItem(cell) == gem) grid->SetItem(cell, nullptr);
  if (engine::Ref<EntityView> view = gem->view) {
    // The view is detached from the gem so that it can outlive it, rise and fade, and then be
    // destroyed when the fade ends.
    gem->view = {};
    auto& t = view->transform();
    engine::tweens::LocalMoveY(t, t.localPosition.y + kLeaveRise, kLeaveDuration);
    if (auto renderer = view->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
      engine::Color faded = renderer->color;
      faded.a = kLeaveAlpha;
      engine::tweens::To([renderer] { return renderer->color; }, [renderer](const engine::Color& c) { renderer->color = c; },
                         faded, kLeaveDuration)
          .OnComplete([view] { Obj::Destroy(engine::Ref<engine::GameObject>(&view->gameObject())); });
    } else {
      // With no renderer there is no fade to wait for, so a timer of the same length destroys the
      // view.
      engine::tweens::DelayedCall(kLeaveDuration, [view] { Obj::Destroy(engine::Ref<engine::GameObject>(&view->gameObject())); });
    }
    if (sounds) sounds->PlaySound(sounds->climbingGemLeaving);
  }
  return true;
}

void ClimbingGemWithCapNoLoss::TrySwappingWithGemAbove(const std::shared_ptr<Entity>& gem) {
  // Climbs are delayed, so play may have ended since they were scheduled, for example through a
  // gem in a higher row that left the board and lost the level.
  if (!round->playing) return;
  // The draw picks one of two direction orders, and the first direction that allows a swap wins.
  // This keeps gems from favouring the same side each time.
  const auto& directions = alternativeClimbDirections[static_cast<std::size_t>(BoardDraw(2))];
  const IntVector2 cell = gem->move.target;
  for (const IntVector2& d : directions) {
    const IntVector2 q = cell + d;
    if (!grid->IsValidPosition(q)) continue;
    const auto item = grid->GetItem(q);
    if (!item || EntityClimbingGemExtensions::IsClimbingGem(item)) continue;
    if (!swapper->IsSwappable(gem, item, grid->GetField(q))) continue;
    // Both pieces trade cells over the same duration, and the return limits the gem to one step.
    // If no direction fits, it stays where it is.
    gem->Move(cell, q, kClimbDuration);
    item->Move(q, cell, kClimbDuration);
    if (sounds) sounds->PlaySound(sounds->climbingGemMoving);
    return;
  }
}

void ClimbingGemWithCapNoLoss::SpawnNewClimbingGem(const std::shared_ptr<Entity>& spawner) {
  // The caps are read when the callback runs, so gems converted earlier in the same pass already
  // count.
  if ((IsUsingObjectiveAsSpawnCap() && DidSpawnEnoughToReachObjective()) || MaxOnBoardReached()) return;
  if (std::find(spawnersActiveThisMove.begin(), spawnersActiveThisMove.end(), spawner) == spawnersActiveThisMove.end())
    return;
  // Looked up again, because climbs since the selection may have changed the item above the
  // spawner.
  if (auto gem = GetGemToConvert(spawner)) ConvertToClimbingGem(gem);
}

// The entity is converted in place and keeps its cell. Its old view and blueprint go first, and
// the definition is changed before OnInitItem, which ignores entities with any other definition.
void ClimbingGemWithCapNoLoss::ConvertToClimbingGem(const std::shared_ptr<Entity>& gem) {
  if (EntityView* view = gem->view.Get()) view->DestroyView();
  gem->view = {};
  gem->blueprint.clear();
  gem->definition = EntityType::Definitions::ClimbingGem;
  OnInitItem(gem);
  if (viewFactory) viewFactory->Create(gem);
  if (engine::Ref<EntityView> view = gem->view) {
    auto& t = view->transform();
    // The spawn effect is optional: if its blueprint has not finished loading, the gem appears
    // without it.
    if (climbingGemSpawnBlueprint && climbingGemSpawnBlueprint->finishedLoading() && climbingGemSpawnBlueprint->HasAsset())
      Obj::CreateSceneNode(*climbingGemSpawnBlueprint->GetAssetTyped(), &t, engine::Vector3(0.f, 0.f, 0.f),
                           engine::Quaternion::identity());
    const float y = t.localPosition.y;
    // Only the view is lowered: for a resting y of 3 it starts at 2 and rises back to 3, while the
    // gem's cell stays the same.
    t.localPosition.y = y - 1.f;
    engine::tweens::LocalMoveY(t, y, kSpawnRiseDuration);
    if (sounds) sounds->PlaySound(sounds->climbingGemSpawning);
  }
}

void ClimbingGemWithCapNoLoss::OnLevelEditorInitPossibleObjectives(
    std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  objective->type = kObjectiveType;
  objective->color = EntityColor::Random;  // any colour
  possibleObjectives.push_back(objective);
}

void ClimbingGemWithCapNoLoss::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  std::shared_ptr<const engine::Sprite> groupSprite;
  // Without a view config the colour brushes are left out, but the spawner brush is still added,
  // with no sprite.
  const auto* config = levelEditorViewConfig ? &levelEditorViewConfig->climbingGem : nullptr;
  if (config && config->spriteView) {
    const auto& sprites = config->spriteView->sprites;
    // The sprite's index is also the colour number given to the brush, so the order of the sprites
    // has to match the colours.
    for (std::size_t c = 0; c < sprites.size(); ++c)
      brushes.push_back(GemFeature::CreateBrush(EntityType::ClimbingGem, EntityType::Definitions::ClimbingGem,
                                                static_cast<std::int32_t>(c), sprites[c], false));
    if (!sprites.empty()) groupSprite = sprites[0];
  }
  std::shared_ptr<const engine::Sprite> spawnerSprite;
  if (config && config->spawnerBlueprint)
    if (auto renderer = config->spawnerBlueprint->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
      spawnerSprite = renderer->sprite;
  // Painting a spawner also clears the cell's item and cover.
  FilterRules rules{FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::Allowed, {}),
                    FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {})};
  brushes.push_back(std::make_shared<SimpleBrush>(Layer::Field, EntityType::ClimbingGemSpawner,
                                                  EntityType::Definitions::ClimbingGemSpawner, "", spawnerSprite, rules));
  brushGroups.push_back(std::make_shared<BrushGroup>("ClimbingGem BrushGroup", groupSprite, brushes));
}

void ClimbingGemWithCapNoLoss::OnLevelEditorInitField(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::ClimbingGemSpawner || !levelEditorViewConfig ||
      !levelEditorViewConfig->climbingGem.spawnerBlueprint)
    return;
  // The spawner's earlier view is destroyed before a new one is built, so repeated calls do not
  // stack views on the cell.
  if (EntityView* old = e->view.Get()) old->DestroyView();
  engine::GameObject* container = boardView && boardView->entitiesContainer ? &*boardView->entitiesContainer : nullptr;
  auto view = BlueprintLoader::Create<EntityView>(*levelEditorViewConfig->climbingGem.spawnerBlueprint, container,
                                                  LocalOf(*e), engine::Quaternion::identity());
  if (!view) return;
  // View and entity are linked both ways; the next call finds the view to replace through e->view.
  view->entity = e;
  e->view = view;
}

void ClimbingGemWithCapNoLoss::OnLevelEditorInitAdditionalConfigViews(
    const std::shared_ptr<LevelEditorAdditionalConfigView>& configView) {
  if (!configView || !round->currentLevel) return;
  auto group = configView->CreateVerticalGroup(nullptr, "ClimbingGem", false);
  // The fields are built from the current level's own config, the one that holds the maxSpawn and
  // maxOnBoard limits used above.
  if (group) configView->AddIntegerFieldsFromConfig(round->currentLevel->climbingGemConfig, *group);
}
