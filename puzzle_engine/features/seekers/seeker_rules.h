#pragma once
// What the seeking removers share: the block match that makes them, the seeker piece, the
// objective test, and the choice of a target by the swap's direction.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/matching/match.h"
#include "puzzle_engine/views/view_factory.h"

namespace SeekerRules {

constexpr float kRadiansToDegrees = 57.29578f;

// At least one 2x2 block and lines of at most 4 pieces.
inline bool IsBlockMatch(const Match& match) { return match.blockCount >= 1 && match.totalLineLength <= 4; }

// A new live item of the type at the cell (swapped, double-tapped, removed: it goes off),
// with its view.
std::shared_ptr<Entity> CreatePiece(Pool& pool, ViewFactory* viewFactory, IntVector2 cell, const std::string& type);

// Some open objective of the round counts the entity (by objective type, else type).
bool NeedsOpenObjective(const Round& round, const Entity& e);

// The difference between the directions of a and b in degrees, the short way (0 to 180).
float AngleBetween(engine::Vector2 a, engine::Vector2 b);

// The swap's direction from the piece's last swap cell to where it is.
inline engine::Vector2 SwapDirection(engine::Vector2 position, IntVector2 from) {
  return {position.x - static_cast<float>(from.x), position.y - static_cast<float>(from.y)};
}

// The candidate whose direction from p is closest to d; the first of equals.
std::shared_ptr<Entity> ClosestToDirection(const std::vector<std::shared_ptr<Entity>>& candidates, engine::Vector2 p,
                                           engine::Vector2 d);

// The live entities that pass the filter, first to last.
template <class Filter>
std::vector<std::shared_ptr<Entity>> Select(const Pool& pool, Filter&& filter) {
  std::vector<std::shared_ptr<Entity>> selected;
  for (const auto& e : pool.entities)
    if (e && filter(*e)) selected.push_back(e);
  return selected;
}

}  // namespace SeekerRules
