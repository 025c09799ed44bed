/*
 * Registers a builder function under each resource path of the board. A builder adds the renderer,
 * the sprite choices and the entity view to a blueprint's root; gems also get the bounce. The
 * lambdas that draw something hold the art by shared pointer, so it lives as long as they do.
 */
#include "puzzle_engine/board_scene/board_blueprints.h"

#include "engine/ui/ui_builder.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/bounce_clip.h"
#include "puzzle_engine/presentation/fly_up_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace BoardBlueprints {

namespace {

void SpriteEntity(engine::UiNode& root, std::vector<std::shared_ptr<const engine::Sprite>> sprites, int layer,
                  bool bounces = false) {
  auto& renderer = root.Add<engine::SpriteRenderer>();
  renderer.sortingLayer = layer;
  // Has to read the first sprite before the list is moved into the SpriteView below. An empty list
  // leaves the renderer without a sprite.
  renderer.sprite = sprites.empty() ? nullptr : sprites[0];
  root.Add<SpriteView>().sprites = std::move(sprites);
  if (bounces) BounceClip::AddTo(root.object());  // the refill's landing bounce
  root.Add<BoardEntityView>();
}

}  // namespace

// The order matters: Register handles Gem and Spawner by hand and treats everything from index 2
// on as a diamond. A new type that is not a diamond must not simply be added at the end.
const std::vector<std::string>& EntityTypes() {
  static const std::vector<std::string> types = {
      EntityType::Gem,           EntityType::Spawner,      EntityType::GoldDiamond,        EntityType::LaserDiamond,
      EntityType::LoveBurstDiamond, EntityType::MagicDiamond, EntityType::TripleFireDiamond, EntityType::PlasmaDiamond};
  return types;
}

void BuildGem(engine::UiNode& root, const std::shared_ptr<const BoardArt>& art) {
  // The list keeps the art's order, so an index into the view's sprites is still the colour
  // number.
  SpriteEntity(root, {art->gems.begin(), art->gems.end()}, SortingLayerConstants::ZururoDore_Items, true);
}

void Register(const std::shared_ptr<const BoardArt>& art) {
  auto gem = [art](engine::UiNode& root) { BuildGem(root, art); };
  // The same builder serves both paths, so pooled gems and gems loaded by type have the same
  // parts.
  engine::RegisterUiTemplate(kGemCollectionPath, "Gem", gem);
  engine::RegisterUiTemplate("Entities/Gem", "Gem", gem);
  // Spawners sit in the hidden top row and show nothing.
  engine::RegisterUiTemplate("Entities/Spawner", "Spawner", [](engine::UiNode& root) { root.Add<BoardEntityView>(); });
  for (std::size_t i = 2; i < EntityTypes().size(); ++i) {
    const std::string& type = EntityTypes()[i];
    // Only the art is captured: the six diamonds look alike and differ just in path and name.
    engine::RegisterUiTemplate("Entities/" + type, type, [art](engine::UiNode& root) {
      SpriteEntity(root, {art->diamond}, SortingLayerConstants::ZururoDore_Items);
    });
  }
  engine::RegisterUiTemplate("FX/FlyUp", "FlyUp", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->glint;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
    root.Add<FlyUpView>();
  });
}

}  // namespace BoardBlueprints
