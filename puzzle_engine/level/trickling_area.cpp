/*
 * Works out the geometry and the sideways alternation of gravity areas. The counters for real and
 * predicted falls feed EvaluateSecondaryDirection, which stores a direction that
 * GetSecondaryDirection later hands out for diagonal moves. Evaluation must therefore follow a
 * change of counter before the new direction shows. The remaining functions compare, merge and
 * print bounds, build the default area and reverse directions.
 */
#include "puzzle_engine/level/trickling_area.h"

#include <algorithm>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"

void TricklingArea::EvaluateSecondaryDirection(bool realMove) {
  auto base = static_cast<std::int32_t>(
      direction == Direction::Left || direction == Direction::Right ? Direction::Down : Direction::Right);
  // An odd count steps one back in the enum, from Right to Left or from Down to Up, so each pair
  // must stay adjacent in Direction.
  if (GetDiagonalDirection(realMove) % 2 != 0) --base;
  secondaryDirection = static_cast<Direction>(base);
}

Direction TricklingArea::GetSecondaryDirection(bool diagonal) const {
  // This stays None until the first evaluation.
  if (diagonal) return secondaryDirection;
  return direction == Direction::Up || direction == Direction::Down ? Direction::Right : Direction::Down;
}

const std::array<IntVector2, 2>& TricklingArea::GetDiagonalPositions(IntVector2 c, Direction side) {
  switch (side) {
    case Direction::Down:
      possiblePosition = {IntVector2(c.x - 1, c.y - 1), IntVector2(c.x + 1, c.y - 1)};
      break;
    case Direction::Left:
      possiblePosition = {IntVector2(c.x - 1, c.y + 1), IntVector2(c.x - 1, c.y - 1)};
      break;
    case Direction::Right:
      possiblePosition = {IntVector2(c.x + 1, c.y + 1), IntVector2(c.x + 1, c.y - 1)};
      break;
    // Up shares this case with None, so an unset side yields the two upper neighbours.
    default:
      possiblePosition = {IntVector2(c.x - 1, c.y + 1), IntVector2(c.x + 1, c.y + 1)};
      break;
  }
  return possiblePosition;
}

bool TricklingArea::Intersects(const TricklingArea& other) const {
  const IntBound& o = other.bound;
  // Touching edges do not overlap: areas (0,0)-(2,2) and (2,0)-(3,2) fail because 2 >= 2.
  return !(o.min.x >= bound.max.x || o.min.y >= bound.max.y || o.max.x <= bound.min.x || o.max.y <= bound.min.y);
}

void TricklingArea::Merge(const TricklingArea& other) {
  bound.min = IntVector2(std::min(bound.min.x, other.bound.min.x), std::min(bound.min.y, other.bound.min.y));
  bound.max = IntVector2(std::max(bound.max.x, other.bound.max.x), std::max(bound.max.y, other.bound.max.y));
}

bool TricklingArea::IsInside(const TricklingArea& inner, const TricklingArea& outer) {
  return inner.bound.min.x >= outer.bound.min.x && inner.bound.min.y >= outer.bound.min.y &&
         inner.bound.max.x <= outer.bound.max.x && inner.bound.max.y <= outer.bound.max.y;
}

std::string TricklingArea::ToString() const {
  return engine::Format("Area :{0} -> {1}", bound.ToString(), engine::EnumToString(direction));
}

std::shared_ptr<TricklingAreas> TricklingAreas::MakeDefault(IntVector2 size) {
  auto areas = std::make_shared<TricklingAreas>();
  auto area = std::make_shared<TricklingArea>();
  // The corners are inclusive, hence the minus one: 7 by 9 cells end at (6,8).
  area->bound = IntBound{IntVector2(0, 0), IntVector2(size.x - 1, size.y - 1)};
  area->direction = Direction::Down;
  area->reverseDirection = Direction::Up;
  area->SelfContained = true;
  areas->areas.push_back(area);
  return areas;
}

Direction ReverseTricklingDirection(Direction direction) {
  switch (direction) {
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    // None has no opposite, so it is refused rather than returned unchanged.
    default:
      throw engine::ArgumentException("Cannot reverse invalid direction " + engine::EnumToString(direction));
  }
}
