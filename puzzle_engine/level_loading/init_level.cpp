/*
 * Builds a playable board from a level's text rows. Initialize runs the steps in a fixed order:
 * round setup, entities from cells, spawners where the level has none, spawning sets for the
 * initial items, then colours, assets and views. Each cell becomes an entity that the feature
 * events may claim by giving it a type; unclaimed ones are dropped. The pool, grid and round are
 * shared by the steps, so each step relies on what the earlier ones left there. A data-only run
 * stops before colours and views.
 */
#include "puzzle_engine/level_loading/init_level.h"

#include <cctype>

#include "engine/core/coroutine.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/cell_text.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<InitLevel>(), true);

bool IsFalse(const std::string& text) {
  if (text.size() != 5) return false;
  std::string lower;
  // The cast matters because tolower is undefined for negative char values, which bytes outside
  // ASCII can produce.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "false";
}

// Yields one more cell than there are bars, so an empty row gives a single empty cell. The views
// point into the row's text, which must outlive them.
std::vector<std::string_view> SplitCells(std::string_view row) {
  std::vector<std::string_view> cells;
  while (true) {
    auto bar = row.find('|');
    cells.push_back(row.substr(0, bar));
    if (bar == std::string_view::npos) return cells;
    row.remove_prefix(bar + 1);
  }
}
}  // namespace

std::string InitLevel::GetDefinition(const std::string& cellText) { return CellText::Definition(cellText); }

std::string InitLevel::GetConfiguration(const std::string& cellText) { return CellText::Configuration(cellText); }

// Empty parts are kept, so "1::2" gives "1", "" and "2" and positions stay meaningful. A null
// entity or an empty configuration gives no list at all.
std::optional<std::vector<std::string>> InitLevel::SplitConfiguration(const std::shared_ptr<Entity>& entity) {
  if (!entity || entity->configuration.empty()) return std::nullopt;
  std::vector<std::string> parts;
  std::string_view rest = entity->configuration;
  while (true) {
    auto colon = rest.find(':');
    parts.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) return parts;
    rest.remove_prefix(colon + 1);
  }
}

// The level's path wins over the settings. No value means that neither chose anything, while an
// empty string means that the choice was "false" in any letter case; the caller overwrites the
// factory's path only in the second case or for a real path.
std::optional<std::string> InitLevel::ChooseBoardBackground(const std::string& levelPath,
                                                            const std::string& settingsPath) {
  const std::string& chosen = !levelPath.empty() ? levelPath : settingsPath;
  if (chosen.empty()) return std::nullopt;
  return IsFalse(chosen) ? std::string() : chosen;
}

engine::RoutinePtr InitLevel::Initialize(std::shared_ptr<Level> level, std::int32_t moveCount, bool dataOnly) {
  return std::make_shared<engine::Coroutine>(InitializeSteps(std::move(level), moveCount, dataOnly));
}

// The level is taken by value so that the coroutine itself keeps it alive across the wait for
// assets.
engine::Coroutine InitLevel::InitializeSteps(std::shared_ptr<Level> level, std::int32_t moveCount, bool dataOnly) {
  if (!level) throw engine::ArgumentNullException("level");
  round->currentLevel = level;
  round->SetupRound();
  if (trackingData) trackingData->StartRound();
  // Only -1 asks for the level's own moves; a count of 0 is taken literally.
  round->availableMoves = moveCount == -1 ? level->moves : moveCount;

  viewFactory->Clear();
  const std::string settingsBackground = config ? config->core.defaultBoardBackgroundPath : std::string();
  if (auto background = ChooseBoardBackground(level->defaultBoardBackgroundPath, settingsBackground))
    viewFactory->defaultBoardBackgroundPath = *background;

  // Entities come first because this step empties the pool, and the spawner step then looks
  // through the pool for existing spawners.
  CreateEntities(level);
  CreateSpawnersIfNeccessary(level->size());
  AssignSpawningSetsToInitialItems(level->size());
  if (reshuffleSystem) reshuffleSystem->Reset();
  grid->Update();
  events->LevelInitialized();
  // The data is complete and LevelInitialized has been sent by now, but gems of open colour are
  // still unassigned.
  if (dataOnly) co_return;

  smartAssignment->Assign(grid->items(), true);
  // Views are created only after this wait, so they can use the loaded assets.
  if (auto loading = events->LoadAssets()) co_yield loading;

  grid->Update();
  for (const auto& entity : *pool)
    if (!EntityViewExtensions::HasView(entity)) viewFactory->Create(entity);
  viewFactory->CreateBoardView(level->size(), std::static_pointer_cast<Grid>(Injector::Get<Grid>()));
}

void InitLevel::CreateEntities(const std::shared_ptr<Level>& level) {
  if (!level) throw engine::ArgumentNullException("level");
  // The size is checked before the pool is cleared and before the rows are used.
  if (level->width < 1 || level->width > MaxLevelSide || level->height < 1 || level->height > MaxLevelSide)
    throw engine::ArgumentException("A level is 1 to 16 cells wide and high, not " + std::to_string(level->width) +
                                        " by " + std::to_string(level->height) + ".",
                                    "size");
  round->currentLevel = level;
  level->Init();
  // The features are handed over before the first cell event goes out below.
  events->features = level->features;
  pool->Clear();
  EntityGroup::ClearAll();
  Entity::ResetId();

  const std::int32_t width = level->width, height = level->height;
  const std::optional<std::vector<std::string>>* layers[] = {&level->fields, &level->items, &level->covers};
  for (std::int32_t y = 0; y < height; ++y)
    for (std::size_t l = 0; l < 3; ++l) {
      const auto& rows = *layers[l];
      // A layer whose row count differs from the height is skipped as a whole, not read in part.
      if (!rows || rows->size() != static_cast<std::size_t>(height)) continue;
      // Text rows run from the top while y counts from the bottom: with a height of 9, y = 0 reads
      // row 8.
      const auto cells = SplitCells((*rows)[static_cast<std::size_t>(height - 1 - y)]);
      for (std::int32_t x = 0; x < width; ++x) {
        // A short row is filled up with empty cells, and cells beyond the width are ignored.
        std::string cell = static_cast<std::size_t>(x) < cells.size()
                               ? std::string(CellText::Trim(cells[static_cast<std::size_t>(x)]))
                               : std::string();
        // The loop index doubles as the Layer value, so the array of layers above must keep the
        // enum's order.
        CreateEntity(static_cast<Layer>(l), x, y, cell);
      }
    }
  grid->Initialize(level->size());
}

std::shared_ptr<Entity> InitLevel::CreateEntity(Layer layer, std::int32_t x, std::int32_t y,
                                                const std::string& cellText) {
  // The entity stays out of the pool until a feature has claimed it, so a dropped one needs no
  // removal.
  auto entity = pool->CreateEntity(false);
  entity->layer = layer;
  entity->position = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
  entity->move.target = IntVector2(x, y);
  entity->definition = GetDefinition(cellText);
  entity->configuration = GetConfiguration(cellText);
  switch (layer) {
    case Layer::Cover: events->InitCover(entity); break;
    case Layer::Item: events->InitItem(entity); break;
    case Layer::Field: events->InitField(entity); break;
    default: break;
  }
  // An empty type means that no feature recognised the cell.
  if (entity->type.empty()) return nullptr;
  // Comes after the events, since a feature may just have set the flag; in edit mode open colours
  // stay open.
  if (levelEditor && levelEditor->inEditMode) entity->needsSmartAssignment = false;
  pool->Add(entity);
  return entity;
}

void InitLevel::CreateSpawnersIfNeccessary(IntVector2 size) {
  // A single spawner anywhere is enough to leave the level's own layout alone.
  for (const auto& entity : pool->entities)
    if (entity->spawning) return;
  bool grown = false;
  for (std::int32_t x = 0; x < size.x; ++x) {
    bool blocked = false;
    // The search runs from the top row down to y = 1. Row 0 is not looked at, so a blocking field
    // there does not rule out the column.
    for (std::int32_t y = size.y - 1; y >= 1 && !blocked; --y)
      if (auto field = grid->GetFieldIfValid({x, y}); field && field->blocking) blocked = true;
    if (blocked) continue;
    if (!grown) {
      grown = true;
      // The grid gains one row, once and only if it still has the level's height, to hold the
      // spawners placed at y = size.y.
      if (grid->size.y == size.y) grid->Initialize(IntVector2(size.x, size.y + 1));
    }
    CreateEntity(Layer::Field, x, size.y, EntityType::Definitions::Spawner);
  }
  grid->Update();
}

bool InitLevel::IsBlocking(std::int32_t x, std::int32_t y) const {
  for (const auto& e : grid->GetEntitiesAtPosition(IntVector2(x, y)))
    if (e->blocking) return true;
  return false;
}

// Lists columns by growing distance, right before left: x = 2 in a width of 5 gives 3, 1, 4, 0. A
// blocking cell ends its own side, since nothing beyond it can be reached along the row.
std::vector<std::int32_t> InitLevel::AlternateLeftAndRight(std::int32_t x, std::int32_t y, std::int32_t xMax) const {
  std::vector<std::int32_t> columns;
  bool right = true, left = true;
  for (std::int32_t d = 1; d < xMax && (right || left); ++d) {
    if (right && x + d < xMax) {
      if (IsBlocking(x + d, y))
        right = false;
      else
        columns.push_back(x + d);
    }
    if (left && x - d >= 0) {
      if (IsBlocking(x - d, y))
        left = false;
      else
        columns.push_back(x - d);
    }
  }
  return columns;
}

void InitLevel::AssignSpawningSetsToInitialItems(IntVector2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  Array2D<std::optional<std::int32_t>> ids(size.x, size.y);
  for (std::int32_t x = 0; x < size.x; ++x) {
    // Within a column the last spawning set met on the way down applies to the items below it,
    // until a lower spawner replaces it.
    std::optional<std::int32_t> carried;
    for (std::int32_t y = size.y - 1; y >= 0; --y) {
      if (auto field = grid->GetFieldIfValid({x, y}); field && field->spawning) carried = field->spawning->id;
      if (auto item = grid->GetItemIfValid({x, y}); item && carried) item->spawnedBy = *carried;
      // Stored for cells without an item too, because the second pass looks these up from
      // neighbouring columns.
      ids(x, y) = carried;
    }
  }
  for (std::int32_t x = 0; x < size.x; ++x)
    for (std::int32_t y = size.y - 1; y >= 0; --y) {
      auto item = grid->GetItemIfValid({x, y});
      // Only items that no spawner above reached are handled here. The ids are not changed in this
      // pass, so the result does not depend on the order of visits.
      if (!item || ids(x, y)) continue;
      for (std::int32_t column : AlternateLeftAndRight(x, y, size.x))
        if (ids(column, y)) {
          // The first column with an id is the nearest one, and the right side wins a tie. If none
          // has one, spawnedBy keeps its value.
          item->spawnedBy = *ids(column, y);
          break;
        }
    }
}

void InitLevel::InitUI() {
  // Both views are optional, so a board without a user interface passes through.
  if (objectiveListView) objectiveListView->Init();
  if (movesView) movesView->Init();
}
