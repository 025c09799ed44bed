/*
 * Defines a configuration fetch's outcomes and registers their names.
 */
#pragma once
#include "engine/runtime/enum_table.h"

enum class FetchResult : int { Failed = 0, Unchanged = 1, Success = 2 };
GAME_ENUM(FetchResult, GAME_ENUM_VALUE(Failed), GAME_ENUM_VALUE(Unchanged), GAME_ENUM_VALUE(Success))
