// Where the round goes when it ends: the hand-over to the end-of-round command of its
// mode, and the way out to the main menu from the pause menu.
#include "engine/runtime/log.h"
#include "round/lifecycle/ingame_flow.h"

void IngameFlow::LoadMainMenuWithScoreScreen() {
  engine::Log::Info("Round over: handing the statistics to the end of round");
}

engine::RoutinePtr IngameFlow::ExitToMainMenu() { return nullptr; }
