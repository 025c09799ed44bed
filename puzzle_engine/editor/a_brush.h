#pragma once
// The brush model of the level editor. A brush is a named, pictured, ordered list of
// components; each component reads and writes one board layer of one cell (replace the
// entity there, remove it, or shift pieces to open a row or column). Painting a cell runs
// every component in order; UpdateGridAndView then grows or shrinks the grid around the
// stroke and rebuilds the board view when the size changed.
//
// Brushes and components take their board services (grid, pool, dispatcher, round, view
// factory, level initialiser) from the board injector the first time they paint, so that
// features may build them before the board is complete.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/level/layer.h"
#include "puzzle_engine/views/view_factory.h"

// The board services a brush or component works on.
struct BrushBoard {
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Events> events;
  std::shared_ptr<Round> round;
  std::shared_ptr<ViewFactory> viewFactory;
  std::shared_ptr<ICellEntityCreator> initLevel;  // none until the editor registers one

  // Fills whatever is still missing from the board injector.
  void Inject();
};

class ABrushComponent {
 public:
  // layer: the only board layer the component reads or writes.
  ABrushComponent(std::int32_t layer, bool spawnable);
  virtual ~ABrushComponent() = default;

  std::int32_t layer = 0;
  // The board layer whose sorting layer stays visible while the editor fades the others
  // (-1: the fallback sorting layer); the layer itself unless a component says otherwise.
  std::int32_t layerIdForFadeSortingLayers = 0;
  // Whether the spawning-set editor may offer this component's piece as a spawn entry.
  bool spawnable = false;
  BrushBoard board;

  // Paints the cell; true when the cell changed (or the component counts it as done).
  virtual bool Paint(IntVector2 cell) = 0;

  // Removes the cell's entities of this layer (views too), then creates the one the text
  // names when it is given and some feature recognises it; raises the replaced event for
  // each removed entity.
  void ReplaceEntity(IntVector2 cell, const std::optional<std::string>& definitionPlusConfiguration);
  // The live entities of this layer standing on the cell, in the pool's walking order.
  std::vector<std::shared_ptr<Entity>> GetEntities(IntVector2 cell);
  // Every such entity matches the text (true when there is none).
  bool IsSameEntity(IntVector2 cell, const std::string& text);
  // Same definition, and same configuration (or none on the entity against "0").
  static bool MatchesDefinition(const Entity& entity, const std::string& text);

  Layer GetLayer() const { return static_cast<Layer>(layer); }
};

class ABrush {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  ABrush(std::string name, SpritePtr sprite);
  virtual ~ABrush() = default;

  std::string name;
  SpritePtr sprite;
  // Shown as the preview instead of the sprite when set (it starts inactive).
  engine::Ref<engine::GameObject> previewObject;
  std::vector<std::shared_ptr<ABrushComponent>> brushComponents;
  BrushBoard board;

  // Every component paints in order, none skipped; true when at least one did.
  virtual bool Paint(IntVector2 cell);
  // After a successful paint: rebuilds the grid's arrays, grows the grid to any painted
  // cell outside it that now holds an entity, with the flag removes empty columns and
  // rows through painted cells, and rebuilds the board view when the size changed.
  virtual void UpdateGridAndView(const std::vector<IntVector2>& paintedCells, bool deleteEmptyRowsAndColumns);
  void AddBrushComponents(std::vector<std::shared_ptr<ABrushComponent>> components);

  // Moves an entity to a cell at once: its move target, its position and its view.
  static void UpdateEntityPosition(const std::shared_ptr<Entity>& entity, IntVector2 cell);

 protected:
  bool ExtendGridIfNecessary(IntVector2 cell);
  bool ShrinkGridIfNecessary(IntVector2 cell);
};
