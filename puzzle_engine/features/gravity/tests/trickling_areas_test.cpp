// The area detection over a table of layouts (one area, two walled areas with their own
// spawners, open areas merged), the merge rule itself, and a level played in the
// directions it resolved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/gravity/tests/gravity_games.h"

namespace {

class TricklingAreasDetection : public FeatureBoard {
 protected:
  // The level comes by value, so the settings written here never reach the caller's table row;
  // each start gets a TricklingConfig of its own.
  void StartWithAreas(FeatureLevel level, bool multipleAreas = true) {
    level.tricklingConfig = std::make_shared<TricklingConfig>();
    level.tricklingConfig->MultipleAreas = multipleAreas;
    Start<AreaGravityGame>(level);
  }
  const std::vector<std::shared_ptr<TricklingArea>>& Areas() {
    return Injector::Get<TricklingSystem>()->tricklingAreas->areas;
  }
  // The whole line has to match, so a count of 2 can't pass for a count of 1.
  bool Logged(engine::LogType type, const std::string& text) {
    for (const auto& line : log().Messages(type))
      if (line == text) return true;
    return false;
  }
};

// Columns 0-1 fall from the spawners on top; a wall of holes in column 2; columns 3-4
// rise from the spawners at their bottom (or, without them, find none).
FeatureLevel WalledLevel(bool rightSpawners) {
  // Rows are listed from the top, so this is row 0. With spawners, columns 3 and 4 emit upward
  // into row 1; the top row above them holds holes, which ends the rise at row 2.
  const std::string bottom = rightSpawners ? "||x|s0:u|s0:u" : "||x||";
  return FeatureLevel{{"||||", "g1|g2||g3|g4", "g2|g1||g4|g3", "g1|g2|||"},
                      {"s|s|x|x|x", "||x||", "||x||", bottom}};
}

// The walled areas share the hole column: one ends at x = 2, the other begins there, and they
// still count as two. Bounds include the spawner row: three rows of items give max.y = 3. An area
// without spawners falls back to Down with a warning. In the last layout the wall leaves row 0
// open, so both sides join into one area.
TEST_F(TricklingAreasDetection, layouts_give_their_areas_bounds_and_directions) {
  struct Expected {
    IntBound bound;
    Direction direction;
  };
  struct Case {
    const char* name;
    FeatureLevel level;
    std::vector<Expected> areas;
    const char* logLine;
    bool warned;
  };
  const std::vector<Case> cases{
      {"no holes", FeatureLevel{{"g1|g2|g3", "g2|g3|g1", "g3|g1|g2"}}, {{{{0, 0}, {2, 3}}, Direction::Down}},
       "Resolved 1 trickling areas.", false},
      {"two walled areas", WalledLevel(true),
       {{{{0, 0}, {2, 3}}, Direction::Down}, {{{2, 0}, {4, 3}}, Direction::Up}},
       "Resolved 2 trickling areas.", false},
      {"a walled area without spawners", WalledLevel(false),
       {{{{0, 0}, {2, 3}}, Direction::Down}, {{{2, 0}, {4, 3}}, Direction::Down}},
       "Resolved 2 trickling areas.", true},
      {"open areas over a partial wall",
       FeatureLevel{{"g1|g2||g3|g4", "g2|g1||g4|g3", "||||"}, {"||x||", "||x||", "||||"}},
       {{{{0, 0}, {4, 3}}, Direction::Down}}, "Resolved 1 trickling areas.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    // Lines left by the case before would otherwise satisfy or spoil the log checks below.
    log().Clear();
    StartWithAreas(c.level);
    // Stops the test before the loop indexes an area that was not found.
    ASSERT_EQ(Areas().size(), c.areas.size());
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
      EXPECT_EQ(Areas()[i]->bound.min, c.areas[i].bound.min) << "area " << i;
      EXPECT_EQ(Areas()[i]->bound.max, c.areas[i].bound.max) << "area " << i;
      EXPECT_EQ(Areas()[i]->direction, c.areas[i].direction) << "area " << i;
      EXPECT_EQ(Areas()[i]->reverseDirection, ReverseTricklingDirection(c.areas[i].direction));
      EXPECT_TRUE(Areas()[i]->SelfContained);
    }
    EXPECT_TRUE(Logged(engine::LogType::Log, c.logLine));
    EXPECT_EQ(Logged(engine::LogType::Warning, "Could not resolve direction or find any spawners"), c.warned);
    Release();
  }
  Prepare();
}

// The walls and the upward spawners have no say here: one bound reaches over the whole board to
// (4, 3).
TEST_F(TricklingAreasDetection, without_the_setting_the_board_is_one_downward_area_and_nothing_is_logged) {
  StartWithAreas(WalledLevel(true), /*multipleAreas=*/false);
  ASSERT_EQ(Areas().size(), 1u);
  EXPECT_EQ(Areas()[0]->bound.max, IntVector2(4, 3));
  EXPECT_EQ(Areas()[0]->direction, Direction::Down);
  EXPECT_FALSE(Logged(engine::LogType::Log, "Resolved 1 trickling areas."));
}

TEST_F(TricklingAreasDetection, areas_merge_when_they_overlap_or_neither_is_self_contained) {
  const auto area = [](IntVector2 min, IntVector2 max, bool contained, Direction direction) {
    auto a = std::make_shared<TricklingArea>();
    a->bound = IntBound{min, max};
    a->SelfContained = contained;
    a->direction = direction;
    return a;
  };
  struct Case {
    const char* name;
    bool firstContained, secondContained;
    IntVector2 secondMin, secondMax;
    std::size_t count;
  };
  // The first area is (0, 0) to (2, 2). A second one from (1, 1) overlaps it and the union is (0,
  // 0) to (4, 4); one from (2, 2) shares only a corner cell and stays apart. Areas that don't
  // overlap merge only if both are open.
  for (const Case& c : {Case{"apart, both closed", true, true, {3, 3}, {4, 4}, 2},
                        Case{"apart, both open", false, false, {3, 3}, {4, 4}, 1},
                        Case{"apart, one open", true, false, {3, 3}, {4, 4}, 2},
                        Case{"overlapping, both closed", true, true, {1, 1}, {4, 4}, 1},
                        Case{"touching corners only", true, true, {2, 2}, {4, 4}, 2}}) {
    SCOPED_TRACE(c.name);
    // Order matters: the later area in the list takes in the earlier one, so direction and
    // SelfContained come from the second.
    const auto merged = DetectTricklingArea::MergeIntersectingAreas(
        {area({0, 0}, {2, 2}, c.firstContained, Direction::Left),
         area(c.secondMin, c.secondMax, c.secondContained, Direction::Up)});
    ASSERT_EQ(merged.size(), c.count);
    if (c.count == 1) {
      EXPECT_EQ(merged[0]->bound.min, IntVector2(0, 0));
      EXPECT_EQ(merged[0]->bound.max, IntVector2(4, 4));
      EXPECT_EQ(merged[0]->direction, Direction::Up) << "the merging area keeps its own direction";
      EXPECT_EQ(merged[0]->SelfContained, c.secondContained);
    }
  }
}

TEST_F(TricklingAreasDetection, a_row_of_holes_ends_a_crawl_but_a_one_column_area_never_counts_as_empty) {
  StartWithAreas(WalledLevel(true));
  auto& detection = *Injector::Get<DetectTricklingArea>();
  TricklingArea tall;
  tall.bound = IntBound{{2, 0}, {4, 3}};
  EXPECT_TRUE(detection.IsLineEmpty(3, &tall)) << "columns 2 and 3 of the top row are holes";
  // With max.x = 3 only column 2 is tested, so the spawner at (3, 0) doesn't make row 0 count as
  // filled.
  tall.bound = IntBound{{2, 0}, {3, 3}};
  EXPECT_TRUE(detection.IsLineEmpty(0, &tall)) << "the column max.x is not looked at";
  TricklingArea flat;
  flat.bound = IntBound{{2, 3}, {4, 3}};
  EXPECT_FALSE(detection.IsLineEmpty(3, &flat)) << "one row high";
  EXPECT_FALSE(detection.IsLineEmpty(3, nullptr));
}

TEST_F(TricklingAreasDetection, a_walled_level_plays_each_area_in_its_own_direction) {
  FeatureLevel level = WalledLevel(true);
  level.items = {"||||", "g1|g2|||", "g2|g1|g4|g3|g1", "g1|g2|||"};
  // Index 2 is row 1, as the four rows are listed from the top.
  level.items[2] = "g2|g1||g4|g3";  // the right area's pieces start on row 1, one below its top
  StartWithAreas(level);
  const auto right = Item(3, 1), farRight = Item(4, 1);
  ASSERT_TRUE(right && farRight);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(3, 2), right) << "risen to the top of its area";
  EXPECT_EQ(Item(4, 2), farRight);
  EXPECT_TRUE(Item(3, 1)) << "refilled from the spawners below";
  EXPECT_EQ(AllRows(*grid)[0], ".....") << "nothing enters the spawner row";
}

}  // namespace
