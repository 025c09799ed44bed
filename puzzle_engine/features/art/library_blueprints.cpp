#include "puzzle_engine/features/art/library_blueprints.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/features/blockers/obstacle_blueprints.h"
#include "puzzle_engine/features/fields/field_blueprints.h"
#include "puzzle_engine/features/goals/drop_item_blueprints.h"
#include "puzzle_engine/features/input/indicator_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"

namespace LibraryBlueprints {

void Register(const std::shared_ptr<const LibraryArt>& art) {
  engine::RegisterUiTemplate(IndicatorView::kBlueprint, "IndicateLink", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->linkIndicator;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
  });
  FieldBlueprints::Register(FieldArt::Make());
  ObstacleBlueprints::Register(ObstacleArt::Make());
  DropItemBlueprints::Register();
}

}  // namespace LibraryBlueprints
