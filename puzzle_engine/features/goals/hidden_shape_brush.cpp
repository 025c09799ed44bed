/*
 * Painting turns one touched cell into a whole shape: the lowest unused id is taken, a model is
 * filled with the shape's board cells and offered to the feature for its picture, and the model
 * then enters the shared map. Only after that are the cells painted, one by one through the base
 * brush, with the same definition but a configuration rebuilt for each cell.
 */
#include "puzzle_engine/features/goals/hidden_shape_brush.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

HiddenShapeBrushComponent::HiddenShapeBrushComponent(HiddenShape::Shape shapeOffsets, HiddenShape::Models* featureShapes)
    : BrushComponent(static_cast<std::int32_t>(Layer::Field), "", "", false),
      shape(std::move(shapeOffsets)),
      shapes(featureShapes) {
  layerIdForFadeSortingLayers = -1;
}

std::int32_t HiddenShapeBrushComponent::GetFirstOpenId() const {
  std::vector<std::int32_t> ids = shapes ? shapes->Keys() : std::vector<std::int32_t>{};
  std::sort(ids.begin(), ids.end());
  std::int32_t a = 0;
  // Needs the ids sorted: {1, 2, 4} stops at 4 with a = 2 and gives 3, {2, 3} stops at once and
  // gives 1, and no ids give 1.
  for (const std::int32_t b : ids) {
    if (b - a > 1) break;
    a = b;
  }
  return a + 1;
}

std::string HiddenShapeBrushComponent::GetFieldConfig(IntVector2 cell) {
  const auto fields = GetEntities(cell);
  if (!fields.empty() && fields.front()->type == EntityType::BackgroundField)
    return fields.front()->definition + fields.front()->configuration;
  return std::string(EntityType::Definitions::BackgroundField) + "1";
}

bool HiddenShapeBrushComponent::Paint(IntVector2 cell) {
  board.Inject();
  if (!hiddenShapeFeature && Injector::EventsHas<HiddenShape>()) hiddenShapeFeature = Injector::Get<HiddenShape>().get();
  // Without the map no id can be chosen, so the stroke ends before anything is changed.
  if (!shapes) return false;
  const std::int32_t id = GetFirstOpenId();
  auto model = std::make_shared<HiddenShapeModel>(id);
  for (const IntVector2 offset : shape) model->hiddenPositions.push_back(cell + offset);
  if (hiddenShapeFeature) hiddenShapeFeature->CreateView(*model);
  shapes->Set(id, model);
  definition = EntityType::Definitions::HiddenShape;
  for (const IntVector2 p : model->hiddenPositions) {
    // The cell's own text is read before the base brush paints over it: id 3 on a field "b2" gives
    // "3b2".
    configuration = std::to_string(id) + GetFieldConfig(p);
    BrushComponent::Paint(p);
  }
  return true;
}

HiddenShape::HiddenShapeBrush::HiddenShapeBrush(Shape shapeOffsets, SpritePtr brushSprite, Models* featureShapes)
    : ABrush(brushSprite ? brushSprite->name : std::string(), brushSprite) {
  brushComponents.push_back(std::make_shared<HiddenShapeBrushComponent>(std::move(shapeOffsets), featureShapes));
}
