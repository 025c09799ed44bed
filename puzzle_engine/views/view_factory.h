#pragma once
// Makes the entity views and sets up the board view for a level. This is the model side
// the board needs (view keys, the entity-view event, the board-background event); the
// views themselves (the gem pool, blueprints, the board view's layout) come with the
// board presentation, which derives from this class. HeadlessViewFactory makes no views
// at all, so that a board runs without a screen.
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/model.h"

class ViewFactory : public Model {
 public:
  Events* events = nullptr;
  std::string defaultBoardBackgroundPath = "FX/BoardBackground";  // level loading may replace or clear it

  // A view for an entity that has none, keyed by its blueprint, else its type. An entity
  // with neither gets no view and the error "UpdateView called with null view on <type>".
  virtual void Create(const std::shared_ptr<Entity>& entity);
  // Raises the board-background event for the level's size and grid.
  virtual void CreateBoardView(IntVector2 size, const std::shared_ptr<Grid>& grid);
  virtual void UpdateBoardBackgroundAtPos(IntVector2 /*cell*/, const std::shared_ptr<Entity>& /*field*/) {}
  // Empties the board view between levels.
  virtual void Clear() {}

  // The key a view is made from: the blueprint, else the type.
  static const std::string& ViewKey(const Entity& entity) {
    return entity.blueprint.empty() ? entity.type : entity.blueprint;
  }

 protected:
  // Makes the view for a keyed entity; the board presentation provides it.
  virtual engine::Ref<EntityView> MakeView(const std::string& /*key*/, const std::shared_ptr<Entity>& /*entity*/) {
    return {};
  }

  GAME_INJECT(Model, events)
};

class HeadlessViewFactory : public ViewFactory {
 public:
  void Create(const std::shared_ptr<Entity>&) override {}
  void CreateBoardView(IntVector2, const std::shared_ptr<Grid>&) override {}
};

GAME_TYPE_NAME(ViewFactory, "ViewFactory")
GAME_TYPE_NAME(HeadlessViewFactory, "HeadlessViewFactory")
