/*
 * Checks how the library level switch validates a choice and words its summary, without
 * registering a scene or running a frame. CheckLibraryLevel runs over a table of choices, and
 * LibraryLevelSummary is asked while no board exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/library_level/library_level_scene.h"
#include "engine/core/test_world.h"

namespace {

TEST(LibraryLevelSwitch, a_choice_is_checked_against_the_games_and_the_level_list) {
  engine::TestWorld world;  // the level list is read from the resources
  struct Case {
    LibraryLevelChoice choice;
    const char* error;  // the start of the message; "" when it can be played
  };
  const Case cases[] = {
      {{"Swap Sprint", "swap", true}, ""},
      {{"Swap Marathon", "swap", false}, ""},
      {{"Link Garden", "link", false}, ""},
      {{"Draft Level", "swap", false}, ""},  // an inactive level is played too, by its name
      {{"Special Gems", "gems", true}, ""},
      {{"Link Garden", "link", true}, "--agent plays the swap games only"},
      {{"Swap Sprint", "tap", false}, "--library-game is one of swap, link, gems, not 'tap'"},
      {{"No Such Level", "swap", false}, "there is no level named 'No Such Level' in the level list; its levels are:"},
  };
  for (const Case& c : cases) {
    const std::string error = CheckLibraryLevel(c.choice);
    // Only the start of the message is compared, so the rest of its wording is free to change.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.choice.level << " / " << c.choice.game;
    // An empty expected prefix matches every message, so this check is what proves that a playable
    // choice gives no error.
    EXPECT_EQ(error.empty(), std::string(c.error).empty()) << error;
  }
  const std::string unknown = CheckLibraryLevel({"No Such Level", "swap", false});
  // The leading newline and two spaces require each name to start its own indented line.
  for (const char* name : {"\n  First Steps", "\n  Swap Sprint", "\n  Link Garden"})
    EXPECT_NE(unknown.find(name), std::string::npos) << name;
}

TEST(LibraryLevelSwitch, the_summary_names_the_level_and_game_and_says_when_there_is_no_board) {
  EXPECT_EQ(LibraryLevelSummary({"Swap Sprint", "swap", true}), "library level Swap Sprint (swap game, agent): no board");
  EXPECT_EQ(LibraryLevelSummary({"Link Garden", "link", false}), "library level Link Garden (link game): no board");
}

}  // namespace
