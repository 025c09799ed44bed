#pragma once
// The main menu's scene ("MainMenu"): a backdrop only; the HUD, the navigation bar and the
// home screen are scenes of their own on top.
#include "engine/core/coroutine.h"
#include "foundation/commands/command_factory.h"
#include "shell/scenes/scene_root.h"

class MainMenuRoot final : public SceneRoot {
  GAME_SCENE_ROOT(MainMenuRoot)
 public:
  // With loadHome: loads the home screen, configures it and waits until its show (popup
  // queue and, when asked, the tournaments screen) has finished.
  engine::RoutinePtr Configure(bool loadHome, bool openTournaments);

 private:
  static engine::Coroutine ConfigureBody(engine::Ref<MainMenuRoot> self, bool loadHome, bool openTournaments);

  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(SceneRoot, _commandFactory)
};

GAME_TYPE_NAME(MainMenuRoot, "MainMenuRoot")
