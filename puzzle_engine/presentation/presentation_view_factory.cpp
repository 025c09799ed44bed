/*
 * Makes the views of board entities and prepares the scene's board view for each level. Gems come
 * from a pool and other kinds from their own blueprints, both through MakeView. Without a board
 * view in the scene, the steps that concern it are skipped.
 */
#include "puzzle_engine/presentation/presentation_view_factory.h"

#include "engine/core/find_objects.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<PresentationViewFactory>(), true);
}  // namespace

// Null when the scene has no board view; the search is then repeated on the next call.
BoardView* PresentationViewFactory::Board() {
  if (!boardView) boardView = engine::FindObjectOfType<BoardView>();
  return boardView ? &*boardView : nullptr;
}

void PresentationViewFactory::Create(const std::shared_ptr<Entity>& entity) {
  ViewFactory::Create(entity);
  if (!entity) return;
  // Runs after the base class, because the sprite can be refreshed only once entity->view is set.
  if (auto view = entity->view.As<BoardEntityView>()) view->UpdateSprite();
}

engine::Ref<EntityView> PresentationViewFactory::MakeView(const std::string& key,
                                                          const std::shared_ptr<Entity>& entity) {
  BoardView* board = Board();
  engine::GameObject* container = board && board->entitiesContainer ? &*board->entitiesContainer : nullptr;
  if (key == "Gem") {
    if (!gemBlueprint) gemBlueprint = BlueprintLoader::LoadLater<EntityView>("Gem");
    // The pool is made with the first gem and keeps the container known at that moment. A
    // container assigned to the board later does not reach it.
    if (!gemPool) gemPool = std::make_unique<DynamicAssetPool>(board ? board->entitiesContainer : engine::Ref<engine::GameObject>(), 0);
    auto view = gemPool->CreateAssetFromPool(*gemBlueprint);
    // The view receives a plain pointer to the pool, which this factory owns.
    if (view) view->SetPool(gemPool.get());
    return view;
  }
  auto proxy = AssetLoader::LoadLater<EntityView>("Entities/" + key, ".blueprint");
  auto blueprint = AssetLoader::Load(proxy);
  // A kind without a blueprint gets an empty reference, not an error.
  if (!blueprint) return {};
  return BlueprintLoader::Create<EntityView>(*blueprint, container,
                                             engine::Vector3(entity->position.x, entity->position.y, 0.f),
                                             engine::Quaternion(0, 0, 0, 0));
}

void PresentationViewFactory::CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid) {
  BoardView* board = Board();
  if (board) {
    // The previous level's tiles go, and the new grid is set, before the base class does its part.
    // Scaling comes last and needs that grid: without one, ScaleAndCenterBoard returns at once.
    board->DestroyBackgrounds();
    board->grid = grid;
  }
  ViewFactory::CreateBoardView(size, grid);
  if (board) board->ScaleAndCenterBoard();
}

void PresentationViewFactory::Clear() {
  if (BoardView* board = Board()) board->Clear();
}

void PresentationViewFactory::UpdateSpriteLayerVisibility(int sortingLayer) {
  if (BoardView* board = Board()) board->UpdateSpriteLayerVisibility(sortingLayer);
}

void PresentationViewFactory::UpdateSpriteLayerVisibilityToOriginalValues() {
  if (BoardView* board = Board()) board->UpdateSortingLayerVisibilityToOriginalValues();
}
