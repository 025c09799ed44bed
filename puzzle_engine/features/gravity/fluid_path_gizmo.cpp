/*
 * Draws a fluid path as a world-space line that is made on the first refresh with something to
 * show, then kept and refilled from the path's cells on later refreshes.
 */
#include "puzzle_engine/features/gravity/fluid_path_gizmo.h"

#include "engine/core/game_object.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<FluidPathGizmo>(), true);
// Over the pieces and the board's fields.
constexpr int kGizmoSortingLayer = 900;
}  // namespace

void FluidPathGizmo::Refresh() {
  if (!line) {
    if (!drawn || !path) return;
    auto node = engine::GameObject::Create("FluidPathGizmo Line");
    node->SetParent(&gameObject(), false);
    line = node->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = kWidth;
    line->sortingLayer = kGizmoSortingLayer;
  }
  // Runs before the early return, so switching drawn off or losing the path also hides a line that
  // already exists. A path of one cell shows nothing.
  line->gameObject().SetActive(drawn && path && path->points.size() > 1);
  if (!drawn || !path) return;
  line->startColor = line->endColor = path->Color;
  std::vector<engine::Vector3> points;
  points.reserve(path->points.size());
  for (const IntVector2 cell : path->points) {
    const engine::Vector3 local(static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f);
    points.push_back(boardView ? boardView->transform().TransformPoint(local) : local);
  }
  line->SetPositions(std::move(points));
}
