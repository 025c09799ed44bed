#pragma once
// The standard screen transitions. Member 3 is spelled as the rest of the game spells it.
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"

enum class SceneTransition : int { None = 0, Show = 1, Hide = 2, Supsend = 3, Resume = 4, HudMinimal = 5 };

GAME_ENUM(SceneTransition, GAME_ENUM_VALUE(None), GAME_ENUM_VALUE(Show), GAME_ENUM_VALUE(Hide),
          GAME_ENUM_VALUE(Supsend), GAME_ENUM_VALUE(Resume), GAME_ENUM_VALUE(HudMinimal))
GAME_TYPE_NAME(SceneTransition, "SceneTransition")
