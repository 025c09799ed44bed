/*
 * Raises EntitiesSettled once per quiet spell: a busy update rearms the flag, and the first idle
 * one after it fires the event.
 */
#include "round/lifecycle/settled_entities_watcher_feature.h"

#include "puzzle_engine/kernel/board_types.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<SettledEntitiesWatcherFeature>(), true);
}  // namespace

void SettledEntitiesWatcherFeature::OnPostGameUpdate() {
  // A missing round counts as busy, whereas a missing system counts as idle.
  const bool busy = !_round || !_round->playing || (_actionSystem && _actionSystem->HasScheduledAction()) ||
                    (_moveSystem && _moveSystem->HasMovingEntities()) ||
                    (_removeEntitySystem && _removeEntitySystem->didOrWillRemoveEntities);
  if (busy) {
    _entitiesSettled = false;
    return;
  }
  if (_entitiesSettled) return;
  _entitiesSettled = true;
  if (_events) _events->EntitiesSettled();
}
