#pragma once
// Serves the dispatcher's diamond meter and effect count with the round's own; bind before
// the dispatcher is first requested. The six kinds are bound by their own modules.
#include "puzzle_engine/kernel/injector.h"
#include "round/specials/diamond_meter/spawn_diamonds_system_feature.h"

inline void BindDiamondMeterFeatures() {
  Injector::Bind<SpawnDiamondsSystem, SpawnDiamondsSystemFeature>();
  Injector::Bind<ActiveDiamondSystem, ActiveDiamondSystemFeature>();
}
