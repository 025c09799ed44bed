#pragma once
// A match: the pieces of one colour joined through lines of three or more and 2x2
// blocks, the shapes found, and counts for scoring and effects. Matches come from a
// class-wide pool and are cleared when they go back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/grid/poolable.h"

class Match : public IPoolable {
 public:
  enum class Type : std::int32_t { Cascade = 0, Swap = 1, TriggerBySwap = 2, TriggerByTap = 3, ChainReaction = 4, ColorRemoval = 5 };

  struct Pattern {
    enum class Type : std::int32_t { Line = 0, Block = 1 };
    enum class LineDirection : std::int32_t { Up = 0, Right = 1 };
    Type type = Type::Line;
    LineDirection lineDirection = LineDirection::Up;
    std::int32_t count = 0;
    IntVector2 pos;  // the shape's lowest-leftmost piece
    bool operator==(const Pattern&) const = default;
  };

  Type type = Type::Cascade;
  std::vector<std::shared_ptr<Entity>> entities;
  std::vector<Pattern> patterns;
  std::shared_ptr<Entity> activeEntity;
  std::int32_t blockCount = 0;
  std::int32_t lineCount = 0;
  std::int32_t longestLine = 0;
  std::int32_t totalLineLength = 0;
  std::int32_t entitiesInLines = 0;

  void AddEntity(const std::shared_ptr<Entity>& e) { entities.push_back(e); }
  void EnsureEntity(const std::shared_ptr<Entity>& e);
  // Counts the patterns again; lines are taken to share one piece.
  void UpdateStatistic();
  void Clear() override;

  std::string ToString() const;
  std::string ToLogString() const;
};

GAME_ENUM(Match::Type, GAME_ENUM_VALUE(Cascade), GAME_ENUM_VALUE(Swap), GAME_ENUM_VALUE(TriggerBySwap),
          GAME_ENUM_VALUE(TriggerByTap), GAME_ENUM_VALUE(ChainReaction), GAME_ENUM_VALUE(ColorRemoval))

GAME_TYPE_NAME(Match, "Match")
