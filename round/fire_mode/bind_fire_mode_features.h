#pragma once
// Serves the dispatcher's fire mode with the round's own; bind before the dispatcher is
// first requested.
#include "puzzle_engine/kernel/injector.h"
#include "round/fire_mode/magic_firemode_feature.h"

inline void BindFireModeFeatures() { Injector::Bind<MagicFiremodeSystem, MagicFiremodeFeature>(); }
