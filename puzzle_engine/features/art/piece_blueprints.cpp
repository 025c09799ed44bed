/*
 * Registers templates that turn the piece art into board views and effects, and hands the climbing
 * gem's views to the level editor. A board view gets a renderer, a SpriteView with its list of
 * pictures and a BoardEntityView; an effect gets a renderer and, if it is short-lived, a timer.
 * Register has to run before FillEditorViewConfig, which loads two of those templates back by
 * name.
 */
#include "puzzle_engine/features/art/piece_blueprints.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/presentation/destroy_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace PieceBlueprints {

namespace {
using SpritePtr = PieceArt::SpritePtr;

// The list is captured by value, so the template does not depend on the art object. The renderer
// starts with the first picture, which is colour 0 in the lists made per colour, or with none if
// the list is empty.
void EntityViewTemplate(const std::string& name, std::vector<SpritePtr> sprites, int sortingLayer) {
  engine::RegisterUiTemplate("Entities/" + name, name, [sprites, sortingLayer](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = sprites.empty() ? nullptr : sprites.front();
    renderer.sortingLayer = sortingLayer;
    root.Add<SpriteView>().sprites = sprites;
    root.Add<BoardEntityView>();
  });
}

// An effect that removes itself after its lifetime (board time); 0 keeps it (a flier, whose
// feature destroys it).
void EffectTemplate(const std::string& key, const std::string& name, SpritePtr sprite, float lifetime, int sortingLayer) {
  engine::RegisterUiTemplate(key, name, [sprite, lifetime, sortingLayer](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayer = sortingLayer;
    if (lifetime > 0) root.Add<DestroyView>().time = lifetime;
  });
}
}  // namespace

void Register(const std::shared_ptr<const PieceArt>& art) {
  const int items = SortingLayerConstants::ZururoDore_Items;
  const int effects = SortingLayerConstants::ZururoDore_Effects;
  const int flying = SortingLayerConstants::ZururoDore_Flying;
  // Bomb0 borrows the picture of radius 1. This needs a non-empty bomb list, because front() on an
  // empty vector is undefined.
  EntityViewTemplate("Bomb0", {art->bombs.front()}, items);
  // Names count from 1 while the list counts from 0: bombs[0] becomes Bomb1 and bombs[4] becomes
  // Bomb5.
  for (std::size_t r = 0; r < art->bombs.size(); ++r)
    EntityViewTemplate("Bomb" + std::to_string(r + 1), {art->bombs[r]}, items);
  EntityViewTemplate("ClimbingGem", art->climbingGems, items);
  EntityViewTemplate("ClimbingGemSpawner", {art->climbingGemSpawner}, SortingLayerConstants::ZururoDore_Fields);
  for (const auto& [type, sprite] : art->seekers) EntityViewTemplate(type, {sprite}, items);
  EntityViewTemplate("SwappableObjectiveRemover", art->swappableRemovers, items);

  EffectTemplate("FX/fx_exlosion", "fx_exlosion", art->blast, 0.4f, effects);
  EffectTemplate("FX/IndicateEffect", "IndicateEffect", art->indicator, 0.6f, effects);
  EffectTemplate("FX/fx_SwOR_explosion", "fx_SwOR_explosion", art->blast, 0.4f, effects);
  EffectTemplate("FX/fx_climbinggem_spawn", "fx_climbinggem_spawn", art->spawnGlow, 0.3f, effects);
  EffectTemplate("FX/FlyingObjectiveRemover", "FlyingObjectiveRemover", art->spark, 0, flying);
  // Registered with a renderer but no sprite, so the template itself brings no picture.
  EffectTemplate("FX/FlyingSwappableObjectiveRemover", "FlyingSwappableObjectiveRemover", nullptr, 0, flying);
}

// The two loads are independent: one that fails leaves its config field as it was and does not
// stop the other.
void FillEditorViewConfig(LevelEditorViewConfig& config) {
  AssetHandle<EntityView> gem, spawner;
  if (AssetLoader::TryLoad<EntityView>("Entities/ClimbingGem", ".blueprint", gem))
    config.climbingGem.spriteView = gem->gameObject().GetComponent<SpriteView>();
  if (AssetLoader::TryLoad<EntityView>("Entities/ClimbingGemSpawner", ".blueprint", spawner))
    config.climbingGem.spawnerBlueprint = spawner;
}

}  // namespace PieceBlueprints
