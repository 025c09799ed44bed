#include "puzzle_engine/move_finding/board_swapper.h"

#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/board_view.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::Register<BoardSwapper>(), BoardTypes::Register<BoardView>(), true);
}  // namespace

void BoardSwapper::InjectFields(::Injection::FieldFiller& filler) {
  filler.Fill(boardView);
  auto base = filler.ForBase();
  Swapper::InjectFields(base);
}

engine::Vector2 BoardSwapper::BoardPointForScreenPoint(engine::Vector2 screenPoint) const {
  return boardView ? boardView->LocalPointForScreenPoint(screenPoint) : screenPoint;
}
