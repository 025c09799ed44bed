#pragma once
// Calls every registered updatable once per frame, the most recently added first.
// Additions and removals asked for during a frame take effect at the start of the next
// one, so registering while the frame's walk runs is safe; an immediate removal takes
// effect at once (the injector uses it when it releases an instance).
//
// The manager holds its updatables: one stays alive until it is removed (the injector
// removes an instance when it releases it). A world object (a component) that the world
// destroyed meanwhile is skipped and dropped.
#include <memory>
#include <vector>

#include "puzzle_engine/kernel/iupdatable.h"

class UpdateManager {
 public:
  static void AddUpdatable(const std::shared_ptr<IUpdatable>& updatable);
  static void RemoveUpdatable(const IUpdatable* updatable);
  // Out of the live list now, and out of both pending queues, so that an instance released
  // in the frame it was made is never called after its release.
  static void RemoveUpdatableImmediately(const IUpdatable* updatable);
  // true: empty the live list now; false: queue every live updatable for removal.
  static void ClearUpdatables(bool immediately);
  // One frame (called by the clock).
  static void Update();

  // Snapshots of the three lists, for inspection.
  static std::vector<IUpdatable*> updatables();
  static std::vector<IUpdatable*> updatablesToAdd();
  static std::vector<IUpdatable*> updatablesToRemove();
};
