#pragma once
// Gravity along fixed paths, like a liquid in pipes: when the level starts, one path is
// traced from every spawner to a receiver (paired in scan order), cell by cell along the
// board's corridors (holes are walls), turning where the corridor turns; parallel paths
// turn together through a barrier. While the round runs, pieces move from each path cell
// to the next and every spawning field on a path emits into the path's next cell; there
// are no diagonal slides. Prediction, spawn queues and colours are the trickling's own.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/features/gravity/fluid_path.h"
#include "puzzle_engine/features/gravity/trickling_system.h"

class FluidTrickling : public TricklingSystem {
 public:
  static constexpr std::array<engine::Color, 5> COLORS{engine::Color::blue(), engine::Color::cyan(),
                                                       engine::Color::green(), engine::Color::red(),
                                                       engine::Color::yellow()};

  struct CellOrder {
    bool operator()(IntVector2 a, IntVector2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
  };

  bool isDirty = false;  // paths were traced: cleared before the next tracing
  std::map<IntVector2, std::shared_ptr<FluidPath>, CellOrder> positionLookup;  // a cell has one path at most
  std::vector<std::shared_ptr<FluidPath>> fluidPaths;
  std::vector<std::shared_ptr<Entity>> spawners;
  std::vector<std::shared_ptr<Entity>> receivers;
  std::shared_ptr<FluidTricklingBarrier> barrier;

  const std::vector<std::shared_ptr<FluidPath>>& FluidPaths() const { return fluidPaths; }

  void Dispose() override;
  // Traces the paths (no trickling areas).
  void OnLevelInitialized() override;
  void OnTrickle(bool preventMatches, bool setToFinalPosition, bool forceAssignColors) override;

  void FindPaths();
  // On the board, not a hole, claimed by no path.
  bool CanMove(IntVector2 cell) const;
  bool AddPosition(const std::shared_ptr<FluidPath>& path, IntVector2 cell);
  // Whether it turned.
  bool TurnIfPossible(const std::shared_ptr<FluidPath>& path);

  // Whether the paths' gizmos draw (the editor's and developer scenes' aid; off in play);
  // spawners whose views were made after the tracing get theirs here.
  void ShowGizmos(bool show);

 private:
  // One tracing pass; false when it failed.
  bool TracePass();
  void AddGizmos();
};

GAME_TYPE_NAME(FluidTrickling, "FluidTrickling")
