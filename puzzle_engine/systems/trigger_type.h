#pragma once
// Why an entity was triggered (the dispatcher's Trigger event carries it).
#include "engine/runtime/enum_table.h"
#include "puzzle_engine/events/board_types.h"

enum class TriggerType : int { Swap = 0, Tap = 1, Destroyed = 2, Hitpoint = 3 };

GAME_ENUM(TriggerType, GAME_ENUM_VALUE(Swap), GAME_ENUM_VALUE(Tap), GAME_ENUM_VALUE(Destroyed),
          GAME_ENUM_VALUE(Hitpoint))
