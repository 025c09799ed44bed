#pragma once
// Stand-ins for the loaders of parts not built yet: each logs what it would
// open and ends at once, so the start-up and the menus never wait on a missing screen.
#include <memory>
#include <string>

#include "engine/runtime/log.h"
#include "shell/welcome/first_screen_operations.h"

class MainScreenStandIn : public ILoadMainScreenOperation {
 public:
  engine::RoutinePtr Run(bool) override {
    engine::Log::Info("[UI] MainMenu is not part of this build");
    return nullptr;
  }
};

class WelcomeTutorialStandIn : public ILoadWelcomeTutorialOperation {
 public:
  engine::RoutinePtr Run() override {
    engine::Log::Info("[UI] Ingame is not part of this build");
    return nullptr;
  }
};

// Never logged in: the login fails at once and the welcome screen is usable again.
class OfflineLoginProcess : public IFacebookLoginProcessOperation {
 public:
  engine::RoutinePtr Run(TimeoutBehaviourType, std::shared_ptr<bool> successful) override {
    if (successful) *successful = false;
    return nullptr;
  }
};

