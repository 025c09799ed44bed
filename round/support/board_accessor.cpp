/*
 * Answers questions about the contents of a board grid: random cells and gems, neighbours of a gem
 * or group, whole rows and columns, spawners, diamonds and gems sorted by colour. It also turns
 * written level rows into a matrix of colours. The functions keep no state apart from offset
 * tables built once on first use. Many searches stop below the top row while others include it,
 * and the scan order, by row or by column, carries over into the returned lists.
 */
#include "round/support/board_accessor.h"

#include <algorithm>
#include <array>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/util/board_random.h"
#include "puzzle_engine/util/list_edits.h"

namespace {

using Rings = std::array<std::vector<IntVector2>, BoardAccessor::CachedMaxDistance + 1>;

// Ring d holds the cells whose larger distance in x or y is exactly d, which makes 8 * d offsets:
// 8 for d = 1, 16 for d = 2. Entry 0 stays empty so that the distance can be used as the index.
Rings BuildRings() {
  Rings rings;
  for (int d = 1; d <= BoardAccessor::CachedMaxDistance; ++d) {
    auto& ring = rings[static_cast<std::size_t>(d)];
    ring.reserve(static_cast<std::size_t>(8 * d));
    for (int x = -d; x <= d; ++x) {
      ring.emplace_back(x, d);
      ring.emplace_back(x, -d);
    }
    // The corners already came with the top and bottom rows, so the sides leave them out and no
    // offset appears twice.
    for (int y = -d + 1; y <= d - 1; ++y) {
      ring.emplace_back(d, y);
      ring.emplace_back(-d, y);
    }
  }
  return rings;
}

void RequireResult(const EntitySet* result) {
  if (!result) throw engine::ArgumentNullException("result", "Argument should be intialized");
}

void RequireGrid(const Grid* grid) {
  if (!grid) throw engine::ArgumentNullException("grid", "Grid is invalid!");
}

// The cells of the gem rows, rows outer (bottom up) and columns inner (left to right).
template <class Visit>
void ForGemRowsRowMajor(const Grid& grid, Visit&& visit) {
  // The row at size.y - 1 is left out. The visiting order fixes the order of the gem lists, and
  // with it which gem a given random index picks.
  for (int y = 0; y < grid.size.y - 1; ++y)
    for (int x = 0; x < grid.size.x; ++x) visit(grid.GetItem(x, y));
}

}  // namespace

const std::vector<IntVector2>& BoardAccessor::gemNeighborOffset() {
  static const std::vector<IntVector2> offsets{IntVector2(0, -1), IntVector2(-1, 0), IntVector2(1, 0),
                                               IntVector2(0, 1)};
  return offsets;
}

// Throws for a distance outside 1 to CachedMaxDistance. The reference stays valid, as the table is
// static and does not change after it is built.
const std::vector<IntVector2>& BoardAccessor::RingOffsets(int distance) {
  static const Rings rings = BuildRings();
  if (distance < 1 || distance > CachedMaxDistance) throw engine::ArgumentOutOfRangeException("distance");
  return rings[static_cast<std::size_t>(distance)];
}

IntVector2 BoardAccessor::GetRandomEntityPosition(const Grid& grid) {
  // The column is drawn before the row, in separate statements. Swapping them would give other
  // cells for the same seed. The second range leaves out the top row.
  const int x = BoardDraw(grid.size.x);
  const int y = BoardDraw(grid.size.y - 1);
  return IntVector2(x, y);
}

// The cell is chosen without looking at its content, so the result can be null or something other
// than a gem.
std::shared_ptr<Entity> BoardAccessor::GetRandomEntity(const Grid& grid) {
  return grid.GetItem(GetRandomEntityPosition(grid));
}

EntityList BoardAccessor::GetAllGems(const Grid& grid) {
  EntityList gems;
  ForGemRowsRowMajor(grid, [&](const std::shared_ptr<Entity>& e) {
    if (EntityExtensions::IsGem(e)) gems.push_back(e);
  });
  return gems;
}

std::shared_ptr<Entity> BoardAccessor::GetRandomGem(const Grid& grid) { return Extensions::Random(GetAllGems(grid)); }

// The validator is asked only about gems, so it needs no check for empty cells or other entities.
EntityList BoardAccessor::GetAllValidGems(const Grid& grid, const EntityValidator& validator) {
  EntityList gems;
  ForGemRowsRowMajor(grid, [&](const std::shared_ptr<Entity>& e) {
    if (EntityExtensions::IsGem(e) && validator(e)) gems.push_back(e);
  });
  return gems;
}

std::shared_ptr<Entity> BoardAccessor::GetRandomValidGem(const Grid& grid, const EntityValidator& validator) {
  return Extensions::Random(GetAllValidGems(grid, validator));
}

// Adds to the result without clearing it, so calls can be chained to collect the neighbours of
// several gems. Cells off the grid and cells without a gem are skipped; the item itself must not
// be null.
void BoardAccessor::GetNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& item,
                                          std::span<const IntVector2> neighbouringPattern, EntitySet* result) {
  RequireResult(result);
  if (neighbouringPattern.empty()) throw engine::ArgumentException("NeighbourPattern is invalid", "neighbouringPattern");
  const IntVector2 at = item->gridPosition();
  for (const IntVector2& offset : neighbouringPattern) {
    const IntVector2 cell(at.x + offset.x, at.y + offset.y);
    if (!grid.IsValidPosition(cell)) continue;
    const auto& neighbour = grid.GetItem(cell);
    if (EntityExtensions::IsGem(neighbour)) result->Add(neighbour);
  }
}

void BoardAccessor::GetDirectNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& gem,
                                                EntitySet* result) {
  GetNeighbourGemsOfGem(grid, gem, gemNeighborOffset(), result);
}

EntitySet BoardAccessor::GetDirectNeighbourGemsOfGem(const Grid& grid, const std::shared_ptr<Entity>& gem) {
  EntitySet result;
  GetDirectNeighbourGemsOfGem(grid, gem, &result);
  return result;
}

// Distance 0 gives the gem itself and larger distances give the ring alone, not the area inside
// it. A distance without a ring logs a warning and leaves the result as it was, so the exception
// in RingOffsets is not reached from here.
void BoardAccessor::GetNeighbourGemsOfGemByDistance(const Grid& grid, const std::shared_ptr<Entity>& gem,
                                                    int distance, EntitySet* result) {
  RequireResult(result);
  if (distance == 0) {
    result->Add(gem);
    return;
  }
  if (distance < 1 || distance > CachedMaxDistance) {
    engine::Log::Warning("GetNeighbourGemsOfGemByDistance: Distance " + std::to_string(distance) +
                         " not available and not cached");
    return;
  }
  GetNeighbourGemsOfGem(grid, gem, RingOffsets(distance), result);
}

EntitySet BoardAccessor::GetNeighbourGemsOfGemByDistance(const Grid& grid, const std::shared_ptr<Entity>& gem,
                                                         int distance) {
  EntitySet result;
  GetNeighbourGemsOfGemByDistance(grid, gem, distance, &result);
  return result;
}

void BoardAccessor::GetNeighbourGemsOfGemGroup(const Grid& grid, const GemGroup& group, bool includeGroup,
                                               EntitySet* result) {
  RequireResult(result);
  // Neighbouring members of the group add each other here, so the members are dealt with in a
  // second pass. Removing them in the same loop would let a later gem add an earlier one again.
  for (const auto& gem : group.Items) GetDirectNeighbourGemsOfGem(grid, gem, result);
  for (const auto& gem : group.Items) {
    if (includeGroup)
      result->Add(gem);
    else
      result->Remove(gem);
  }
}

EntitySet BoardAccessor::GetNeighbourGemsOfGemGroup(const Grid& grid, const GemGroup& group, bool includeGroup) {
  EntitySet result;
  GetNeighbourGemsOfGemGroup(grid, group, includeGroup, &result);
  return result;
}

// Looks at the fields of the grid, not at the items lying on them, and includes the top row. The
// list runs column by column, bottom up.
EntityList BoardAccessor::GetSpawnEntityList(const Grid* grid) {
  RequireGrid(grid);
  EntityList spawners;
  for (int x = 0; x < grid->size.x; ++x)
    for (int y = 0; y < grid->size.y; ++y) {
      const auto& field = grid->GetField(x, y);
      if (EntityExtensions::IsType(field.get(), "Spawner")) spawners.push_back(field);
    }
  return spawners;
}

void BoardAccessor::SetSpawnerActive(const Grid* grid, bool active) {
  // Spawners without a spawning part are passed over.
  for (const auto& spawner : GetSpawnEntityList(grid))
    if (spawner->spawning) spawner->spawning->active = active;
}

// Empty cells are left out, so a position in the list is not a row number.
EntityList BoardAccessor::GetItemsAtColumn(const Grid* grid, int column, bool downToUp) {
  RequireGrid(grid);
  EntityList items;
  for (int i = 0; i < grid->size.y; ++i) {
    // Counting down starts at the top row: with 8 rows, i = 0 gives y = 7.
    const int y = downToUp ? i : grid->size.y - 1 - i;
    if (const auto& item = grid->GetItem(column, y)) items.push_back(item);
  }
  return items;
}

EntityList BoardAccessor::GetItemsAtColumn(const Grid* grid, IntVector2 cell, bool downToUp) {
  return GetItemsAtColumn(grid, cell.x, downToUp);
}

// Works like the column version: gaps are closed up, and the direction only changes the order of
// the list.
EntityList BoardAccessor::GetItemsAtRow(const Grid* grid, int row, bool leftToRight) {
  RequireGrid(grid);
  EntityList items;
  for (int i = 0; i < grid->size.x; ++i) {
    const int x = leftToRight ? i : grid->size.x - 1 - i;
    if (const auto& item = grid->GetItem(x, row)) items.push_back(item);
  }
  return items;
}

// Scans the whole grid, including the top row that the gem searches leave out.
EntityList BoardAccessor::GetAvailableDiamondEntities(const Grid& grid) {
  EntityList diamonds;
  for (int x = 0; x < grid.size.x; ++x)
    for (int y = 0; y < grid.size.y; ++y) {
      const auto& item = grid.GetItem(x, y);
      if (SpawnDiamondsSystem::IsDiamondEntity(item)) diamonds.push_back(item);
    }
  return diamonds;
}

GemsByColor BoardAccessor::GroupGemsByColor(const Grid& grid) {
  return GroupGemsByColor(grid, {EntityColor::Blue, EntityColor::Green, EntityColor::Purple, EntityColor::Red,
                                 EntityColor::Yellow});
}

// Each requested colour gets a list, even if it stays empty. Gems of other colours are dropped,
// because enlargement is off in the call below.
GemsByColor BoardAccessor::GroupGemsByColor(const Grid& grid, const std::vector<EntityColor>& colors) {
  GemsByColor result;
  // Room for the case that all gems share one colour: a grid of 7 by 9 reserves 56. Without the
  // lower limit a height of 0 would give a negative number, which turns into a huge size in the
  // cast.
  const auto capacity = static_cast<std::size_t>(std::max(0, grid.size.x * (grid.size.y - 1)));
  for (EntityColor color : colors) {
    EntityList list;
    list.reserve(capacity);
    result.Set(color, std::move(list));
  }
  GroupGemsByColor(grid, result, false);
  return result;
}

// Appends to the lists already in the result, so a reused map must be emptied by the caller. Gems
// come column by column, unlike the row order of GetAllGems. With enlargement, a colour not yet
// present gets a new list starting with that gem.
void BoardAccessor::GroupGemsByColor(const Grid& grid, GemsByColor& result, bool allowEnlargement) {
  for (int x = 0; x < grid.size.x; ++x)
    for (int y = 0; y < grid.size.y - 1; ++y) {
      const auto& gem = grid.GetItem(x, y);
      if (!EntityExtensions::IsGem(gem)) continue;
      if (EntityList* list = result.Find(gem->color))
        list->push_back(gem);
      else if (allowEnlargement)
        result.Set(gem->color, EntityList{gem});
    }
}

// Includes the top row, unlike GroupGemsByColor, and appends to the result without clearing it.
void BoardAccessor::CollectAllGemsOfSameColor(const Grid& grid, EntityColor color, EntityList& result) {
  if (color == EntityColor::None) return;
  for (int y = 0; y < grid.size.y; ++y)
    for (int x = 0; x < grid.size.x; ++x) {
      const auto& gem = grid.GetItem(x, y);
      if (EntityExtensions::IsGem(gem, color)) result.push_back(gem);
    }
}

// Accepts exactly "o1" to "o5" and uses the digit as the enum value, so "o3" becomes the colour
// with value 3. Renumbering the enum would change what level rows mean. An empty cell throws like
// any other text.
EntityColor BoardAccessor::DefinitionToColor(const std::string& fieldDefinition) {
  if (fieldDefinition.size() == 2 && fieldDefinition[0] == 'o' && fieldDefinition[1] >= '1' &&
      fieldDefinition[1] <= '5')
    return static_cast<EntityColor>(fieldDefinition[1] - '0');
  throw engine::ArgumentOutOfRangeException("fieldDefinition", "Unknown field definition: " + fieldDefinition);
}

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A row with n bars gives n + 1 cells: "o1 | o2" becomes "o1" and "o2". A bar at the end adds an
// empty last cell, and an empty row gives one empty cell.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const auto bar = row.find('|', start);
    cells.push_back(Trimmed(std::string_view(row).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return cells;
    start = bar + 1;
  }
}

}  // namespace

Matrix<EntityColor> BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(const std::vector<std::string>& rows,
                                                                               bool invert) {
  const int height = static_cast<int>(rows.size());
  // The first row alone sets the width; no rows at all give an empty matrix.
  const int width = height == 0 ? 0 : static_cast<int>(Cells(rows[0]).size());
  Matrix<EntityColor> colors(width, height);
  for (int i = 0; i < height; ++i) {
    const auto cells = Cells(rows[static_cast<std::size_t>(i)]);
    // Inverting puts the first written row at the highest y: with 3 rows, i = 0 goes to y = 2.
    const int y = invert ? height - 1 - i : i;
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) colors(j, y) = DefinitionToColor(cells[static_cast<std::size_t>(j)]);
  }
  return colors;
}
