#include "devtools/cheats/stress_features.h"

#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/support/board_accessor.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<EndlessFlyingGems>(), BoardTypes::RegisterInjected<EndlessRowDissolver>(), true);

// The shared wait between two steps, on the board clock (it stops while the round is paused).
std::shared_ptr<engine::WaitUntil> BoardWait(float seconds) {
  const float end = Engine::time + seconds;
  return std::make_shared<engine::WaitUntil>([end] { return Engine::time >= end; });
}

engine::Coroutine FlyForEver(Grid* grid) {
  for (;;) {
    const IntVector2 a = BoardAccessor::GetRandomEntityPosition(*grid);
    const IntVector2 b = BoardAccessor::GetRandomEntityPosition(*grid);
    auto first = grid->GetItem(a.x, a.y);
    auto second = grid->GetItem(b.x, b.y);
    // A cell without an item (a hole, a gem on its way) skips this round of swaps.
    if (first && second) {
      first->Move(b, EndlessFlyingGems::FlightDuration, false, 0.f);
      second->Move(a, EndlessFlyingGems::FlightDuration, false, 0.f);
    }
    auto wait = BoardWait(EndlessFlyingGems::WaitTillNextIteration);
    co_yield wait;
  }
}

// The board (grid, hit system) and the routine's runner go with the same scene.
engine::Coroutine DissolveRowZero(std::shared_ptr<EndlessRowDissolver::State> state, Grid* grid, HitEntity* hit) {
  state->running = true;
  while (!state->stop) {
    for (int x = 0; x < grid->size.x; ++x)
      if (auto item = grid->GetItem(x, 0)) hit->Hit(item, 1);
    auto wait = BoardWait(EndlessRowDissolver::WaitTillNextIteration);
    co_yield wait;
  }
  state->running = false;
}
}  // namespace

void EndlessFlyingGems::OnEntitiesSettled() {
  if (_hasStarted) return;
  _hasStarted = true;
  CoroutineExtensions::RunCoroutine(FlyForEver(_grid));
}

void EndlessRowDissolver::OnEntitiesSettled() {
  if (_hasStarted) return;
  _hasStarted = true;
  CoroutineExtensions::RunCoroutine(DissolveRowZero(_state, _grid, _hitEntity));
}
