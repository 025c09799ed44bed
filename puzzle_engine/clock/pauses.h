#pragma once
// Pause requests by token: the first request pauses every pausable board object, later
// ones only add their token, and only the release of the last token resumes. (The
// round pauses through the clock's user-input switch instead; the dispatcher does not
// route its pause event here.)
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/clock/ipausable.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/feature.h"
#include "puzzle_engine/kernel/idisposable.h"
#include "puzzle_engine/util/sequence.h"


class Pauses : public Feature, public IDisposable {
 public:
  Events* events = nullptr;
  // Every cached pausable, looked up again at each use.
  std::optional<Sequence<std::shared_ptr<IPausable>>> pausables;
  std::vector<const void*> tokens;

  virtual void OnLevelInitialized();
  virtual void OnPauseGameplay(const void* token, bool isPaused);
  void Dispose() override;

  GAME_INJECT(Feature, events)
};

GAME_TYPE_NAME(Pauses, "Pauses")
