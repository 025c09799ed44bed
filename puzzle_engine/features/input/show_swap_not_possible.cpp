/*
 * Chooses a clip name from the piece's state and the refused direction, then plays it on the
 * piece's view. An empty name means nothing is played; ClipNameFor returns it when the view is not
 * a BoardEntityView, which is what makes the later static_cast valid.
 */
#include "puzzle_engine/features/input/show_swap_not_possible.h"

#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/animations.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<ShowSwapNotPossible>(), true);
}  // namespace

std::string ShowSwapNotPossible::GetDirection(IntVector2 cell, IntVector2 target) {
  const IntVector2 d = target - cell;
  // From (2,2), the target (1,2) gives "-1,0" and (4,0) gives "2,-2".
  return std::to_string(d.x) + "," + std::to_string(d.y);
}

std::string ShowSwapNotPossible::ClipNameFor(const Entity& piece, IntVector2 target) {
  auto* view = dynamic_cast<BoardEntityView*>(piece.view.Get());
  if (!piece.canInteract() || !piece.swappable || !view) return {};
  std::string name = std::string(Animations::SwapBlocked) + "_" + GetDirection(piece.gridPosition(), target);
  // The plain name is returned without asking whether the view has it.
  if (!view->HasAnimation(name)) name = Animations::SwapBlocked;
  return name;
}

void ShowSwapNotPossible::OnShowEntityIsNotSwappableTo(const std::shared_ptr<Entity>& piece, IntVector2 target) {
  if (!piece) return;
  const std::string name = ClipNameFor(*piece, target);
  if (name.empty()) return;
  static_cast<BoardEntityView*>(piece->view.Get())->PlayAnimation(name, true);
}
