#pragma once
// One traced flow from a spawner to a receiver, and the barrier that makes parallel
// flows turn together while they are traced.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_vector2.h"

class FluidPath {
 public:
  std::int32_t id = 0;  // the path's index
  std::shared_ptr<Entity> spawner;
  std::shared_ptr<Entity> receiver;
  std::vector<IntVector2> points;  // in flow order, the spawner's cell first
  Direction CurrentDirection = Direction::Down;
  engine::Color Color = engine::Color::white();  // how the editor draws it

  // The last cell added.
  IntVector2 CurrentPosition() const { return points.empty() ? IntVector2() : points.back(); }
};

class FluidTricklingBarrier {
 public:
  bool isNew = true;   // the line is fixed by the next cell any path adds
  bool waitX = false;  // the line is the column x
  std::int32_t x = 0;
  bool waitY = false;  // the line is the row y
  std::int32_t y = 0;
  std::vector<std::int32_t> waitingIds;  // paths on the line, waiting
  std::vector<std::int32_t> turnedIds;   // paths that turned under this barrier

  bool IsWaiting(std::int32_t pathId) const { return Contains(waitingIds, pathId); }
  bool HasTurned(std::int32_t pathId) const { return Contains(turnedIds, pathId); }

 private:
  static bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};
