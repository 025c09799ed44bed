/*
 * Assembles four small games for the gravity tests, each from a feature-list macro that is turned
 * into a LibraryEvents class. They share the probe, empty field, gem, spawner and test pieces, and
 * differ mainly in the gravity feature: TricklingSystem in the area and portal games,
 * SimpleTricklingSystem and FluidTrickling in the other two. GravityProbe lets a test watch
 * spawn-queue requests and inject one direction change, while AllRows turns a grid into text so
 * that whole boards can be compared.
 */
#pragma once
// The test games of the gravity features, and a few board helpers.
#include <string>
#include <vector>

#include "puzzle_engine/events/console_logger.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/gravity/detect_trickling_area.h"
#include "puzzle_engine/features/gravity/directional_trickling.h"
#include "puzzle_engine/features/gravity/fluid_spawner_receiver.h"
#include "puzzle_engine/features/gravity/fluid_trickling.h"
#include "puzzle_engine/features/gravity/portal.h"
#include "puzzle_engine/features/gravity/simple_trickling_system.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/testing/feature_board.h"

// Counts the spawn-queue requests and, when armed, raises ConfirmDirection from inside
// the frame loop.
class GravityProbe : public Feature {
 public:
  Events* events = nullptr;
  // Adds up the requests for all entities and is not reset here, so a test compares against an
  // earlier reading or starts from a fresh probe.
  int queueRequests = 0;
  // One-shot switch: fill in confirmCell and confirmDirection before setting it, because the next
  // OnProcessInput uses both.
  bool armed = false;
  IntVector2 confirmCell;
  Direction confirmDirection = Direction::None;

  void OnTryFillSpawnQueue(const std::shared_ptr<Entity>&) { ++queueRequests; }
  void OnProcessInput() {
    if (!armed) return;
    // Cleared before the event goes out, so one arming raises one ConfirmDirection even if a
    // handler leads back into OnProcessInput.
    armed = false;
    events->ConfirmDirection(confirmCell, confirmDirection);
  }
  GAME_INJECT(Feature, events)
};
GAME_TYPE_NAME(GravityProbe, "GravityProbe")

#define AREA_GRAVITY_GAME(X)                                                                                 \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(BackgroundField, backgroundField) X(Gem, gem)           \
  X(Spawner, spawner) X(TestPieces, pieces) X(GravityProbe, gravityProbe) X(DirectionalTrickling, directions) \
  X(DetectTricklingArea, areaDetection) X(TricklingSystem, trickling) X(ConsoleLogger, consoleLogger)
GAME_FEATURE_LIST(AreaGravityGameFeatures, AREA_GRAVITY_GAME)
class AreaGravityGame : public LibraryEvents<AreaGravityGameFeatures> {};
GAME_TYPE_NAME(AreaGravityGame, "AreaGravityGame")

#define SIMPLE_GRAVITY_GAME(X)                                                                         \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) \
  X(GravityProbe, gravityProbe) X(SimpleTricklingSystem, trickling)
GAME_FEATURE_LIST(SimpleGravityGameFeatures, SIMPLE_GRAVITY_GAME)
class SimpleGravityGame : public LibraryEvents<SimpleGravityGameFeatures> {};
GAME_TYPE_NAME(SimpleGravityGame, "SimpleGravityGame")

// Fluid paths: receivers beside the spawners, the fluid trickling as the one gravity.
#define FLUID_GRAVITY_GAME(X)                                                                              \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner)                         \
  X(FluidSpawnerReceiver, receiver) X(TestPieces, pieces) X(Portal, portal) X(FluidTrickling, trickling)
GAME_FEATURE_LIST(FluidGravityGameFeatures, FLUID_GRAVITY_GAME)
class FluidGravityGame : public LibraryEvents<FluidGravityGameFeatures> {};
GAME_TYPE_NAME(FluidGravityGame, "FluidGravityGame")

// Portals on area gravity.
#define PORTAL_GRAVITY_GAME(X)                                                                                \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces)      \
  X(Portal, portal) X(TricklingSystem, trickling)
GAME_FEATURE_LIST(PortalGravityGameFeatures, PORTAL_GRAVITY_GAME)
class PortalGravityGame : public LibraryEvents<PortalGravityGameFeatures> {};
GAME_TYPE_NAME(PortalGravityGame, "PortalGravityGame")

// Every row of the grid, top first (the hidden row too): "." empty, else the item's type
// initial ("G" a gem, "S" a stone).
inline std::vector<std::string> AllRows(const Grid& grid) {
  std::vector<std::string> rows;
  // Counting y down puts the top row at index 0, so cell (x, y) is found at rows[size.y - 1 -
  // y][x]; in a grid 4 high, y = 3 is rows[0] and y = 0 is rows[3].
  for (int y = grid.size.y - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < grid.size.x; ++x) {
      const auto& e = grid.GetItem(x, y);
      // An item with an empty type shows as "?", which keeps a null character out of the row.
      // Types that share an initial look the same.
      row += !e ? '.' : (e->type.empty() ? '?' : e->type[0]);
    }
    rows.push_back(row);
  }
  return rows;
}
