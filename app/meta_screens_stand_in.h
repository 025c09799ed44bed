#pragma once
// Stand-ins for the screens and loaders of parts not built yet: each logs what it would
// open and ends at once, so the start-up and the menus never wait on a missing screen.
#include <memory>
#include <string>

#include "engine/runtime/log.h"
#include "shell/neighbours/meta_screens.h"
#include "shell/welcome/first_screen_operations.h"

class MetaScreensStandIn : public IMetaScreens {
 public:
  engine::RoutinePtr ShowShopCoins() override { return Missing("ShopCoins"); }
  engine::RoutinePtr ShowShopGold() override { return Missing("ShopGold"); }
  engine::RoutinePtr ShowGetLives() override { return Missing("GetLives"); }
  engine::RoutinePtr ShowMissions() override { return Missing("Missions"); }
  engine::RoutinePtr ShowSpinningWheel(std::optional<WheelType>) override { return Missing("SpinningWheel"); }
  engine::RoutinePtr ShowTournaments(std::optional<TournamentMode>) override { return Missing("AllTournaments"); }
  engine::RoutinePtr ShowLevelUp(int) override { return Missing("LevelUp"); }
  engine::RoutinePtr EndOfRoundNotification() override { return nullptr; }
  engine::RoutinePtr TryShowAdOffer() override { return nullptr; }

 private:
  static engine::RoutinePtr Missing(const std::string& screen) {
    engine::Log::Info("[UI] " + screen + " is not part of this build");
    return nullptr;
  }
};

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

inline void RegisterMetaScreenStandIns() {}
