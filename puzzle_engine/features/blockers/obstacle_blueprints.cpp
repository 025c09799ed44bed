/*
 * Turns the painted obstacle pictures into blueprints that can be loaded by path. Register ties
 * each piece type to its pictures, its sorting layer and one of two view kinds, one driven by hit
 * points and one by a sprite index. FillEditorViewConfig later loads some of these blueprints back
 * and hands their views and sprites to the level editor, so it needs Register to have run first.
 */
#include "puzzle_engine/features/blockers/obstacle_blueprints.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace ObstacleBlueprints {

namespace {

using Sprites = ObstacleArt::Sprites;

// The sprite may be null, as both helpers below pass null when their list is too short.
void Renderer(engine::UiNode& root, const ObstacleArt::Sprite& sprite, int layer) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingLayer = layer;
}

// A piece showing one sprite per hit point left.
void WithHitpoints(const std::string& type, const Sprites& sprites, int layer) {
  // The builder lambda holds its own copy of the sprite list, because it can run long after
  // Register has returned.
  engine::RegisterUiTemplate("Entities/" + type, type, [sprites, layer](engine::UiNode& root) {
    // The starting picture is the look with one hit point, index 1, until the hit-points view
    // picks another. A list with fewer than two sprites starts without a picture.
    Renderer(root, sprites.size() > 1 ? sprites[1] : nullptr, layer);
    root.Add<HitpointsView>().sprites = sprites;
    root.Add<BoardEntityView>();
  });
}

// A piece showing the sprite at its sprite index.
void WithSprites(const std::string& type, const Sprites& sprites, int layer) {
  engine::RegisterUiTemplate("Entities/" + type, type, [sprites, layer](engine::UiNode& root) {
    // The first sprite is the starting look, which for colour boxes is the neutral grey one.
    Renderer(root, sprites.empty() ? nullptr : sprites.front(), layer);
    root.Add<SpriteView>().sprites = sprites;
    root.Add<BoardEntityView>();
  });
}

}  // namespace

// Pieces with a list by hit points go through WithHitpoints; those with a single picture, and the
// colour box with its list by colour, go through WithSprites. A type registered with the wrong
// helper would have its list indexed by the wrong number.
void Register(const std::shared_ptr<const ObstacleArt>& art) {
  const int items = SortingLayerConstants::ZururoDore_Items, covers = SortingLayerConstants::ZururoDore_Covers;
  WithHitpoints(EntityType::StaticBlocker, art->staticBlocker, items);
  WithHitpoints(EntityType::StrongStaticBlocker, art->strongStaticBlocker, items);
  WithSprites(EntityType::StrongTricklingBlocker, {art->strongTricklingBlocker}, items);
  WithHitpoints(EntityType::SwappableTricklingBlocker, art->swappableTricklingBlocker, items);
  WithHitpoints(EntityType::Dirt, art->dirt, items);
  WithSprites(EntityType::Gold, {art->gold}, items);
  WithHitpoints(EntityType::Granite, art->granite, items);
  WithHitpoints(EntityType::ExplodingBlocker, art->exploding, items);
  WithHitpoints(EntityType::GrowingStaticBlocker, art->growing, items);
  WithSprites(EntityType::Water, {art->water}, SortingLayerConstants::ZururoDore_Fields);
  // The outlet fits the hit-points view because its list is ordered that way: 1 shows it empty, 0
  // filled.
  WithHitpoints(EntityType::WaterOutlet, art->outlet, items);
  WithHitpoints(EntityType::Box, art->box, covers);
  WithHitpoints(EntityType::GoldBox, art->goldBox, covers);
  WithHitpoints(EntityType::TransparentBox, art->transparentBox, covers);
  WithSprites(EntityType::ColorBox, art->colorBox, covers);
  WithSprites(EntityType::DirtWithItem, {art->dirtWithItem}, covers);
  WithHitpoints(EntityType::Chain, art->chain, covers);
  WithSprites(EntityType::Ice, {art->ice}, covers);
  WithHitpoints(EntityType::MultiTileBlocker, art->multiTile, covers);
  // The path must stay equal to kHitEffect of the exploding blocker. This blueprint has only a
  // renderer and no board view, as it is an effect and not a piece. Capturing the shared pointer
  // keeps the art alive as long as the template.
  engine::RegisterUiTemplate("FX/fx_ice_break", "fx_ice_break", [art](engine::UiNode& root) {
    Renderer(root, art->iceBreak, SortingLayerConstants::ZururoDore_Effects);
  });
}

// Each blueprint is optional: when one fails to load or comes back null, its config fields keep
// their former values and the others are still tried.
void FillEditorViewConfig(LevelEditorViewConfig& config) {
  AssetHandle<EntityView> view;
  // One handle serves all the loads in turn; it is read only after its own load has succeeded, so
  // a failed load cannot pass on the previous blueprint.
  if (AssetLoader::TryLoad<EntityView>("Entities/StaticBlocker", ".blueprint", view) && view) {
    config.staticBlockerHitpointsView = view->GetComponentInChildren<SpriteView>(true);
    // Register gave this renderer the look with one hit point, so that is the picture on the brush
    // group.
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true))
      config.staticBlockerBrushGroupSprite = renderer->sprite;
  }
  if (AssetLoader::TryLoad<EntityView>("Entities/StrongStaticBlocker", ".blueprint", view) && view)
    config.strongStaticBlockerHitpointsView = view->GetComponentInChildren<HitpointsView>(true);
  if (AssetLoader::TryLoad<EntityView>("Entities/Dirt", ".blueprint", view) && view)
    config.DirtHitpointsView = view->GetComponentInChildren<HitpointsView>(true);
  // This piece and ice are registered with a single sprite and no hit-points view, so the picture
  // is taken from the renderer.
  if (AssetLoader::TryLoad<EntityView>("Entities/StrongTricklingBlocker", ".blueprint", view) && view)
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true))
      config.strongTricklingBlockerSprite = renderer->sprite;
  if (AssetLoader::TryLoad<EntityView>("Entities/Ice", ".blueprint", view) && view)
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true)) config.iceSprite = renderer->sprite;
}

}  // namespace ObstacleBlueprints
