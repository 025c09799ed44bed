#pragma once
// The kind of message a popup shows; it picks the popup's picture.
#include "engine/runtime/enum_table.h"

enum class PopupType : int { ErrorCrying = 0, ErrorConnection = 1, ErrorNeedsMigration = 2, Notification = 3 };
GAME_ENUM(PopupType, GAME_ENUM_VALUE(ErrorCrying), GAME_ENUM_VALUE(ErrorConnection),
          GAME_ENUM_VALUE(ErrorNeedsMigration), GAME_ENUM_VALUE(Notification))
