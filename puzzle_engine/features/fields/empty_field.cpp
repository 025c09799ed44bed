/*
 * Makes the board's holes and shows them in the level editor. OnInitField gives the entity its
 * blocking properties; OnLevelEditorInitField adds a view made from the editor's own blueprint,
 * and the brush takes its picture from that same blueprint. Without the editor configuration the
 * hole works the same but gets no view here.
 */
#include "puzzle_engine/features/fields/empty_field.h"

#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<EmptyField>(), true);
}  // namespace

void EmptyField::ConfigureEntity(Entity& e) {
  e.type = EntityType::EmptyField;
  e.hitpoints = 1;
  // Blocking is also what makes the outline treat the cell as closed and draw an edge around it.
  e.blocking = true;
  e.blockWater = true;
  // Hits are kept out by this flag, not by the hit point count above.
  e.hitable = false;
}

void EmptyField::OnInitField(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::EmptyField) ConfigureEntity(*e);
}

void EmptyField::OnLevelEditorInitField(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::EmptyField || !levelEditorViewConfig ||
      !levelEditorViewConfig->emptyFieldBlueprint)
    return;
  // The container may be missing; the view is then created without a parent.
  engine::GameObject* container = boardView && boardView->entitiesContainer ? &*boardView->entitiesContainer : nullptr;
  auto view = BlueprintLoader::Create<EntityView>(*levelEditorViewConfig->emptyFieldBlueprint, container,
                                                  engine::Vector3(e->position.x, e->position.y, 0.f),
                                                  engine::Quaternion::identity());
  if (!view) return;
  // View and entity are linked both ways before the background update, which is handed the entity
  // and can then find its view.
  view->entity = e;
  e->view = view;
  if (viewFactory) viewFactory->UpdateBoardBackgroundAtPos(e->gridPosition(), e);
}

void EmptyField::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::shared_ptr<const engine::Sprite> sprite;
  // The sprite stays null without a configuration, a blueprint or a renderer in it; the brush is
  // still added, only without a picture.
  if (levelEditorViewConfig && levelEditorViewConfig->emptyFieldBlueprint) {
    const auto& blueprint = *levelEditorViewConfig->emptyFieldBlueprint;
    if (auto renderer = blueprint.GetComponentInChildren<engine::SpriteRenderer>(true)) sprite = renderer->sprite;
  }
  // Painting a hole clears the item and the cover of the cell.
  FilterRules rules{FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::Allowed, {}),
                    FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {})};
  auto brush = std::make_shared<SimpleBrush>(Layer::Field, EntityType::EmptyField, EntityType::Definitions::EmptyField,
                                             "", sprite, rules);
  // The group holds this single brush and shows the same sprite.
  brushGroups.push_back(
      std::make_shared<BrushGroup>("EmptyField BrushGroup", sprite, std::vector<std::shared_ptr<ABrush>>{brush}));
}
