#pragma once
// The first screens' operations on the round's loaders, and the stand-ins of parts not
// built yet (the social login): each behaves as its service does without a network.
#include <memory>
#include <string>

#include "economy/neighbours/main_menu_hooks.h"
#include "engine/runtime/log.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/settings/game_features.h"
#include "shell/welcome/first_screen_operations.h"

// The first round with the welcome tutorial.
class WelcomeTutorialRound : public ILoadWelcomeTutorialOperation, public Injection::Injectable {
 public:
  engine::RoutinePtr Run() override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};

// A level-1 player goes to the first tutorial round, every other one to the main menu.
class MainScreenLoader : public ILoadMainScreenOperation, public Injection::Injectable {
 public:
  engine::RoutinePtr Run(bool openTournaments) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(Injection::Injectable, _commandFactory, _mainPlayer, _gameFeatures)
};

// The economy's screen steps after a round and a login, on the main screen loader.
class MainMenuHooksOnLoader : public MainMenuHooks, public Injection::Injectable {
 public:
  engine::RoutinePtr LoadMainScreen(bool openTournaments) override {
    return _mainScreen ? _mainScreen->Run(openTournaments) : nullptr;
  }

 private:
  std::shared_ptr<ILoadMainScreenOperation> _mainScreen;
  GAME_INJECT(Injection::Injectable, _mainScreen)
};

// The welcome screen's login: the economy's whole login process (the social network's
// login, the server's account merge, the game set-up). Without a social network the login
// is never reported as logged in: it fails cleanly, without a popup, and the welcome
// screen is usable again.
class SocialLoginProcess : public IFacebookLoginProcessOperation, public Injection::Injectable {
 public:
  engine::RoutinePtr Run(TimeoutBehaviourType timeoutBehaviour, std::shared_ptr<bool> successful) override;

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(Injection::Injectable, _commandFactory)
};
