/*
 * Works out which way pieces trickle, from the spawners a search meets or straight from the swipe,
 * depending on the level's mode. OnComputeDirection turns a move between two cells into an ordered
 * list of directions, and SearchSpawnersToward tries them in turn through one stored callback.
 * That callback reads the matrix through searchFields, so the pointer must be set before each
 * search. The editor methods turn a tapped spawner and let the mode be chosen from a dropdown.
 */
#include "puzzle_engine/features/gravity/directional_trickling.h"

#include <algorithm>

#include "engine/runtime/log.h"
#include "puzzle_engine/features/fields/entity_empty_field_extensions.h"
#include "puzzle_engine/grid/grid_search.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/trickling_area.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/util/enum_util.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DirectionalTrickling>(), true);

constexpr const char* kNoDirection = "Could not resolve any direction, defaulting to Down";
}  // namespace

// The callback has three answers: a spawner gives its direction, a hole gives None, and another
// field gives no result. None equals the fallback of the search, so a hole counts as nothing found
// that way. It captures this object, so a copied or moved instance would still use the old one's
// searchFields.
DirectionalTrickling::DirectionalTrickling()
    : searchMethod([this](std::int32_t x, std::int32_t y) -> OptionalResult<Direction> {
        const auto& field = (*searchFields)(x, y);
        if (EntityExtensions::IsSpawning(field)) return OptionalResult<Direction>::Some(field->spawning->direction);
        if (EntityEmptyFieldExtensions::IsEmpty(field)) return OptionalResult<Direction>::Some(Direction::None);
        return OptionalResult<>::None;
      }) {}

Direction DirectionalTrickling::Reverse(Direction direction) { return ReverseTricklingDirection(direction); }

TricklingMode DirectionalTrickling::GetTricklingMode() const {
  if (!round || !round->currentLevel || !round->currentLevel->tricklingConfig) return TricklingMode::resolveSpawner;
  return round->currentLevel->tricklingConfig->tricklingMode;
}

// Creates the setting on first use, and does nothing while no level is loaded.
void DirectionalTrickling::SetTricklingMode(TricklingMode mode) {
  if (!round || !round->currentLevel) return;
  auto& config = round->currentLevel->tricklingConfig;
  if (!config) config = std::make_shared<TricklingConfig>();
  config->tricklingMode = mode;
}

Direction DirectionalTrickling::SearchSpawnersToward(const EntityMatrix& fields, std::int32_t x, std::int32_t y,
                                                     const Directions& directions) {
  if (!fields.isSet() || x < 0 || y < 0 || x >= fields.size.x || y >= fields.size.y) return Direction::None;
  searchFields = &fields;
  // The order is a priority: the first direction that yields a spawner wins, even if another
  // spawner is nearer on a later one. The result is the way that spawner points, not the way
  // searched.
  for (Direction direction : directions) {
    const Direction found = Extensions::SearchTowards(*fields.entries, x, y, direction, searchMethod, Direction::None);
    if (found != Direction::None) return found;
  }
  return Direction::None;
}

// y grows upward, so a move from (3, 4) to (3, 2) is Down. The swipe is kept as the answer for
// swipe mode, and the order is what the spawner search uses.
Direction DirectionalTrickling::OnComputeDirection(IntVector2 from, IntVector2 to) {
  const bool swipeMode = GetTricklingMode() == TricklingMode::swipeDirection;
  Direction swiped = Direction::None;
  const Directions* order = nullptr;
  if (from.x == to.x && to.y < from.y) {
    swiped = Direction::Down;
    order = &kSwipeDownOrder;
  } else if (from.x == to.x && to.y > from.y) {
    swiped = Direction::Up;
    order = &kSwipeUpOrder;
  } else if (from.y == to.y && to.x > from.x) {
    swiped = Direction::Right;
    order = &kSwipeRightOrder;
  } else if (from.y == to.y && to.x < from.x) {
    swiped = Direction::Left;
    order = &kSwipeLeftOrder;
  }
  // A diagonal move or two equal cells match no case above. This check comes before the mode, so
  // swipe mode also falls back to Down here.
  if (!order) {
    engine::Log::Warning(kNoDirection);
    return Direction::Down;
  }
  if (swipeMode) return swiped;
  const Direction found = grid ? SearchSpawnersToward(grid->fields(), from.x, from.y, *order) : Direction::None;
  if (found == Direction::None) {
    engine::Log::Warning(kNoDirection);
    return Direction::Down;
  }
  return found;
}

void DirectionalTrickling::OnLevelEditorTapEntity(const std::shared_ptr<Entity>& e) {
  if (e && EntityViewExtensions::HasView(e) && e->spawning) {
    // A reference, so the switch turns the spawner itself, one step per tap: Down, Left, Up, Right
    // and back to Down.
    Direction& direction = e->spawning->direction;
    switch (direction) {
      case Direction::Down: direction = Direction::Left; break;
      case Direction::Left: direction = Direction::Up; break;
      case Direction::Up: direction = Direction::Right; break;
      case Direction::Right: direction = Direction::Down; break;
      default: direction = Direction::Down; break;
    }
    // The configuration text repeats the direction after the sprite index, so it has to be
    // rewritten whenever the direction turns.
    e->configuration = std::to_string(e->spriteIndex) + SpawnerFeature::DirectionToString(direction);
  }
  // Runs for each tapped entity, including one that was not turned above.
  SpawnerFeature::RotateViewFromDirection(e);
}

std::vector<std::string> DirectionalTrickling::ModeNames() {
  std::vector<std::string> names{engine::EnumToString(TricklingMode::resolveSpawner),
                                 engine::EnumToString(TricklingMode::swipeDirection)};
  // The dropdown knows its entries only by position, so this order is what links an index to a
  // mode.
  std::sort(names.begin(), names.end());
  return names;
}

void DirectionalTrickling::OnLevelEditorExtendAdditionalConfigView(
    const std::shared_ptr<LevelEditorAdditionalConfigView>& configView, engine::LayoutGroup* layout) {
  if (!configView || !layout || !round || !round->currentLevel) return;
  const auto names = ModeNames();
  auto dropdown = configView->CreateDropdown(&layout->gameObject(), names);
  if (!dropdown) return;
  const std::string current = engine::EnumToString(GetTricklingMode());
  const auto at = std::find(names.begin(), names.end(), current);
  // The current mode is shown without firing the listener; a name missing from the list selects
  // the first entry.
  dropdown->SetValueWithoutNotify(at == names.end() ? 0 : static_cast<int>(at - names.begin()));
  // The names are copied into the listener, as the local list is gone when a choice is made. An
  // index out of range becomes an empty name, parsed with resolveSpawner as the fallback. The
  // feature must outlive the dropdown, since the listener calls back into it.
  dropdown->onValueChanged.AddPersistentListener([this, names](int index) {
    const std::string name = index >= 0 && static_cast<std::size_t>(index) < names.size()
                                 ? names[static_cast<std::size_t>(index)]
                                 : std::string();
    SetTricklingMode(EnumUtil::Parse<TricklingMode>(name, TricklingMode::resolveSpawner, false));
  });
}
