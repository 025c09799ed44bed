/*
 * Keeps the handles of routines started on the shared runner, so that one call can stop those
 * still running.
 */
#include "round/specials/boosts/board_routines.h"

#include <algorithm>

#include "puzzle_engine/util/coroutine_extensions.h"

std::shared_ptr<engine::RoutineHandle> BoardRoutines::Start(engine::Coroutine&& routine) {
  // Finished handles are dropped here, so the list doesn't grow with every start.
  std::erase_if(_handles, [](const auto& handle) { return !handle || handle->IsDone(); });
  auto handle = CoroutineExtensions::StartCoroutine(std::move(routine));
  // A routine that has already ended when the start returns needs no tracking.
  if (handle && handle->IsRunning()) _handles.push_back(handle);
  return handle;
}

void BoardRoutines::StopAll() {
  auto runner = CoroutineExtensions::runner();
  for (const auto& handle : _handles)
    if (runner && handle && handle->IsRunning()) runner->StopCoroutine(handle);
  _handles.clear();
}

int BoardRoutines::Running() const {
  return static_cast<int>(std::count_if(_handles.begin(), _handles.end(),
                                        [](const auto& handle) { return handle && handle->IsRunning(); }));
}
