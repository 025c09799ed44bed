/*
 * Draws the drop-item pictures pixel by pixel into 100 by 100 textures and registers them as
 * entity templates. Register makes the pictures and hands them to Entity, whose templates give a
 * node its renderer, sprite list and board view. FillEditorViewConfig loads two of those templates
 * back by path, so Register has to run first. A sprite's place in a colour list is its colour
 * number, which code that sets spriteIndex from a colour depends on.
 */
#include "puzzle_engine/features/goals/drop_item_blueprints.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace DropItemBlueprints {

namespace {

using engine::Color32;
using Sprite = std::shared_ptr<const engine::Sprite>;
constexpr int kSize = 100;
const Color32 kColours[6] = {Color32(150, 150, 150, 255), Color32(220, 50, 50, 255), Color32(60, 180, 70, 255),
                             Color32(60, 110, 230, 255), Color32(240, 200, 40, 255), Color32(160, 70, 200, 255)};

void Disc(engine::Texture& t, int cx, int cy, int r, Color32 c, int inner = -1) {
  // The loop bounds are clipped to the texture, so a disc may overlap its edge.
  for (int y = std::max(cy - r, 0); y <= std::min(cy + r, kSize - 1); ++y)
    for (int x = std::max(cx - r, 0); x <= std::min(cx + r, kSize - 1); ++x) {
      // Squared distances spare the root: radius 44 with inner 34 keeps values above 1156 and up
      // to 1936, a ring.
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d <= r * r && d > inner * inner) t.SetPixel(x, y, c);
    }
}
// Row i reaches height - i pixels to each side of x = 50: with top 46 and height 22, row 46 spans
// 28 to 72 and row 67 spans 49 to 51. Nothing here clips, so the shape must fit the texture.
void Triangle(engine::Texture& t, int top, int height, Color32 c) {  // pointing down (row 0 is the top)
  for (int i = 0; i < height; ++i)
    for (int x = 50 - (height - i); x <= 50 + (height - i); ++x) t.SetPixel(x, top + i, c);
}
Sprite Done(engine::Texture t) {
  t.MarkChanged();
  return engine::Sprite::Create(std::move(t), {0.5f, 0.5f}, 100.f);
}
Sprite Drop(int colour) {
  engine::Texture t(kSize, kSize, Color32(0, 0, 0, 0));
  Disc(t, 50, 56, 34, Color32(255, 255, 255, 255));
  Disc(t, 50, 56, 30, kColours[colour]);
  Triangle(t, 46, 22, Color32(255, 255, 255, 255));
  return Done(std::move(t));
}
Sprite Exit() {
  engine::Texture t(kSize, kSize, Color32(0, 0, 0, 0));
  for (int y = 8; y < 92; ++y)
    for (int x = 8; x < 92; ++x) t.SetPixel(x, y, Color32(30, 40, 60, 230));
  Triangle(t, 30, 36, Color32(120, 230, 140, 255));
  return Done(std::move(t));
}
Sprite Ring(int colour) {
  engine::Texture t(kSize, kSize, Color32(0, 0, 0, 0));
  Disc(t, 50, 50, 44, Color32(250, 250, 250, 255), 34);
  if (colour > 0) Disc(t, 50, 50, 18, kColours[colour]);
  return Done(std::move(t));
}

// The list must not be empty, as front() is the fallback picture. The lambda keeps its own copies
// because it may run after Register has returned.
void Entity(const std::string& type, std::vector<Sprite> sprites, int layer) {
  engine::RegisterUiTemplate("Entities/" + type, type, [sprites, layer](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    // Where there are several colours the node starts with colour 1, since colour 0 is the grey
    // one.
    renderer.sprite = sprites.size() > 1 ? sprites[1] : sprites.front();
    renderer.sortingLayer = layer;
    root.Add<SpriteView>().sprites = sprites;
    root.Add<BoardEntityView>();
  });
}

}  // namespace

void Register() {
  std::vector<Sprite> drops, movers;
  // The count matches kColours; a higher one would read past its end.
  for (int colour = 0; colour < 6; ++colour) {
    drops.push_back(Drop(colour));
    movers.push_back(Ring(colour));
  }
  const int items = SortingLayerConstants::ZururoDore_Items;
  Entity(EntityType::DropItem, drops, items);
  Entity(EntityType::DropItemTarget, {Exit()}, SortingLayerConstants::ZururoDore_Fields);
  Entity(EntityType::DropItemRadiusTarget, {Ring(0)}, items);
  Entity(EntityType::DropItemRadiusMovingTarget, movers, items);
}

void FillEditorViewConfig(LevelEditorViewConfig& config) {
  // A failed load leaves its config entry as it was.
  AssetHandle<EntityView> view;
  if (AssetLoader::TryLoad<EntityView>("Entities/DropItem", ".blueprint", view) && view)
    config.dropItem.spriteView = view->GetComponentInChildren<SpriteView>(true);
  if (AssetLoader::TryLoad<EntityView>("Entities/DropItemTarget", ".blueprint", view) && view)
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true))
      config.dropItem.targetSprite = renderer->sprite;
}

}  // namespace DropItemBlueprints
