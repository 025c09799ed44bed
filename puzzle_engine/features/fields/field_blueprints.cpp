/*
 * Turns the generated field pictures into three resource templates and hands the hole's template
 * to the level editor. Each callback adds a renderer and a view to the node it is given, and holds
 * the shared art by value, so the pictures live as long as the callback. Call Register first:
 * FillEditorViewConfig looks up "Entities/EmptyField", which Register puts in place.
 */
#include "puzzle_engine/features/fields/field_blueprints.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/fields/board_background_view.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace FieldBlueprints {

void Register(const std::shared_ptr<const FieldArt>& art) {
  engine::RegisterUiTemplate("Entities/EmptyField", "EmptyField", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->hole;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Fields;
    root.Add<SpriteView>().sprites = {art->hole};
    root.Add<BoardEntityView>();
  });
  engine::RegisterUiTemplate("Entities/BackgroundField", "BackgroundField", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    // The last sprite is the one with the most hit points. The test for an empty list is needed
    // because back() on an empty vector is undefined.
    renderer.sprite = art->backgroundField.empty() ? nullptr : art->backgroundField.back();
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Fields;
    root.Add<HitpointsView>().sprites = art->backgroundField;
    root.Add<BoardEntityView>();
  });
  engine::RegisterUiTemplate(BoardBackgroundView::kBlueprint, "BoardBackground", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    // Over the board's cell backgrounds and the holes (the band lies on a closed cell's
    // side), under the pieces.
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_ItemShadows;
    auto& view = root.Add<BoardBackgroundView>();
    // One entry per tile type in the order of art->border, so the entry's index is the tile type.
    for (const auto& variations : art->border) view.corners.push_back({variations});
  });
}

void FillEditorViewConfig(LevelEditorViewConfig& config) {
  AssetHandle<EntityView> blueprint;
  // When the lookup fails, config keeps the blueprint it had.
  if (AssetLoader::TryLoad<EntityView>("Entities/EmptyField", ".blueprint", blueprint))
    config.emptyFieldBlueprint = blueprint;
}

}  // namespace FieldBlueprints
