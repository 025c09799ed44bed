#pragma once
// Routines a board object starts on the board's routine runner, stopped when the object
// goes (the board injector is cleared at the round's end, restart or exit), so that none
// outlives what it works on.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/routine_handle.h"

class BoardRoutines {
 public:
  BoardRoutines() = default;
  BoardRoutines(const BoardRoutines&) = delete;
  BoardRoutines& operator=(const BoardRoutines&) = delete;
  ~BoardRoutines() { StopAll(); }

  std::shared_ptr<engine::RoutineHandle> Start(engine::Coroutine&& routine);
  void StopAll();
  // Routines still running.
  int Running() const;

 private:
  std::vector<std::shared_ptr<engine::RoutineHandle>> _handles;
};
