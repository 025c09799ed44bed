#pragma once
// Every random choice of the board is one integer draw over [0, n) from the engine's one
// shared generator, so that a replay that restores its state makes the same choices.
#include <cstdint>

#include "engine/platform/random.h"

inline std::int32_t BoardDraw(std::int32_t n) { return engine::Random::Shared().Range(0, n); }
