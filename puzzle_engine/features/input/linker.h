#pragma once
// The chain input rule: drag through same-coloured pieces (diagonals count) to build a
// chain; moving back onto the piece before the last shortens it; releasing a chain of
// three or more hits every piece of it. Counts no moves. Acts only while the round plays
// and is not paused. The indicator view shows the chain's links.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/features/input/indicator_view.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/sounds/sounds.h"
#include "puzzle_engine/systems/arriving_system.h"
#include "puzzle_engine/systems/hit_entity.h"

class Linker : public Feature, public IDisposable {
 public:
  static constexpr float activeRadius = 0.35f;  // board units around a cell's centre

  Round* round = nullptr;
  BoardView* boardView = nullptr;
  Grid* grid = nullptr;
  HitEntity* hitEntity = nullptr;
  Sounds* sounds = nullptr;
  ArrivingSystem* arrivingSystem = nullptr;

  std::vector<std::shared_ptr<Entity>> chain;
  engine::Ref<IndicatorView> indicatorView;
  bool isPaused = false;  // not read: the round's pause state is

  void OnLevelInitialized() { Init(); }
  // Makes the indicator view under the board view (or on its own without one).
  void Init();
  void OnProcessInput();
  void Dispose() override;

  GAME_INJECT(Feature, round, boardView, grid, hitEntity, sounds, arrivingSystem)

 private:
  bool InChain(const std::shared_ptr<Entity>& piece) const;
  void UpdateIndicators();
};

GAME_TYPE_NAME(Linker, "Linker")
