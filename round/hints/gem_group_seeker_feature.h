#pragma once
// From the first settled board of the round on, brings the list of valid groups up to
// date every frame, announces each group that changed or vanished, and broadcasts the
// list (the dead-board fix and the idle hint read it).
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "round/gems/gem_system.h"

class GemGroupSeekerFeature : public GemGroupSeeker {
 public:
  void OnEntitiesSettled() override { _startWatching = true; }
  void OnPostGameUpdate() override;
  bool Watching() const { return _startWatching; }

 private:
  bool _startWatching = false;  // never cleared
  std::vector<std::shared_ptr<GemGroup>> _list;  // reused for the broadcast

  GemSystem* gemSystem = nullptr;
  Events* events = nullptr;
  GAME_INJECT(GemGroupSeeker, gemSystem, events)
};

GAME_TYPE_NAME(GemGroupSeekerFeature, "GemGroupSeekerFeature")
