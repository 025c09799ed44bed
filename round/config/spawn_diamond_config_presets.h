#pragma once
// Which diamond meter preset a round plays with.
#include "puzzle_engine/level/spawn_diamond_config.h"

enum class SpawnDiamondConfigType : int { Default = 0, Gold = 1, Grinding = 2, Sort = 3, Lucky = 4, DevCustom = 5 };
