/*
 * Numbers the log severities in rising order, which lets the logger filter by integer comparison;
 * with Silent as minimum even Error is dropped.
 */
#pragma once
#include "engine/runtime/enum_table.h"

namespace Utilities {

enum class SeverityId : int { NotSet = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Silent = 5 };

}  // namespace Utilities

GAME_ENUM(Utilities::SeverityId, GAME_ENUM_VALUE(NotSet), GAME_ENUM_VALUE(Debug), GAME_ENUM_VALUE(Info),
          GAME_ENUM_VALUE(Warning), GAME_ENUM_VALUE(Error), GAME_ENUM_VALUE(Silent))
