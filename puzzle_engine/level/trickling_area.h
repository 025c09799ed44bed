#pragma once
// One rectangular region of the board with its own gravity. The bound's corners are
// both inside for the walks, while Intersects compares them as half-open (kept so).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/grid/direction.h"
#include "puzzle_engine/grid/int_bound.h"
#include "puzzle_engine/grid/int_vector2.h"

class TricklingArea {
 public:
  IntBound bound;
  Direction direction = Direction::None;         // the way pieces fall
  Direction reverseDirection = Direction::None;  // the way they come from
  bool SelfContained = false;

  void ResetArea() {
    diagonalDirection = 0;
    predictionDiagonalDirection = 0;
  }
  void ResetDiagonalPredictions() { predictionDiagonalDirection = diagonalDirection; }
  // Counts one sideways fall, of a real move or of a prediction.
  void SetDiagonalDirection(bool realMove) {
    if (realMove)
      ++diagonalDirection;
    else
      ++predictionDiagonalDirection;
  }
  std::int32_t GetDiagonalDirection(bool realMove) const {
    return realMove ? diagonalDirection : predictionDiagonalDirection;
  }
  // Alternates Down/Up for sideways gravity and Right/Left for vertical gravity.
  void EvaluateSecondaryDirection(bool realMove);
  Direction GetSecondaryDirection(bool diagonal) const;
  // The two diagonal neighbours on that side of the cell, in the one array every call
  // writes and returns.
  const std::array<IntVector2, 2>& GetDiagonalPositions(IntVector2 cell, Direction side);

  bool Intersects(const TricklingArea& other) const;
  void Merge(const TricklingArea& other);
  static bool IsInside(const TricklingArea& inner, const TricklingArea& outer);
  bool IsContained(const TricklingArea& other) const { return IsInside(*this, other); }
  bool Contains(const TricklingArea& other) const { return IsInside(other, *this); }

  // "Area :{bound} -> {direction}"
  std::string ToString() const;

 private:
  Direction secondaryDirection = Direction::None;
  std::int32_t diagonalDirection = 0;
  std::int32_t predictionDiagonalDirection = 0;
  std::array<IntVector2, 2> possiblePosition{};
};

class TricklingAreas {
 public:
  std::vector<std::shared_ptr<TricklingArea>> areas;

  // One area over the whole board, falling down.
  static std::shared_ptr<TricklingAreas> MakeDefault(IntVector2 size);
};

// Left and Right swap, Up and Down swap; any other value is an ArgumentException
// ("Cannot reverse invalid direction " and the value).
Direction ReverseTricklingDirection(Direction direction);

GAME_TYPE_NAME(TricklingArea, "TricklingArea")
GAME_TYPE_NAME(TricklingAreas, "TricklingAreas")
