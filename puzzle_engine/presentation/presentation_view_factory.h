#pragma once
// The view factory with views: gems from a pool of copies of the "Gem" blueprint, every
// other kind from its "Entities/<key>" blueprint (loaded with the level's assets), all
// under the board view's entities container; and the board view's fit for each level.
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/blueprints/dynamic_asset_pool.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/views/view_factory.h"

class PresentationViewFactory : public ViewFactory {
 public:
  // The board view of the scene; found on first use when not given.
  engine::Ref<BoardView> boardView;
  std::shared_ptr<AssetProxy<EntityView>> gemBlueprint;
  std::unique_ptr<DynamicAssetPool> gemPool;

  void Create(const std::shared_ptr<Entity>& entity) override;
  void CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid) override;
  void Clear() override;
  void UpdateSpriteLayerVisibility(int sortingLayer);
  void UpdateSpriteLayerVisibilityToOriginalValues();

 protected:
  engine::Ref<EntityView> MakeView(const std::string& key, const std::shared_ptr<Entity>& entity) override;

 private:
  BoardView* Board();
};

GAME_TYPE_NAME(PresentationViewFactory, "PresentationViewFactory")
