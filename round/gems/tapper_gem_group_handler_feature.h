#pragma once
// Turns the touches that begin in a frame into taps on the board: the piece under each
// touch (through the board camera), a diamond to its own handling, anything else to the
// chain of group takers as its group, and then the valid- or invalid-group event. Several
// touches of one frame are handled one after the other.
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_system.h"

class TapperGemGroupHandlerFeature : public TapperGemGroupHandler {
 public:
  bool Active = true;

  void OnLevelInitialized() override {}
  void OnProcessInput() override;
  // Ignored once the round has finished.
  void OnFreezeInput(bool freezeInput) override;

  // The board cell point (cells on whole numbers) under a screen point; false without a
  // board view and camera.
  bool BoardPointOf(engine::Vector2 screen, engine::Vector2& board) const;
  void Tap(const std::shared_ptr<Entity>& entity);

 private:
  Grid* grid = nullptr;
  Round* round = nullptr;
  BoardView* boardView = nullptr;
  Events* events = nullptr;
  GemSystem* gemSystem = nullptr;
  QuillowmereFlow* quillowmereFlow = nullptr;
  GAME_INJECT(TapperGemGroupHandler, grid, round, boardView, events, gemSystem, quillowmereFlow)
};

GAME_TYPE_NAME(TapperGemGroupHandlerFeature, "TapperGemGroupHandlerFeature")
