// The bundled levels with holes, background fields and sideways or rising areas, loaded
// from the level list and played on the harness: the board fills every open cell and
// nothing else, gems cleared anywhere are refilled from the right side, and hits on the
// floor count for its goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/fields/entity_empty_field_extensions.h"
#include "puzzle_engine/features/gravity/tests/gravity_games.h"
#include "puzzle_engine/systems/hit_entity.h"

namespace {

class BundledGravityLevels : public FeatureBoard {
 protected:
  // Every cell without a blocking field holds an item at rest; blocked cells hold none.
  void ExpectFullAndStill() {
    for (int x = 0; x < grid->size.x; ++x)
      for (int y = 0; y < grid->size.y; ++y) {
        const auto& field = grid->GetField(x, y);
        const bool open = !field || !field->blocking;
        EXPECT_EQ(static_cast<bool>(Item(x, y)), open) << IntVector2(x, y).ToString();
        if (Item(x, y)) {
          EXPECT_FALSE(Item(x, y)->move.active);
        }
      }
  }
  // Hits the items of the cells (and what lies under them), then lets the board settle.
  void Clear(const std::vector<IntVector2>& cells) {
    auto hit = Injector::Get<HitEntity>();
    for (const auto& c : cells)
      if (Item(c.x, c.y)) hit->HitPosition(Item(c.x, c.y));
    Frames(2);  // the hit pieces leave the board at the end of the first frame
    ASSERT_TRUE(RunUntilSettled());
  }
  const std::vector<std::shared_ptr<TricklingArea>>& Areas() {
    return Injector::Get<TricklingSystem>()->tricklingAreas->areas;
  }
};

TEST_F(BundledGravityLevels, holes_and_floors_refill_around_the_holes_and_count_floor_hits) {
  StartBundled<AreaGravityGame>("Holes and Floors");
  ASSERT_TRUE(RunUntilSettled());
  ExpectFullAndStill();
  EXPECT_TRUE(EntityEmptyFieldExtensions::IsEmpty(grid->GetField(1, 4)));
  const auto& goal = round->objectiveProgress.at(0);
  EXPECT_EQ(goal->type, "BackgroundField");
  Clear({{0, 2}, {1, 2}, {2, 2}, {1, 1}});
  ExpectFullAndStill();
  EXPECT_EQ(goal->currentAmount, 4) << "one for each floor tile under a cleared gem";
  EXPECT_FALSE(grid->GetField(0, 2)) << "a one-point floor broke";
  ASSERT_TRUE(grid->GetField(1, 2));
  EXPECT_EQ(grid->GetField(1, 2)->hitpoints, 1);
  Clear({{1, 3}});  // under the hole at (1, 4): refilled by a diagonal slide
  ExpectFullAndStill();
}

TEST_F(BundledGravityLevels, the_sideways_stream_flows_left_from_its_spawners) {
  StartBundled<AreaGravityGame>("Sideways Stream");
  ASSERT_EQ(Areas().size(), 1u);
  EXPECT_EQ(Areas()[0]->direction, Direction::Left);
  ASSERT_TRUE(RunUntilSettled());
  ExpectFullAndStill();
  const auto rightOfCleared = Item(3, 4);
  Clear({{0, 4}, {1, 4}});
  ExpectFullAndStill();
  EXPECT_EQ(Item(1, 4), rightOfCleared) << "the row moved two cells left";
}

TEST_F(BundledGravityLevels, two_basins_fall_and_rise_each_in_its_own_direction) {
  StartBundled<AreaGravityGame>("Two Basins");
  ASSERT_EQ(Areas().size(), 2u);
  EXPECT_EQ(Areas()[0]->direction, Direction::Down);
  EXPECT_EQ(Areas()[1]->direction, Direction::Up);
  ASSERT_TRUE(RunUntilSettled());
  ExpectFullAndStill();
  const auto belowLeft = Item(1, 2), belowRight = Item(5, 2);
  Clear({{1, 3}, {5, 3}});
  ExpectFullAndStill();
  EXPECT_EQ(Item(1, 2), belowLeft) << "the left basin falls: what was below stays";
  EXPECT_EQ(Item(5, 3), belowRight) << "the right basin rises: what was below moved up";
}

}  // namespace
