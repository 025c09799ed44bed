#pragma once
// The developer scene "MainMenuDemo": the main menu on its own, for an offline player. It
// binds the services the menu uses (the real player model, offline neighbours elsewhere)
// and enters the menu through LoadMainMenuAsyncCommand.
inline constexpr const char* kMainMenuDemoScene = "MainMenuDemo";
void RegisterMainMenuDemoScene();
