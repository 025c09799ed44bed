/*
 * Adds the receiving cells of fluid paths to the board and the level editor, building on the
 * spawner feature. A matching field is configured like a spawner and then retyped, and
 * serialization later goes by that type. In the editor an empty brush group is registered first
 * and is updated when the spawning sets change, while a receiver field gets its own labelled,
 * rotated view.
 */
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"

#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/label.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FluidSpawnerReceiver>(), true);

bool IsReceiverCell(const std::shared_ptr<Entity>& e) {
  return e && e->definition == EntityType::Definitions::FluidSpawnerReceiver;
}
}  // namespace

void FluidSpawnerReceiver::OnInitField(const std::shared_ptr<Entity>& e) {
  if (!IsReceiverCell(e)) return;
  ConfigureEntity(e);
  // Written after ConfigureEntity so that the receiver's type is the one that stays; IsReceiving
  // and the serializer both test it.
  e->type = EntityType::FluidSpawnerReceiver;
}

void FluidSpawnerReceiver::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::shared_ptr<const engine::Sprite> sprite;
  if (levelEditorViewConfig && levelEditorViewConfig->fluidSpawnerReceiverBlueprint)
    if (auto renderer =
            levelEditorViewConfig->fluidSpawnerReceiverBlueprint->GetComponentInChildren<engine::SpriteRenderer>(true))
      sprite = renderer->sprite;
  brushGroup = std::make_shared<BrushGroup>(SPAWNER_RECEIVER_BRUSH_GROUP_NAME, sprite,
                                            std::vector<std::shared_ptr<ABrush>>{});
  brushGroups.push_back(brushGroup);
}

void FluidSpawnerReceiver::OnLevelEditorSpawningSetsChanged(
    const std::vector<std::shared_ptr<SpawningSet>>& spawningSets) {
  UpdateBrushGroup(spawningSets, EntityType::FluidSpawnerReceiver, EntityType::Definitions::FluidSpawnerReceiver);
}

void FluidSpawnerReceiver::OnLevelEditorInitField(const std::shared_ptr<Entity>& e) {
  // Without a blueprint the field keeps the view it has, because the old one is destroyed only
  // after this test.
  if (!IsReceiverCell(e) || !levelEditorViewConfig || !levelEditorViewConfig->fluidSpawnerReceiverBlueprint) return;
  if (e->view) e->view->DestroyView();
  engine::GameObject* container = boardView && boardView->entitiesContainer ? &*boardView->entitiesContainer : nullptr;
  auto copy = BlueprintLoader::Create<EntityView>(*levelEditorViewConfig->fluidSpawnerReceiverBlueprint, container,
                                                  engine::Vector3(e->position.x, e->position.y, 0.f),
                                                  engine::Quaternion::identity());
  if (!copy) return;
  if (auto label = copy->GetComponentInChildren<engine::Label>(true))
    label->text = std::to_string(e->spawning ? e->spawning->id : e->spriteIndex);
  copy->entity = e;
  e->view = copy;
  // The rotation is handed only the entity, so the new view must already be attached to it.
  RotateViewFromDirection(e);
}

bool FluidSpawnerReceiver::OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>& e, std::string& serialized) {
  // The spawning component is required because the direction is read from it. On false the string
  // is left untouched.
  if (!e || !e->spawning || e->type != EntityType::FluidSpawnerReceiver) return false;
  serialized = EntityType::Definitions::FluidSpawnerReceiver + std::to_string(e->spriteIndex) +
               DirectionToString(e->spawning->direction);
  return true;
}
