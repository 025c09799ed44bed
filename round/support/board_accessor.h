#pragma once
// Read-only queries over the round's board that the round's features share. Gem rows are
// rows 0 to size.y - 2; the top row is the hidden spawner row. Scan orders are part of the
// answers (callers walk them, random picks index them), so each query states its own.
//
// Result sets are handed in so that a caller can merge several queries into one set; the
// neighbour rings are precomputed so that area effects look offsets up without
// allocating.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/grid/int_vector2.h"
#include "puzzle_engine/grid/matrix.h"
#include "puzzle_engine/level/entity_color.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/support/gem_group.h"

using EntityList = std::vector<std::shared_ptr<Entity>>;
using GemsByColor = OrderedMap<EntityColor, EntityList>;

class BoardAccessor {
 public:
  using EntityValidator = std::function<bool(const std::shared_ptr<Entity>&)>;

  static constexpr int CachedMaxDistance = 10;
  // Down, left, right, up.
  static const std::vector<IntVector2>& gemNeighborOffset();
  // The cells at Chebyshev distance d (1 to 10) in the fixed order (x, d), (x, -d) for x
  // from -d to d, then (d, y), (-d, y) for y from -d + 1 to d - 1.
  static const std::vector<IntVector2>& RingOffsets(int distance);

  // Never the spawner row.
  static IntVector2 GetRandomEntityPosition(const Grid& grid);
  static std::shared_ptr<Entity> GetRandomEntity(const Grid& grid);
  // Row by row from the bottom, left to right.
  static EntityList GetAllGems(const Grid& grid);
  static std::shared_ptr<Entity> GetRandomGem(const Grid& grid);
  static EntityList GetAllValidGems(const Grid& grid, const EntityValidator& validator);
  static std::shared_ptr<Entity> GetRandomValidGem(const Grid& grid, const EntityValidator& validator);

  // Adds the gems at the item's cell plus each offset (spawner row included) not yet in
  // the set.
  static void GetNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& item,
                                    std::span<const IntVector2> neighbouringPattern, EntitySet* result);
  static void GetDirectNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& gem, EntitySet* result);
  static EntitySet GetDirectNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& gem);
  // 0: the gem itself; 1 to 10: its ring; any other distance adds nothing and warns.
  static void GetNeighbourGemsOfGemByDistance(const Grid& grid, const std::shared_ptr<Entity>& gem, int distance,
                                              EntitySet* result);
  static EntitySet GetNeighbourGemsOfGemByDistance(const Grid& grid, const std::shared_ptr<Entity>& gem, int distance);
  // The ring of gems around the group, with or without the group's own gems.
  static void GetNeighbourGemsOfGemGroup(const Grid& grid, const GemGroup& group, bool includeGroup,
                                         EntitySet* result);
  static EntitySet GetNeighbourGemsOfGemGroup(const Grid& grid, const GemGroup& group, bool includeGroup);

  // Field-layer spawners, column by column from the left, bottom to top.
  static EntityList GetSpawnEntityList(const Grid* grid);
  static void SetSpawnerActive(const Grid* grid, bool active);
  // Non-empty Item-layer cells over the full height, bottom first when downToUp.
  static EntityList GetItemsAtColumn(const Grid* grid, int column, bool downToUp);
  static EntityList GetItemsAtColumn(const Grid* grid, IntVector2 cell, bool downToUp);
  // Non-empty Item-layer cells of a row, left first when leftToRight.
  static EntityList GetItemsAtRow(const Grid* grid, int row, bool leftToRight);
  // Every diamond of the Item layer, column by column.
  static EntityList GetAvailableDiamondEntities(const Grid& grid);

  // Blue, Green, Purple, Red and Yellow, each with its list (empty when absent).
  static GemsByColor GroupGemsByColor(const Grid& grid);
  static GemsByColor GroupGemsByColor(const Grid& grid, const std::vector<EntityColor>& colors);
  // Appends the gem rows' gems column by column, bottom up; a colour without a list is
  // skipped unless enlargement is allowed.
  static void GroupGemsByColor(const Grid& grid, GemsByColor& result, bool allowEnlargement);
  // Every gem of the colour on all rows (spawner row included), row by row from the bottom.
  static void CollectAllGemsOfSameColor(const Grid& grid, EntityColor color, EntityList& result);

  // "o1" to "o5"; anything else is an argument out of range.
  static EntityColor DefinitionToColor(const std::string& fieldDefinition);
  // Rows top first, cells split at "|"; with invert the last row becomes row 0.
  static Matrix<EntityColor> ConvertLevelFieldDefinitionToEntityColorGrid(const std::vector<std::string>& rows,
                                                                         bool invert);
};
