#pragma once
#include "engine/runtime/enum_table.h"

// What a game server call does when its wait times out.
enum class TimeoutBehaviourType : int { Wait = 0, DiscardFromQueue = 1, KeepInQueue = 2 };

GAME_ENUM(TimeoutBehaviourType, GAME_ENUM_VALUE(Wait), GAME_ENUM_VALUE(DiscardFromQueue),
          GAME_ENUM_VALUE(KeepInQueue))
