#pragma once
// Objective icons from the board's assets: the objective's own sprite asset, else the
// sprite that the credited piece's view (or the view blueprint of the objective's type)
// shows for the objective's colour, else the first sprite of its hit-point view.
// BindBoardFeatures binds it for every board.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/level/objective_sprite_source.h"

class BoardObjectiveSpriteSource : public ObjectiveSpriteSource {
 public:
  std::shared_ptr<const engine::Sprite> AssetSprite(const Objective& objective) override;
  std::shared_ptr<const engine::Sprite> ViewSprite(const Objective& objective,
                                                   const std::shared_ptr<Entity>& entity) override;
};

GAME_TYPE_NAME(BoardObjectiveSpriteSource, "BoardObjectiveSpriteSource")
