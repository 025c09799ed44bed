// A recycled leaderboard cell is renamed on every rebind: the name is written into its own
// buffer, so scrolling rebinds allocate nothing for it once the buffer is large enough.
#include <gtest/gtest.h>

#include "engine/testing/allocation_counter.h"
#include "tournaments/overview/tests/screens_fixture.h"

namespace {

using tournament_screens_testing::TournamentScreensTest;

TEST_F(TournamentScreensTest, RebindingARecycledCellRenamesItWithoutAllocating) {
  StartScreens();
  ASSERT_TRUE(Refresh(*wt));
  Open(TournamentMode::Weekly);
  auto page = WaitFor<WeeklyTournamentRoot>();
  ASSERT_TRUE(page);
  auto* cell = dynamic_cast<WeeklyPlayerCellController*>(page->_playersTableView->GetCellAtRow(0));
  ASSERT_TRUE(cell);
  // Ids past the short-string buffer once "Player_" is in front, as real social ids are.
  std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>> entries;
  for (int i = 0; i < 3; ++i) {
    auto entry = std::make_shared<GameWeeklyTournamentPlayerModel>();
    entry->FacebookUserData = FacebookUserData("10157" + std::to_string(123456780 + i), "F", "F", "");
    entries.push_back(entry);
  }
  cell->NameAfter(entries[0]);  // the buffer grows once
  const long long before = engine::AllocationCount();
  for (int frame = 0; frame < 120; ++frame) cell->NameAfter(entries[frame % 3]);
  EXPECT_EQ(engine::AllocationCount() - before, 0);
  EXPECT_EQ(cell->gameObject().name(), "Player_10157123456782");
  // The assignment reuses the buffer where a new string would not.
  const long long rebuilt = engine::AllocationCount();
  for (int frame = 0; frame < 120; ++frame)
    cell->gameObject().SetName("Player_" + entries[frame % 3]->FacebookUserData->UserId);
  EXPECT_GT(engine::AllocationCount() - rebuilt, 0);
}

}  // namespace
