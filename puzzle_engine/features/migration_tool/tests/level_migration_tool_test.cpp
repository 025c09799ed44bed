/*
 * Runs the migration tool on real files under a temporary root and checks its exit code, message
 * and output. The steps share their files: the first output becomes the second input, and the old
 * input is later overwritten with bad text.
 */
#include "puzzle_engine/features/migration_tool/level_migration_tool.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/editor/level_list_helper.h"

TEST(LevelMigrationTool, migrates_a_first_format_file_and_leaves_a_current_one_alone) {
  engine::TestWorld world;
  engine::TempDataRoot root;
  const std::string in = root.Path() + "/old.json", out = root.Path() + "/out/levels.json";
  engine::WriteAllText(in, R"({"levels":[{"id":"a","active":true,"width":2,"height":1,"items":[" o1 | o2 "],)"
                           R"("objectives":[{"type":"Gem","targetAmount":-1,"color":1}]}]})");
  auto result = RunLevelMigrationTool(in, out);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  EXPECT_EQ(result.message, "Migrated 1 levels to " + out);
  auto levels = LevelListHelper::Deserialize(engine::ReadAllText(out), false);
  ASSERT_EQ(levels.size(), 1u);
  // The old target of -1 comes back as an automatic amount, here 2 on a board of two gems.
  EXPECT_TRUE(levels[0]->objectives.at(0)->autoAmount);
  EXPECT_EQ(levels[0]->objectives.at(0)->targetAmount, 2);

  const std::string again = root.Path() + "/again.json";
  // The input is now in the current format, which counts as success without a new file.
  result = RunLevelMigrationTool(out, again);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(engine::FileExists(again));

  for (const std::string& bad : {root.Path() + "/missing.json", in + "x"}) {
    result = RunLevelMigrationTool(bad, again);
    EXPECT_EQ(result.exitCode, 1);
    // Finding the text at index 0 means the message starts with it; the reason after it is left
    // open.
    EXPECT_EQ(result.message.rfind("Could not migrate " + bad + ": ", 0), 0u) << result.message;
  }
  engine::WriteAllText(in, "{broken");
  EXPECT_EQ(RunLevelMigrationTool(in, again).exitCode, 1);
  // A level larger than the board is the level builder's argument error, reported.
  engine::WriteAllText(in, R"({"levels":[{"id":"wide","width":40,"height":2}]})");
  result = RunLevelMigrationTool(in, again);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.message.find("A level is 1 to 16 cells wide and high, not 40 by 2."), std::string::npos) << result.message;
  // One path served every run since the first, so this also shows that the earlier failures wrote
  // nothing.
  EXPECT_FALSE(engine::FileExists(again));
}
