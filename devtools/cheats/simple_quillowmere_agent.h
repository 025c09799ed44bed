#pragma once
// A robot player for developer boards: once the board has settled it taps a random screen
// point between the bottom-left and the top-right gem every 0.3 s of board time, while
// the round plays. It acts only where a dispatcher subscribes it (DeveloperEvents).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/support/delay_handler.h"

class SimpleQuillowmereAgent : public Feature {
 public:
  static constexpr float DelayTillNextAction = 0.3f;
  static constexpr const char* LowerLeftMissing = "didn't found the gem in the lower left corner!";
  static constexpr const char* UpperRightMissing = "didn't found the gem in the upper right corner!";

  SimpleQuillowmereAgent();
  void OnEntitiesSettled() { InitAgent(); }
  void OnPreGameUpdate();

  bool IsRunning() const { return _isRunning; }
  engine::Vector3 MovingAreaStart() const { return _movingAreaStart; }
  engine::Vector3 MovingAreaEnd() const { return _movingAreaEnd; }

 private:
  void InitAgent();
  void MakeAMove();
  // The screen point of the item in that cell: its view, or the board's cell when it has none.
  engine::Vector3 ScreenPointOf(int x, int y) const;

  engine::Ref<engine::GameObject> _mrDot;  // the click marker
  bool _isRunning = false;
  std::unique_ptr<DelayHandler> _delay;
  engine::Vector3 _movingAreaStart, _movingAreaEnd;

  Grid* _grid = nullptr;
  Round* _round = nullptr;
  GAME_INJECT(Feature, _grid, _round)
};

GAME_TYPE_NAME(SimpleQuillowmereAgent, "SimpleQuillowmereAgent")
