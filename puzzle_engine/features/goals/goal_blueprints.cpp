/*
 * Turns the generated art into templates that build the nodes of the hidden shape, the growers and
 * the growth effects, and gives the editor its shape pictures. Each build callback holds its own
 * share of the art, so it can run after Register has returned. The template names have to match
 * the ones the features load by.
 */
#include "puzzle_engine/features/goals/goal_blueprints.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/features/goals/gem_grower.h"
#include "puzzle_engine/features/goals/hidden_shape.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace GoalBlueprints {

void Register(const std::shared_ptr<const GoalArt>& art) {
  engine::RegisterUiTemplate(HiddenShape::kBlueprint, "HiddenShape", [art](engine::UiNode& root) {
    // root (the shape's centre once centred) > offset > picture (its corner half a cell
    // below and left of the bottom-left cell's centre).
    auto offset = root.Child("Offset");
    // CenterSprite shifts the picture's parent one way and the root the other, so the level
    // between them is needed: without it the two shifts would cancel out.
    auto picture = offset.Child("Picture");
    picture.object().transform().localPosition = {-0.5f, -0.5f, 0.f};
    auto& renderer = picture.Add<engine::SpriteRenderer>();
    renderer.sprite = art->hiddenShapes.empty() ? nullptr : art->hiddenShapes.front();
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_BehindFields;
    // The list keeps the order of possibleShapes, because HiddenShape picks the picture by the
    // shape index it found.
    picture.Add<SpriteView>().sprites = art->hiddenShapes;
  });
  for (int c = 0; c < GoalArt::kColours; ++c) {
    const auto& sprites = art->growers[static_cast<std::size_t>(c)];
    engine::RegisterUiTemplate("Entities/" + GemGrower::FormatEntityType(c), GemGrower::FormatEntityType(c),
                               [sprites](engine::UiNode& root) {
                                 auto& renderer = root.Add<engine::SpriteRenderer>();
                                 // The last sprite is the one with full hit points.
                                 renderer.sprite = sprites.back();
                                 renderer.sortingLayer = SortingLayerConstants::ZururoDore_Items;
                                 root.Add<HitpointsView>().sprites = sprites;
                                 root.Add<BoardEntityView>();
                               });
    const auto effect = art->growthEffects[static_cast<std::size_t>(c)];
    engine::RegisterUiTemplate(GemGrower::kEffectPrefix + std::to_string(c), "fx_gemGrower" + std::to_string(c),
                               [effect](engine::UiNode& root) {
                                 auto& renderer = root.Add<engine::SpriteRenderer>();
                                 renderer.sprite = effect;
                                 renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
                               });
  }
}

// HiddenShape pairs sprite i with possible shape i, so this has to run before the editor asks for
// brushes; otherwise the group comes out without them.
void FillEditorViewConfig(LevelEditorViewConfig& config, const std::shared_ptr<const GoalArt>& art) {
  auto node = engine::GameObject::Create("HiddenShapeSprites");
  auto view = node->AddComponent<SpriteView>();
  view->sprites = art->hiddenShapes;
  config.hiddenShapesSpriteView = view;
}

}  // namespace GoalBlueprints
