#pragma once
// The swapper of a board with its presentation: Swapper with its board view filled (the
// scene's BoardView; none on a board without views). BindBoardFeatures serves every
// request for the Swapper with it.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/matching/swapper.h"

class BoardSwapper : public Swapper {
 public:
  // Through the board camera into the board view's space; the screen point without a view.
  engine::Vector2 BoardPointForScreenPoint(engine::Vector2 screenPoint) const override;
  void InjectFields(::Injection::FieldFiller& filler) override;
};

GAME_TYPE_NAME(BoardSwapper, "BoardSwapper")
