#pragma once
// Serves the dispatcher's boost handler with the round's own; bind before the dispatcher is
// first requested. The kinds are bound by their own modules (BindSpecialsFeatures).
#include "puzzle_engine/kernel/injector.h"
#include "round/specials/boosts/boost_handler_feature.h"

inline void BindBoostFeatures() { Injector::Bind<BoostHandler, BoostHandlerFeature>(); }
