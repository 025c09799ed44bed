#pragma once
// Announces each time the board comes to rest during play (nothing pending, moving or
// being removed): EntitiesSettled once per coming to rest.
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/systems/delayed_action_system.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/systems/remove_entity_system.h"

class SettledEntitiesWatcherFeature : public SettledEntitiesWatcher {
 public:
  void OnPostGameUpdate() override;
  bool AreAllEntitiesSettled() const { return _entitiesSettled; }

 private:
  bool _entitiesSettled = true;
  Round* _round = nullptr;
  DelayedActionSystem* _actionSystem = nullptr;
  MoveSystem* _moveSystem = nullptr;
  RemoveEntitySystem* _removeEntitySystem = nullptr;
  Events* _events = nullptr;
  GAME_INJECT(SettledEntitiesWatcher, _round, _actionSystem, _moveSystem, _removeEntitySystem, _events)
};

GAME_TYPE_NAME(SettledEntitiesWatcherFeature, "SettledEntitiesWatcherFeature")
