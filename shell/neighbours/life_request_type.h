#pragma once
// The kind of a life request send (the social layer sends them; analytics names them).
#include "engine/runtime/enum_table.h"

enum class LifeRequestType : int { None = 0, SendLife = 1, AskForLife = 2, SendResponseLife = 3 };
GAME_ENUM(LifeRequestType, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(SendLife), GAME_ENUM_VALUE(AskForLife),
          GAME_ENUM_VALUE(SendResponseLife))
