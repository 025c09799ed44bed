/*
 * Turns cells of code "s" into configured spawner entities while a level loads, and serves the
 * level editor's side of the same entity. ConfigureEntity parses the cell's configuration into an
 * id and a direction, and the serializing hook writes both back as cell text. In the editor, the
 * brush hook creates the group that a later change of spawning sets refills, so the brush hook has
 * to run first. The cell's editor view takes its label and turn from the spawning component, so
 * the entity should be configured before its view is made.
 */
#include "puzzle_engine/level_loading/spawner_feature.h"

#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/int_parse.h"
#include "engine/ui/label.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level_loading/board_objective_sprite_source.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/move_finding/board_swapper.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<SpawnerFeature>(), true);

// Keeps empty parts and returns at least one, which is why ConfigureEntity may read parts[0] even
// for an empty configuration. "2:l" gives "2" and "l", ":u" gives an empty text and "u".
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

void BindBoardFeatures() {
  Injector::Bind<Gem, GemFeature>();
  Injector::Bind<Spawner, SpawnerFeature>();
  Injector::Bind<ObjectiveSpriteSource, BoardObjectiveSpriteSource>();
  Injector::Bind<Swapper, BoardSwapper>();
}

// Cells with another code stay untouched, so a derived spawner can claim its own codes first and
// pass the rest on to this method.
void SpawnerFeature::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::Spawner) ConfigureEntity(e);
}

// Works on the configuration alone, without the leading "s": "12:u" gives id 12 and Up, "-4" gives
// id 0 and Down, "7:q" gives id 7 and Down. Letters must be lower case, and parts after the second
// are ignored.
void SpawnerFeature::ConfigureEntity(const std::shared_ptr<Entity>& e) {
  const auto parts = SplitOn(e->configuration, ':');
  std::int32_t id = 0;
  if (!engine::TryParseInt32(parts[0], id) || id < 0) id = 0;
  Direction direction = Direction::Down;
  if (parts.size() > 1) {
    const std::string& letter = parts[1];
    if (letter == "l") direction = Direction::Left;
    else if (letter == "r") direction = Direction::Right;
    else if (letter == "u") direction = Direction::Up;
  }
  e->type = EntityType::Spawner;
  e->spawning = std::make_unique<SpawningComponent>(id, direction);
  e->hitable = false;
  e->blocking = true;
  e->blockWater = true;
  // OnLevelEditorSerializeEntity writes spriteIndex as the id, so code that changes the id of a
  // configured spawner has to change both values.
  e->spriteIndex = id;
}

// The reverse of the letters read in ConfigureEntity. Down is written out too, so a cell loaded as
// "s" is saved as "s0:d".
std::string SpawnerFeature::DirectionToString(Direction direction) {
  switch (direction) {
    case Direction::Left: return ":l";
    case Direction::Right: return ":r";
    case Direction::Up: return ":u";
    case Direction::Down: return ":d";
    default: return "";
  }
}

std::shared_ptr<const engine::Sprite> SpawnerFeature::SpawnerIcon() const {
  if (!levelEditorViewConfig || !levelEditorViewConfig->spawnerBlueprint) return nullptr;
  auto renderer = levelEditorViewConfig->spawnerBlueprint->GetComponentInChildren<engine::SpriteRenderer>(true);
  return renderer ? renderer->sprite : nullptr;
}

// Each call replaces the group kept here. The caller's list shares the same object, so brushes
// filled in later show up there as well.
void SpawnerFeature::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  brushGroup = std::make_shared<BrushGroup>("Spawner BrushGroup", SpawnerIcon(), std::vector<std::shared_ptr<ABrush>>{});
  brushGroups.push_back(brushGroup);
}

void SpawnerFeature::OnLevelEditorSpawningSetsChanged(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) {
  UpdateBrushGroup(spawningSets, EntityType::Spawner, EntityType::Definitions::Spawner);
}

void SpawnerFeature::UpdateBrushGroup(const std::vector<std::shared_ptr<SpawningSet>>& spawningSets,
                                      const std::string& type, const std::string& definition) {
  if (!brushGroup) return;
  // The index is a slot, not a set. With sets 0, 3 and 5, slot 1 paints set 3; once set 0 is
  // removed, the same slot paints set 5.
  const std::int32_t selected = brushGroup->index;
  // The n-th brush shows the n-th sprite of the type's view blueprint when it has that many.
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  AssetHandle<EntityView> blueprint;
  if (AssetLoader::TryLoad<EntityView>("Entities/" + type, ".blueprint", blueprint) && blueprint)
    if (auto view = blueprint->GetComponentInChildren<SpriteView>(true)) sprites = view->sprites;
  std::vector<std::shared_ptr<ABrush>> brushes;
  for (const auto& set : spawningSets) {
    if (!set) continue;
    std::vector<std::shared_ptr<FilterRule>> rules{FilterRule::Create(Layer::Item, std::nullopt),
                                                   FilterRule::Create(Layer::Cover, std::nullopt)};
    // Counts the brushes made so far, so a null set uses up no sprite: sets 0, null and 3 take the
    // first and second sprite. When the sprites run out, the group's icon is shown.
    const std::size_t n = brushes.size();
    auto sprite = n < sprites.size() ? sprites[n] : brushGroup->sprite;
    brushes.push_back(
        std::make_shared<SimpleBrush>(Layer::Field, type, definition, std::to_string(set->id), sprite, rules));
  }
  brushGroup->SetBrushes(std::move(brushes));
  brushGroup->index = selected;
  brushGroup->MoveDelta(0);
}

float SpawnerFeature::RotationOf(Direction direction) {
  switch (direction) {
    case Direction::Left: return 270.f;
    case Direction::Right: return 90.f;
    case Direction::Up: return 180.f;
    default: return 0.f;
  }
}

void SpawnerFeature::RotateViewFromDirection(const std::shared_ptr<Entity>& e) {
  if (!e || !e->spawning || !EntityViewExtensions::HasView(e)) return;
  // The rotation is set, not added to the old one, so repeated calls end at the same angle.
  e->view->transform().localRotation = engine::Quaternion::Euler(0.f, 0.f, RotationOf(e->spawning->direction));
}

void SpawnerFeature::OnLevelEditorInitField(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::Spawner || !levelEditorViewConfig ||
      !levelEditorViewConfig->spawnerBlueprint)
    return;
  // The old view goes first, so painting over a spawner cell does not leave two views standing on
  // it.
  if (e->view) e->view->DestroyView();
  engine::GameObject* container = boardView && boardView->entitiesContainer ? &*boardView->entitiesContainer : nullptr;
  // An entity without a spawning component is shown facing Down, with spriteIndex as its label.
  const Direction direction = e->spawning ? e->spawning->direction : Direction::Down;
  auto copy = BlueprintLoader::Create<EntityView>(*levelEditorViewConfig->spawnerBlueprint, container,
                                                  engine::Vector3(e->position.x, e->position.y, 0.f),
                                                  engine::Quaternion::Euler(0.f, 0.f, RotationOf(direction)));
  if (!copy) return;
  copy->entity = e;
  if (auto label = copy->GetComponentInChildren<engine::Label>(true))
    label->text = std::to_string(e->spawning ? e->spawning->id : e->spriteIndex);
  e->view = copy;
}

// Returns false and leaves the text untouched for an entity that is not a configured spawner. Id 2
// facing Left gives "s2:l".
bool SpawnerFeature::OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  if (!e || e->type != EntityType::Spawner || !e->spawning) return false;
  serialized = "s" + std::to_string(e->spriteIndex) + DirectionToString(e->spawning->direction);
  return true;
}
