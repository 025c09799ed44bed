#pragma once
// The two screen steps the economy's commands take after a round and a login: loading the
// main screen and refreshing the menu HUD. Bound under this class; the shell's main screen
// loader and HUD derive the real one. On its own it loads nothing.
#include "engine/core/routine.h"
#include "engine/runtime/type_name.h"

class MainMenuHooks {
 public:
  virtual ~MainMenuHooks() = default;
  // The welcome tutorial at level 1, else the main menu (tournaments opened on request).
  virtual engine::RoutinePtr LoadMainScreen(bool /*openTournaments*/) { return nullptr; }
  // Refreshes the HUD view and the player view model.
  virtual void UpdateMainMenuHud(bool /*animated*/) {}
};

GAME_TYPE_NAME(MainMenuHooks, "MainMenuHooks")
