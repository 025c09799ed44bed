#pragma once
// Which way pieces flow after a swipe (Events.ComputeDirection): the swipe's own direction
// in swipe mode, else the direction of the first spawner found from the swipe's start,
// looking behind the swipe first, then ahead, then to both sides. Also the spawner search
// of the area detection, and the editor hooks: a tap turns a spawner Down, Left, Up,
// Right; a dropdown picks the level's trickling mode.
#include <array>
#include <functional>
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/routines/optional_result.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/events/board_features.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level/trickling_config.h"

class DirectionalTrickling : public Feature {
 public:
  using Directions = std::array<Direction, 4>;
  static constexpr Directions kBaseDirectionOrder{Direction::Down, Direction::Left, Direction::Right, Direction::Up};
  static constexpr Directions kSwipeDownOrder{Direction::Up, Direction::Down, Direction::Left, Direction::Right};
  static constexpr Directions kSwipeUpOrder{Direction::Down, Direction::Up, Direction::Left, Direction::Right};
  static constexpr Directions kSwipeRightOrder{Direction::Left, Direction::Right, Direction::Up, Direction::Down};
  static constexpr Directions kSwipeLeftOrder{Direction::Right, Direction::Left, Direction::Up, Direction::Down};

  Grid* grid = nullptr;
  Spawner* spawner = nullptr;
  Round* round = nullptr;
  Events* events = nullptr;
  // The search's cell test: a spawner answers its direction, a hole None (ending the walk).
  std::function<OptionalResult<Direction>(std::int32_t, std::int32_t)> searchMethod;

  DirectionalTrickling();

  // Left and Right swap, Up and Down swap; "Cannot reverse invalid direction " otherwise.
  static Direction Reverse(Direction direction);

  // The current level's mode (resolveSpawner without a level).
  ::TricklingMode GetTricklingMode() const;
  void SetTricklingMode(::TricklingMode mode);

  Direction OnComputeDirection(IntVector2 from, IntVector2 to);
  // The first direction of the list whose walk from (x, y), the cell itself first, meets
  // a spawner before a hole or the board's edge: that spawner's direction; else None.
  Direction SearchSpawnersToward(const EntityMatrix& fields, std::int32_t x, std::int32_t y,
                                 const Directions& directions);
  void OnLevelEditorTapEntity(const std::shared_ptr<Entity>& e);
  void OnLevelEditorExtendAdditionalConfigView(const std::shared_ptr<LevelEditorAdditionalConfigView>& configView,
                                               engine::LayoutGroup* layout);

  // The mode names in the dropdown's order (alphabetical).
  static std::vector<std::string> ModeNames();

 private:
  const EntityMatrix* searchFields = nullptr;

  GAME_INJECT(Feature, grid, spawner, round, events)
};

GAME_TYPE_NAME(DirectionalTrickling, "DirectionalTrickling")
