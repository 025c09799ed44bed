/*
 * Divides the board into boxes that trickle in their own direction, with OnCreateGridAreas running
 * the steps. It crawls boxes outward from cells that hold items, using a shared map so that a
 * claimed cell starts no second box, then widens them, marks the enclosed ones, merges, and
 * finally looks for spawners. Marking must come before merging, which reads the mark, and
 * directions come last because they depend on the final boxes. A level not set up for several
 * areas, or one in which no area is found, gets the default for the grid size. The editor toggle
 * writes the setting that decides this.
 */
#include "puzzle_engine/features/gravity/detect_trickling_area.h"

#include <algorithm>

#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/features/fields/entity_empty_field_extensions.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DetectTricklingArea>(), true);
}  // namespace

bool DetectTricklingArea::IsConfigured() const {
  return round && round->IsLevelConfigLoaded() && round->currentLevel->tricklingConfig &&
         round->currentLevel->tricklingConfig->MultipleAreas;
}

bool DetectTricklingArea::IsLineEmpty(std::int32_t y, const TricklingArea* area) const {
  // Bounds include both ends, so a difference of 0 is a single row. Such an area never reports an
  // empty line, which lets the crawl go on past its first row.
  if (!area || area->bound.max.y - area->bound.min.y <= 0) return false;
  for (std::int32_t x = area->bound.min.x; x < area->bound.max.x; ++x)
    if (!EntityEmptyFieldExtensions::IsEmpty(grid->GetField(x, y))) return false;
  return true;
}

void DetectTricklingArea::CrawlAreaAt(std::int32_t sx, std::int32_t sy, AreaMap& map, AreaList& created) const {
  const IntVector2 size = grid->fields().size;
  const auto slot = [&](std::int32_t x, std::int32_t y) -> std::shared_ptr<TricklingArea>& {
    // Column by column, the same layout that OnCreateGridAreas uses to test for claimed cells; on
    // a board 4 high, (2, 1) is slot 2 * 4 + 1 = 9. Both must change together.
    return map[static_cast<std::size_t>(x * size.y + y)];
  };
  std::shared_ptr<TricklingArea> area;
  for (std::int32_t y = sy; y < size.y; ++y) {
    for (std::int32_t x = sx; x < size.x; ++x) {
      // Only a hole at or beyond the right edge reached so far ends the row. With max.x = 5, a
      // hole at x = 3 is passed over and one at x = 5 stops it.
      if (area && EntityEmptyFieldExtensions::IsEmpty(grid->GetField(x, y)) && x >= area->bound.max.x) break;
      if (!area) {
        area = std::make_shared<TricklingArea>();
        // The box starts as one cell. Only its max grows afterwards, so the start cell remains the
        // lower left corner and columns to its left are not visited.
        area->bound = IntBound{IntVector2(x, y), IntVector2(x, y)};
        area->direction = Direction::Down;
        area->reverseDirection = Direction::Up;
        slot(x, y) = area;
        created.push_back(area);
      } else if (!slot(x, y) && !IsLineEmpty(y, area.get())) {
        area->bound.max = IntVector2(std::max(area->bound.max.x, x), std::max(area->bound.max.y, y));
        slot(x, y) = area;
      }
    }
    if (IsLineEmpty(y, area.get())) break;
  }
}

// Handles a column or a row alike, as both ranges include their ends. Holes and spawners count as
// closed; the first other field settles it as open.
bool DetectTricklingArea::LineClosed(std::int32_t fromX, std::int32_t toX, std::int32_t fromY, std::int32_t toY) const {
  for (std::int32_t x = fromX; x <= toX; ++x)
    for (std::int32_t y = fromY; y <= toY; ++y) {
      const auto field = grid->GetFieldIfValid({x, y});
      if (!EntityEmptyFieldExtensions::IsEmpty(field) && !EntityExtensions::IsSpawning(field)) return false;
    }
  return true;
}

// An edge passes if it lies on the border of the board or is closed along its whole length. All
// four must pass, and the flag is only ever set here, not cleared.
void DetectTricklingArea::MarkSelfContainedAreas(const AreaList& areas) const {
  const IntVector2 size = grid->fields().size;
  for (const auto& area : areas) {
    const IntBound& b = area->bound;
    const auto columnEdge = [&](std::int32_t x) {
      return x == 0 || x == size.x - 1 || LineClosed(x, x, b.min.y, b.max.y);
    };
    const auto rowEdge = [&](std::int32_t y) {
      return y == 0 || y == size.y - 1 || LineClosed(b.min.x, b.max.x, y, y);
    };
    if (columnEdge(b.min.x) && columnEdge(b.max.x) && rowEdge(b.min.y) && rowEdge(b.max.y)) area->SelfContained = true;
  }
}

// The list is const but its areas are shared, so merging changes the caller's areas too.
DetectTricklingArea::AreaList DetectTricklingArea::MergeIntersectingAreas(const AreaList& areas) {
  AreaList result;
  for (const auto& a : areas) {
    for (std::size_t i = 0; i < result.size();) {
      const auto& r = result[i];
      if (r->Intersects(*a) || (!r->SelfContained && !a->SelfContained)) {
        a->Merge(*r);
        // The next area slides into slot i after the erase, so the index stays put; advancing it
        // would skip that area.
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    result.push_back(a);
  }
  return result;
}

void DetectTricklingArea::ResolveBaseDirection(TricklingArea& area) {
  // First choice is a search from the lower left corner of the box, trying the directions in the
  // base order.
  Direction direction = directionalTrickling
                            ? directionalTrickling->SearchSpawnersToward(grid->fields(), area.bound.min.x,
                                                                         area.bound.min.y,
                                                                         DirectionalTrickling::kBaseDirectionOrder)
                            : Direction::None;
  if (direction == Direction::None) {
    // Otherwise the box is scanned column by column from the left, each from the bottom up, and
    // the first spawner with a direction decides. The break leaves one column; the outer condition
    // ends the rest.
    for (std::int32_t x = area.bound.min.x; x <= area.bound.max.x && direction == Direction::None; ++x)
      for (std::int32_t y = area.bound.min.y; y <= area.bound.max.y; ++y) {
        const auto field = grid->GetFieldIfValid({x, y});
        if (EntityExtensions::IsSpawning(field)) {
          direction = field->spawning->direction;
          break;
        }
      }
  }
  if (direction == Direction::None) {
    direction = Direction::Down;
    engine::Log::Warning("Could not resolve direction or find any spawners");
  }
  area.direction = direction;
  area.reverseDirection = DirectionalTrickling::Reverse(direction);
}

std::shared_ptr<TricklingAreas> DetectTricklingArea::OnCreateGridAreas() {
  if (!IsConfigured()) return TricklingAreas::MakeDefault(grid->size);
  const IntVector2 size = grid->fields().size;
  AreaMap map(static_cast<std::size_t>(size.x * size.y));
  AreaList created;
  const auto& items = grid->items();
  for (std::int32_t y = 0; y < size.y; ++y)
    for (std::int32_t x = 0; x < size.x; ++x)
      if (items(x, y) && !map[static_cast<std::size_t>(x * size.y + y)]) CrawlAreaAt(x, y, map, created);
  // Widening takes in the surrounding line of cells, which the marking then tests for holes. A box
  // from (0, 0) to (3, 8) on a 9 by 9 board becomes (0, 0) to (4, 8). A lone area is skipped, as
  // its box is replaced by the whole board below.
  if (created.size() >= 2)
    for (const auto& area : created) {
      area->bound.min = IntVector2(std::max(area->bound.min.x - 1, 0), std::max(area->bound.min.y - 1, 0));
      area->bound.max =
          IntVector2(std::min(area->bound.max.x + 1, size.x - 1), std::min(area->bound.max.y + 1, size.y - 1));
    }
  MarkSelfContainedAreas(created);
  auto result = std::make_shared<TricklingAreas>();
  result->areas = MergeIntersectingAreas(created);
  // Reached with one crawled area as well as when merging leaves just one.
  if (result->areas.size() == 1) {
    result->areas[0]->bound = IntBound{IntVector2(0, 0), IntVector2(size.x - 1, size.y - 1)};
    result->areas[0]->SelfContained = true;
  }
  const std::string line = engine::Format("Resolved {0} trickling areas.", result->areas.size());
  Engine::Log(line);
  engine::Log::Info(line);
  for (const auto& area : result->areas) ResolveBaseDirection(*area);
  if (result->areas.empty()) return TricklingAreas::MakeDefault(grid->size);
  return result;
}

void DetectTricklingArea::OnLevelEditorExtendAdditionalConfigView(
    const std::shared_ptr<LevelEditorAdditionalConfigView>& configView, engine::LayoutGroup* layout) {
  if (!configView || !layout || !round || !round->currentLevel) return;
  auto& config = round->currentLevel->tricklingConfig;
  if (!config) config = std::make_shared<TricklingConfig>();
  auto toggle = configView->CreateToggle(&layout->gameObject(), std::string("MultipleAreas"));
  if (!toggle) return;
  // Setting the value silently keeps the listener from treating the initial state as a user's
  // change.
  toggle->SetIsOnWithoutNotify(config->MultipleAreas);
  Round* owner = round;
  // The listener keeps the round and not the setting, so it looks up the current level at each
  // change and creates the setting if that level has none.
  toggle->onValueChanged.AddPersistentListener([owner](bool on) {
    if (!owner || !owner->currentLevel) return;
    auto& current = owner->currentLevel->tricklingConfig;
    if (!current) current = std::make_shared<TricklingConfig>();
    current->MultipleAreas = on;
  });
}
