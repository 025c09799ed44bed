#pragma once
// Turns a level into a board: reads the cell strings layer by layer and lets the wired
// features claim each cell, adds a hidden row of spawners above every open column when
// the level places none, tells every item which spawner refills it, has the colours
// assigned, waits for the assets and creates the views.
//
// Cell format: each layer holds exactly `height` row texts, top row first; cells are
// separated by "|" and trimmed. Without "_" the first code point is the definition and
// the rest the configuration; with "_" the text before the first "_" is the definition
// and everything after it the configuration.
//
// A level must be 1 to 16 cells wide and high; any other size is an ArgumentException
// naming the size (never an unbounded allocation). Unknown cells and layers whose row
// count is not the height are skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/reshuffle/reshuffle_system.h"
#include "puzzle_engine/smart_assignment/smart_assignment.h"
#include "puzzle_engine/views/view_factory.h"

class InitLevel : public Controller, public ICellEntityCreator {
 public:
  static constexpr std::int32_t MaxLevelSide = 16;

  Pool* pool = nullptr;
  Grid* grid = nullptr;
  Round* round = nullptr;
  TrackingData* trackingData = nullptr;
  Events* events = nullptr;
  SmartAssignment* smartAssignment = nullptr;
  ViewFactory* viewFactory = nullptr;
  IObjectiveListView* objectiveListView = nullptr;  // none without such a screen part
  IMovesView* movesView = nullptr;
  LevelEditor* levelEditor = nullptr;
  Configuration* config = nullptr;  // "Settings/Core": its background when the level names none
  ReshuffleSystem* reshuffleSystem = nullptr;

  // Loads the level in two steps with the asset wait between them; with dataOnly it
  // ends before colour assignment, assets and views.
  engine::RoutinePtr Initialize(std::shared_ptr<Level> level, std::int32_t moveCount = -1, bool dataOnly = false);
  void CreateEntities(const std::shared_ptr<Level>& level) override;
  // The configured entity, published; none when no feature claimed the cell.
  std::shared_ptr<Entity> CreateEntity(Layer layer, std::int32_t x, std::int32_t y, const std::string& cellText) override;
  void CreateSpawnersIfNeccessary(IntVector2 size);
  void AssignSpawningSetsToInitialItems(IntVector2 size);
  // Columns at growing distance, right before left, each side stopping at its first
  // blocking cell.
  std::vector<std::int32_t> AlternateLeftAndRight(std::int32_t x, std::int32_t y, std::int32_t xMax) const;
  bool IsBlocking(std::int32_t x, std::int32_t y) const;
  void InitUI();

  static std::string GetDefinition(const std::string& cellText);
  static std::string GetConfiguration(const std::string& cellText);
  static std::optional<std::vector<std::string>> SplitConfiguration(const std::shared_ptr<Entity>& entity);
  // The background the factory takes: the level's, else the settings', "false" in any
  // case for none; nullopt when both are empty (the factory keeps its own).
  static std::optional<std::string> ChooseBoardBackground(const std::string& levelPath, const std::string& settingsPath);

 private:
  engine::Coroutine InitializeSteps(std::shared_ptr<Level> level, std::int32_t moveCount, bool dataOnly);

  GAME_INJECT(Controller, pool, grid, round, trackingData, events, smartAssignment, viewFactory, objectiveListView,
              movesView, levelEditor, config, reshuffleSystem)
};

GAME_TYPE_NAME(InitLevel, "InitLevel")
