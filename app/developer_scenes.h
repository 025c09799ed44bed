#pragma once
// The developer tools' scenes, in developer builds only: the cheat screens and the
// in-round debug overlay; a normal build registers nothing.
#include <string>

#include "app/command_line.h"

void RegisterDeveloperScenes();
// A cheat screen named on the command line (--scene CheatMenu) opens over the main menu
// demo, whose services it is injected from: answers the scene to load first (a normal
// build answers the name unchanged).
std::string DeveloperFirstScene(const std::string& first);
// gem_rush --editor: registers the level editor's scene for the options (its window's
// clipboard when windowed) and answers its name; a normal build has no editor and answers
// an empty name.
std::string DeveloperEditorScene(const GameOptions& options, bool windowed);
// --library-level (developer builds): registers the level's board scene and answers true,
// or prints why the choice cannot be played and answers false. A normal build answers false.
bool RegisterLibraryLevel(const GameOptions& options);
// The summary line of a --library-level run: result, moves made, objectives.
std::string LibraryLevelSummaryLine(const GameOptions& options);
