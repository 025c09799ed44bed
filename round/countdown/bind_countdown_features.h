#pragma once
// Serves the dispatcher's countdown and flow with the round's own features; bind before
// the dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/countdown/round_flow.h"
#include "round/countdown/time_based_objective_feature.h"

inline void BindCountdownFeatures() {
  Injector::Bind<TimeBasedObjectiveSystem, TimeBasedObjectiveFeature>();
  Injector::Bind<QuillowmereFlow, RoundFlow>();
}
