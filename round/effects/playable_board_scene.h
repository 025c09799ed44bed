#pragma once
// The developer board as a round plays it: the presented board (scene "Board", the game's
// --board switch) with every board-play feature bound, a weighted five-colour spawning set,
// the default scoring and the countdown's play state switched on, so that a click on a
// group removes it and new gems fall in. Its board effects come from their templates.
#include <cstdint>
#include <memory>

class Level;

// Registers the scene (7 x 8, or 10 x 9 in landscape) in the current world; the caller
// registers the "Engine" blueprint (Engine::RegisterBlueprint).
void RegisterPlayableBoardScene(bool landscape = false);
// A level of that size whose cells are gems of patterned colours, refilled from spawning
// set 0 (all five colours, equal weights).
std::shared_ptr<Level> PlayableBoardLevel(std::int32_t width, std::int32_t height);
