#pragma once
// The editor's picture of a fluid path: a line in the path's colour through its cells,
// on the spawner's view. It is an aid of the editor and the developer scenes only and
// draws nothing until it is switched on (drawn); it has no effect on play.
#include <memory>

#include "engine/core/ref.h"
#include "engine/particles/line_renderer.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/features/gravity/fluid_path.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/presentation/board_view.h"

class FluidPathGizmo : public View {
 public:
  static constexpr float kWidth = 0.12f;

  BoardView* boardView = nullptr;
  std::shared_ptr<FluidPath> path;
  bool drawn = false;

  void LateUpdate() override { Refresh(); }
  // Puts the line through the path's cells (in the board view's space), shown while drawn.
  void Refresh();
  // The line, once it was first drawn.
  engine::Ref<engine::LineRenderer> line;

  GAME_INJECT(View, boardView)
};

GAME_TYPE_NAME(FluidPathGizmo, "FluidPathGizmo")
