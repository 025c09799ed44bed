#pragma once
// Serves the dispatcher's trickling with the round's gravity and refill; bind before the
// dispatcher is first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/refill/top_trickling_feature.h"

inline void BindRefillFeatures() { Injector::Bind<TopTricklingSystem, TopTricklingFeature>(); }
