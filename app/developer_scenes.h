#pragma once
// The developer tools' scenes, in developer builds only: the cheat screens and the
// in-round debug overlay. A cheat screen named on the command line (--scene CheatMenu)
// opens over the main menu demo, whose services it is injected from. Answers the scene to
// load first; a normal build registers nothing and answers the name unchanged.
#include <string>

std::string RegisterDeveloperScenes(const std::string& first);
