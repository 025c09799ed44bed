#pragma once
// The developer tools' scenes, in developer builds only: the cheat screens and the
// in-round debug overlay; a normal build registers nothing.
#include <string>

void RegisterDeveloperScenes();
// A cheat screen named on the command line (--scene CheatMenu) opens over the main menu
// demo, whose services it is injected from: answers the scene to load first (a normal
// build answers the name unchanged).
std::string DeveloperFirstScene(const std::string& first);
