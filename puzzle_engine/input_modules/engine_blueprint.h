#pragma once
// The "Engine" resource template of a board scene: the board clock with the interface's
// input module beside it, so the clock finds the module when it wakes and drives it each
// frame. Replaces the clock-only template of Engine::RegisterBlueprint.
#include <optional>

#include "puzzle_engine/clock/engine_prefs.h"

namespace InputModules {
void RegisterEngineBlueprint(std::optional<EnginePrefs> prefs = std::nullopt);
}
