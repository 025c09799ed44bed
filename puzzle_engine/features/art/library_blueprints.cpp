/*
 * Ties the library's generated pictures to the template names they are loaded by. Register handles
 * the link indicator itself, then makes the art of the other features and hands it to their own
 * Register functions, so a caller supplies only the LibraryArt. The swap gem is registered
 * separately because it is built from the board's art.
 */
#include "puzzle_engine/features/art/library_blueprints.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/features/art/piece_blueprints.h"
#include "puzzle_engine/features/art/special_gem_blueprints.h"
#include "puzzle_engine/features/art/swap_clips.h"
#include "puzzle_engine/features/blockers/obstacle_blueprints.h"
#include "puzzle_engine/features/fields/field_blueprints.h"
#include "puzzle_engine/features/goals/drop_item_blueprints.h"
#include "puzzle_engine/features/goals/goal_blueprints.h"
#include "puzzle_engine/features/gravity/gravity_blueprints.h"
#include "puzzle_engine/features/input/indicator_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"

namespace LibraryBlueprints {

void Register(const std::shared_ptr<const LibraryArt>& art) {
  // The lambda holds its own shared pointer to the art, so the sprite outlives the caller's copy
  // for as long as the template is kept.
  engine::RegisterUiTemplate(IndicatorView::kBlueprint, "IndicateLink", [art](engine::UiNode& root) {
    auto& renderer = root.Add<engine::SpriteRenderer>();
    renderer.sprite = art->linkIndicator;
    renderer.sortingLayer = SortingLayerConstants::ZururoDore_Effects;
  });
  FieldBlueprints::Register(FieldArt::Make());
  GoalBlueprints::Register(GoalArt::Make());
  GravityBlueprints::Register(GravityArt::Make());
  PieceBlueprints::Register(PieceArt::Make());
  ObstacleBlueprints::Register(ObstacleArt::Make());
  DropItemBlueprints::Register();
  SpecialGemBlueprints::Register(SpecialGemArt::Make());
}

void RegisterSwapGem(const std::shared_ptr<const BoardArt>& art) {
  engine::RegisterUiTemplate(kSwapGemPath, "Gem", [art](engine::UiNode& root) {
    BoardBlueprints::BuildGem(root, art);
    // Runs after BuildGem, since the player it looks for is part of what that call builds; a gem
    // without one simply gets no swap clips.
    if (auto player = root.Get<engine::Animation>()) SwapClips::AddTo(*player);
  });
}

}  // namespace LibraryBlueprints
