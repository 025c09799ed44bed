#pragma once
// The developer switch --library-level: one level of the bundled level list played by a
// library game on the presented board, with the demo flow's label, objectives, moves,
// tutorial text and win and lose panels. The swap game may be played by SimpleAgent.
//
//   LibraryLevelChoice choice{"Swap Sprint", "swap", /*agent=*/true};
//   if (auto error = CheckLibraryLevel(choice); !error.empty()) ...;  // unknown level or game
//   RegisterLibraryLevelScene(choice, landscape);                     // the scene "Board"
//   ... run frames ...
//   LibraryLevelSummary(choice);  // "library level Swap Sprint (swap game, agent): Won, ..."
#include <string>
#include <vector>

struct LibraryLevelChoice {
  std::string level;          // a level id of the bundled list
  std::string game = "swap";  // one of LibraryGames()
  bool agent = false;         // SimpleAgent plays (swap game only)
};

// The games the switch knows.
const std::vector<std::string>& LibraryGames();
// Empty when the choice can be played, else the message for the player (an unknown level
// lists the bundled levels' names).
std::string CheckLibraryLevel(const LibraryLevelChoice& choice);
// Registers the presented board scene (kPresentedBoardScene) playing the chosen level in
// portrait or landscape; the caller registers the "Engine" blueprint. Check the choice first.
void RegisterLibraryLevelScene(const LibraryLevelChoice& choice, bool landscape);
// One line on the level as it stands: its result, the moves made and each objective's
// shown amount against its target.
std::string LibraryLevelSummary(const LibraryLevelChoice& choice);
