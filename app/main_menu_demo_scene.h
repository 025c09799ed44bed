#pragma once
// The developer scene "MainMenuDemo": the main menu on its own, for an offline player. It
// binds the services the menu uses (the real player model, offline neighbours elsewhere)
// and enters the menu through LoadMainMenuAsyncCommand.
inline constexpr const char* kMainMenuDemoScene = "MainMenuDemo";
void RegisterMainMenuDemoScene();

#include <functional>

#include "engine/core/routine.h"

class CommandFactory;
namespace Injection {
class Injector;
}
// What the demo runs once the menu is up (a developer screen opened over the menu, whose
// services it is injected from); nothing by default.
using MainMenuDemoFollowUp = std::function<engine::RoutinePtr(Injection::Injector&, CommandFactory&)>;
void SetMainMenuDemoFollowUp(MainMenuDemoFollowUp followUp);
