/*
 * Registers the special gems' views and effects as templates, and later reads the views back to
 * fill the level editor's brushes. Both directions use the same names under "Entities/", so a name
 * changed in Register must change in FillEditorViewConfig too. Register must have run first, or
 * the editor finds no views to take sprites from.
 */
#include "puzzle_engine/features/art/special_gem_blueprints.h"

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/presentation/destroy_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace SpecialGemBlueprints {

namespace {
using SpritePtr = SpecialGemArt::SpritePtr;

// The sprites are copied into the lambda. The view shows the first one to begin with, and its
// SpriteView carries the whole list for picking by colour.
void EntityViewTemplate(const std::string& name, std::vector<SpritePtr> sprites) {
  engine::RegisterUiTemplate("Entities/" + name, name, [sprites](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = sprites.empty() ? nullptr : sprites.front();
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Items;
    root.Add<SpriteView>().sprites = sprites;
    root.Add<BoardEntityView>();
  });
}

void EffectTemplate(const std::string& key, const std::string& name, SpritePtr sprite, float lifetime, int sortingLayer) {
  engine::RegisterUiTemplate(key, name, [sprite, lifetime, sortingLayer](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayer = sortingLayer;
    // A lifetime of 0 adds no timer, so such an effect stays until something else destroys it.
    if (lifetime > 0) root.Add<DestroyView>().time = lifetime;
  });
}

// Gives an empty reference if the load fails or yields no view, so callers must test the result
// before using it.
engine::Ref<SpriteView> SpritesOf(const std::string& name) {
  AssetHandle<EntityView> view;
  if (!AssetLoader::TryLoad<EntityView>("Entities/" + name, ".blueprint", view) || !view) return {};
  return view->gameObject().GetComponent<SpriteView>();
}
}  // namespace

void Register(const std::shared_ptr<const SpecialGemArt>& art) {
  EntityViewTemplate("LineGemH", art->lineGemsH);
  EntityViewTemplate("LineGemV", art->lineGemsV);
  EntityViewTemplate("BombGem", art->bombGems);
  EntityViewTemplate("FreeMoveGem", art->freeMoveGems);
  // A list of one, as the rainbow has no colour: its only valid index is 0.
  EntityViewTemplate("Rainbow", {art->rainbow});
  const int effects = SortingLayerConstants::ZururoDore_Effects;
  EffectTemplate("FX/fx_bombgem_explosion_small", "fx_bombgem_explosion_small", art->smallBlast, 0.4f, effects);
  EffectTemplate("FX/fx_bombgem_explosion_big", "fx_bombgem_explosion_big", art->bigBlast, 0.4f, effects);
  EffectTemplate("FX/fx_specialexplosion_01", "fx_specialexplosion_01", art->particles, 0,
                 SortingLayerConstants::ZururoDore_Flying);
}

void FillEditorViewConfig(LevelEditorViewConfig& config) {
  // Unlike the rainbow sprite below, these fields are assigned even when the view was not found,
  // which leaves them empty.
  config.lineGemHorizontalSpriteView = SpritesOf("LineGemH");
  config.lineGemVerticalSpriteView = SpritesOf("LineGemV");
  config.bombGemSpriteView = SpritesOf("BombGem");
  config.freeMoveGemSpriteView = SpritesOf("FreeMoveGem");
  // Index 1 is the first real colour; index 0 would show the grey of an unassigned gem. A missing
  // view gives a null sprite.
  const auto first = [](const engine::Ref<SpriteView>& v) { return v ? v->GetSprite(1) : nullptr; };
  // Reads the views stored just above, so these lines must follow them.
  config.lineGemBrushGroupSprite = first(config.lineGemHorizontalSpriteView);
  config.bombGemBrushGroupSprite = first(config.bombGemSpriteView);
  config.freeMoveGemBrushGroupSprite = first(config.freeMoveGemSpriteView);
  if (const auto rainbow = SpritesOf("Rainbow")) config.rainbowSprite = rainbow->GetSprite(0);
}

}  // namespace SpecialGemBlueprints
