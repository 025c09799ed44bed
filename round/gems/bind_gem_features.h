#pragma once
// Serves the dispatcher's tap handling, default group taker and misclick handling with
// the round's own features; bind before the dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/gems/gem_group_handler_feature.h"
#include "round/gems/invalid_gem_group_handler_feature.h"
#include "round/gems/tapper_gem_group_handler_feature.h"

inline void BindGemFeatures() {
  Injector::Bind<TapperGemGroupHandler, TapperGemGroupHandlerFeature>();
  Injector::Bind<GemGroupHandler, GemGroupHandlerFeature>();
  Injector::Bind<InvalidGemGroupHandler, InvalidGemGroupHandlerFeature>();
}
