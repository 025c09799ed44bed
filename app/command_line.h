#pragma once
// The game's command line: --headless, --frames N, --uncapped, --screenshot PATH, --landscape,
// --renderer NAME, --scene NAME, --check-screens, --data-root DIR; developer builds also
// --library-level NAME [--library-game swap|link|gems] [--agent].
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
  bool headless = false;
  long long frames = -1;  // -1: until quit
  bool uncapped = false;  // run frames back to back instead of at the frame rate
  bool help = false;
  std::string screenshot;  // where to write the last frame as PNG; empty: nowhere
  bool landscape = false;  // a 16:9 window instead of 9:16
  std::string renderer = "auto";  // auto, opengl, opengles2 or software
  std::string scene;  // the first scene; empty: the launcher
  std::string appLink;  // the app link the game was opened with (a gift link); empty: none
  bool board = false;  // developer switch: start in a loaded board with its views, driven by the board clock
  bool checkScreens = false;  // build every registered screen, report problems and exit
  // Developer builds only: play a level of the level list with a library game.
  std::string libraryLevel;          // --library-level NAME; empty: none
  std::string libraryGame = "swap";  // --library-game NAME
  bool agent = false;                // --agent: SimpleAgent plays the swap game
  // Developer builds only: the level editor (landscape unless --portrait) on that library game.
  bool editor = false;
  bool portrait = false;
};

// Reads the options (the data root is taken by the data folders first). Throws
// std::invalid_argument with a message for the user on a bad argument.
GameOptions ParseGameOptions(const std::vector<std::string>& args);

const char* GameUsage();
