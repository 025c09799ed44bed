// Area gravity on row-string boards: the walk orders, straight falls and arrivals, the
// diagonal slides and their alternating side, spawns with their predicted queue, the
// set-to-final fill, a sideways area, the direction confirmation and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/gravity/tests/gravity_games.h"

namespace {

class AreaGravity : public FeatureBoard {
 protected:
  TricklingSystem& Trickling() { return *Injector::Get<TricklingSystem>(); }
  TricklingArea& Area(std::size_t i = 0) { return *Trickling().tricklingAreas->areas.at(i); }
  std::shared_ptr<Entity> Spawner(int x, int y) { return grid->GetField(x, y); }
};

// Each cell is written as x then y without a separator, so (2, 1) reads 21; that is clear only for
// single digits.
std::string Cells(const std::vector<IntVector2>& cells) {
  std::string text;
  for (const auto& c : cells) text += (text.empty() ? "" : " ") + std::to_string(c.x) + std::to_string(c.y);
  return text;
}

TEST_F(AreaGravity, each_direction_pair_walks_its_cells_in_its_own_order) {
  Start<AreaGravityGame>({"g1|g2|g3", "g2|g3|g1"});
  struct Case {
    Direction direction;
    int counter;  // odd turns the secondary direction
    const char* order;
  };
  // The counter's parity turns the order of the lines but not the order within a line. Down with 0
  // takes columns 0, 1, 2 and with 1 columns 2, 1, 0, rows 0 then 1 both times; Left takes x from
  // 2 to 0 both times, but row 1 first with 0 and row 0 first with 1.
  for (const Case& c : {Case{Direction::Down, 0, "00 01 10 11 20 21"}, Case{Direction::Down, 1, "20 21 10 11 00 01"},
                        Case{Direction::Up, 0, "01 00 11 10 21 20"}, Case{Direction::Up, 1, "21 20 11 10 01 00"},
                        Case{Direction::Left, 0, "21 11 01 20 10 00"}, Case{Direction::Left, 1, "20 10 00 21 11 01"},
                        Case{Direction::Right, 0, "01 11 21 00 10 20"},
                        Case{Direction::Right, 1, "00 10 20 01 11 21"}}) {
    auto area = std::make_shared<TricklingArea>();
    area->bound = IntBound{IntVector2(0, 0), IntVector2(2, 1)};
    area->direction = c.direction;
    area->reverseDirection = ReverseTricklingDirection(c.direction);
    // Each call advances the real counter by one; the secondary direction is derived from it, so
    // it has to be evaluated afterwards.
    for (int i = 0; i < c.counter; ++i) area->SetDiagonalDirection(true);
    area->EvaluateSecondaryDirection(true);
    Trickling().tricklingAreas->areas = {area};
    std::vector<IntVector2> visited;
    Trickling().IterateAllAreas(true, false, false, [&](std::int32_t x, std::int32_t y, Direction) {
      visited.emplace_back(x, y);
      return false;
    });
    EXPECT_EQ(Cells(visited), c.order) << engine::EnumToString(c.direction) << " counter " << c.counter;
  }
}

TEST_F(AreaGravity, a_column_over_a_hole_starts_every_piece_in_one_pass) {
  Start<AreaGravityGame>({"g1", "g2", "g3", "g4", "g5", ""});
  std::vector<std::shared_ptr<Entity>> column;
  for (int y = 1; y <= 5; ++y) column.push_back(Item(0, y));
  const auto gridItems = grid->items().entries;
  Frame();
  // The lowest piece leaves its cell first, which frees it for the one above, so all five start in
  // the same frame.
  for (int y = 1; y <= 5; ++y) {
    const auto& p = column[static_cast<std::size_t>(y - 1)];
    EXPECT_TRUE(p->move.active) << "piece from row " << y;
    EXPECT_EQ(p->move.target, IntVector2(0, y - 1));
  }
  EXPECT_EQ(grid->items().entries, gridItems) << "the trickle worked on its own copy";
  EXPECT_TRUE(Trickling().ItemsCopied());
}

TEST_F(AreaGravity, a_falling_piece_moves_on_without_a_bounce_and_arrives_once_at_rest) {
  Start<AreaGravityGame>({"g1", "", ""});
  const auto piece = Item(0, 2);
  // The limit only keeps a stuck piece from hanging the test. On reaching (0, 1) the piece finds
  // (0, 0) free and gets its next move at once, so move.active stays set until no free cell is
  // left.
  for (int i = 0; i < 200 && piece->move.target != IntVector2(0, 0); ++i) {
    Frame();
    EXPECT_TRUE(piece->move.active) << "handed its next move in the frame it reached a cell";
  }
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(probe->Count("EntityArrived Gem(0,0)"), 1u);
  EXPECT_FALSE(piece->move.active);
  EXPECT_FALSE(piece->move.approaching);
  EXPECT_EQ(piece->gridPosition(), IntVector2(0, 0));
}

TEST_F(AreaGravity, a_cell_under_a_blocker_takes_the_preferred_diagonal_piece_and_flips_the_side) {
  struct Case {
    int counter;
    bool leftSticky, rightSticky;
    int expectedFromX;
  };
  // An even counter looks at the left piece first, an odd one at the right. A sticky piece is
  // passed over for the other if that one isn't sticky: counter 0 with a sticky left takes x = 2.
  // When both are sticky the preferred side wins again.
  for (const Case& c : {Case{0, false, false, 0}, Case{1, false, false, 2}, Case{0, true, false, 2},
                        Case{1, false, true, 0}, Case{0, true, true, 0}, Case{1, true, true, 2}}) {
    SCOPED_TRACE("counter " + std::to_string(c.counter) + (c.leftSticky ? " left sticky" : "") +
                 (c.rightSticky ? " right sticky" : ""));
    Prepare();
    // The hole at (1, 2) cuts (1, 1) off from above, so only a slide can fill it.
    Start<AreaGravityGame>({"g1|x|g2",  //
                            "g3||g4",   //
                            "g5|g1|g2"});
    for (int i = 0; i < c.counter; ++i) Area().SetDiagonalDirection(true);
    Item(0, 2)->sticky = c.leftSticky;
    Item(2, 2)->sticky = c.rightSticky;
    const auto expected = Item(c.expectedFromX, 2);
    const auto other = Item(2 - c.expectedFromX, 2);
    Frame();
    EXPECT_EQ(expected->move.target, IntVector2(1, 1));
    EXPECT_TRUE(expected->move.active);
    EXPECT_EQ(other->move.target, IntVector2(2 - c.expectedFromX, 2));
    EXPECT_EQ(Area().GetDiagonalDirection(true), c.counter + 1);
    Release();
  }
  Prepare();  // for TearDown
}

// The middle column is open here: from (1, 1) the look ahead passes the empty (1, 2) and meets the
// spawner at (1, 3), so the side pieces stay and the counter stays at 0.
TEST_F(AreaGravity, no_diagonal_slide_into_a_cell_that_a_spawner_above_still_reaches) {
  Start<AreaGravityGame>({"g1||g2",  //
                          "g3||g4",  //
                          "g5|g1|g2"});
  const auto left = Item(0, 2), right = Item(2, 2);
  Frame();
  EXPECT_FALSE(left->move.active);
  EXPECT_FALSE(right->move.active);
  ASSERT_TRUE(Item(1, 2));
  EXPECT_EQ(Item(1, 2)->spawnedBy, Spawner(1, 3)->spawning->id);
  EXPECT_EQ(Area().GetDiagonalDirection(true), 0);
}

// The real pass emits into (0, 2). The first prediction pass takes that piece to (0, 1) and queues
// one, the second takes them to (0, 0) and (0, 1) and queues another, and the third finds nothing
// to do.
TEST_F(AreaGravity, predicted_pieces_wait_coloured_in_the_queue_and_come_out_in_order) {
  Start<AreaGravityGame>({"", "", ""});
  auto& gravityProbe = *Injector::Get<GravityProbe>();
  const auto spawner = Spawner(0, 3);
  Frame();
  ASSERT_EQ(spawner->spawning->queue.size(), 2u) << "two more fit below the first";
  EXPECT_EQ(gravityProbe.queueRequests, 3) << "asked before each of the three emissions";
  // A copy, because the spawner's own queue is drained as the pieces come out.
  std::vector<std::shared_ptr<Entity>> queued = spawner->spawning->queue;
  std::vector<EntityColor> colours;
  for (const auto& p : queued) {
    EXPECT_TRUE(EntityColorExtensions::IsActualColor(p->color)) << "coloured when predicted";
    colours.push_back(p->color);
  }
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(0, 1), queued[0]);
  EXPECT_EQ(Item(0, 2), queued[1]);
  EXPECT_EQ(Item(0, 1)->color, colours[0]);
  EXPECT_EQ(Item(0, 2)->color, colours[1]);
  EXPECT_TRUE(spawner->spawning->queue.empty());
}

TEST_F(AreaGravity, a_spawner_that_emits_only_from_an_empty_queue_emits_nothing_but_is_asked_each_time) {
  Start<AreaGravityGame>({"", ""});
  auto& gravityProbe = *Injector::Get<GravityProbe>();
  Spawner(0, 2)->spawning->spawnOnlyFromQueue = true;
  // The question comes before the check whether the spawner can emit. A refusal makes no new
  // piece, so no prediction pass follows and three frames give three requests.
  Frames(3);
  EXPECT_EQ(gravityProbe.queueRequests, 3);
  EXPECT_FALSE(Item(0, 0));
  EXPECT_FALSE(Item(0, 1));
}

TEST_F(AreaGravity, set_to_final_position_fills_an_empty_board_at_once_without_moves) {
  Start<AreaGravityGame>({"||", "||", "||"});
  // One call is enough: every pass places pieces directly, and new ones keep the passes going
  // until the board is full. No piece goes through the queue on this path.
  Trickling().OnTrickle(false, true, false);
  grid->Update();
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      const auto& p = Item(x, y);
      ASSERT_TRUE(p) << x << "," << y;
      EXPECT_FALSE(p->move.active);
      EXPECT_EQ(p->position, engine::Vector2(static_cast<float>(x), static_cast<float>(y)));
      EXPECT_TRUE(EntityColorExtensions::IsActualColor(p->color));
    }
  EXPECT_TRUE(Spawner(0, 3)->spawning->queue.empty());
}

TEST_F(AreaGravity, an_area_flowing_left_moves_pieces_left_and_spawns_from_the_right) {
  auto config = std::make_shared<TricklingConfig>();
  config->MultipleAreas = true;
  FeatureLevel level{{"||g1|", "|||"}, {"|||s0:l", "|||s0:l"}};
  level.tricklingConfig = config;
  Start<AreaGravityGame>(level);
  ASSERT_EQ(Trickling().tricklingAreas->areas.size(), 1u);
  EXPECT_EQ(Area().direction, Direction::Left);
  const auto piece = Item(2, 1);
  Frame();
  EXPECT_EQ(piece->move.target, IntVector2(1, 1));
  // Refill comes after the straight moves, so (2, 1), just left by the piece, is free again in the
  // same frame. Predicted pieces drop out of the count because their target is still the spawner's
  // cell.
  for (int y = 0; y < 2; ++y) {
    int emitted = 0;
    for (const auto& e : pool->entities)
      if (e->move.active && e->move.target == IntVector2(2, y) && e->spawnedBy == 0 && e != piece) ++emitted;
    EXPECT_EQ(emitted, 1) << "emitted to the left of the spawner in row " << y;
  }
  ASSERT_TRUE(RunUntilSettled());
  Trickling().OnTrickle(false, true, false);
  grid->Update();
  EXPECT_EQ(AllRows(*grid), (std::vector<std::string>{"GGG.", "GGG."}));
  EXPECT_EQ(piece->gridPosition(), IntVector2(0, 1));
}

TEST_F(AreaGravity, with_colour_assignment_off_spawned_pieces_keep_waiting_for_a_colour) {
  Start<AreaGravityGame>({""});
  events->EnableColorAssignment(false);
  Frame();
  // Read from the working array, where the trickle has put the new piece.
  const auto& p = Trickling().Items()(0, 0);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->needsSmartAssignment);
  EXPECT_FALSE(EntityColorExtensions::IsActualColor(p->color));
}

TEST_F(AreaGravity, a_confirmed_direction_retargets_only_areas_containing_the_cell_by_the_open_bound) {
  struct Case {
    IntVector2 cell;
    Direction expected;
  };
  // The bound runs from (0, 0) to (2, 3), but its maximum is left out: x = 2 or y = 3 counts as
  // outside, so the last two cells change nothing.
  for (const Case& c : {Case{{0, 0}, Direction::Left}, Case{{1, 2}, Direction::Left}, Case{{2, 0}, Direction::Down},
                        Case{{0, 3}, Direction::Down}}) {
    Prepare();
    Start<AreaGravityGame>({"g1|g2|g3", "g2|g3|g1", "g3|g1|g2"});
    events->ConfirmDirection(c.cell, Direction::Left);
    EXPECT_EQ(Area().direction, c.expected) << c.cell.ToString();
    EXPECT_EQ(Area().reverseDirection, ReverseTricklingDirection(c.expected));
    Release();
  }
  Prepare();
}

TEST_F(AreaGravity, an_invalid_confirmed_direction_is_reported_by_the_frame_loop) {
  Start<AreaGravityGame>({"g1|g2", "|"});  // two wide: (0, 0) lies inside the open bound
  auto& gravityProbe = *Injector::Get<GravityProbe>();
  // The probe raises the event from within the frame, so the exception has to pass through the
  // frame loop rather than this test.
  gravityProbe.armed = true;
  gravityProbe.confirmCell = {0, 0};
  gravityProbe.confirmDirection = static_cast<Direction>(7);
  Frame();
  EXPECT_FALSE(gravityProbe.armed) << "raised during the frame";
  bool reported = false;
  for (const auto& line : log().Messages(engine::LogType::Exception))
    if (line.find("Cannot reverse invalid direction 7") != std::string::npos) reported = true;
  EXPECT_TRUE(reported);
  EXPECT_EQ(Area().direction, Direction::Down);
  ASSERT_TRUE(RunUntilSettled()) << "the board plays on";
  EXPECT_EQ(Item(0, 0)->type, "Gem");
}

TEST_F(AreaGravity, nothing_trickles_while_the_round_is_paused) {
  Start<AreaGravityGame>({"g1", ""});
  const auto piece = Item(0, 1);
  round->isPaused = true;
  Frames(4);
  EXPECT_FALSE(piece->move.active);
  // The pause ends the trickle before any of its state changes, so one frame afterwards is enough
  // to start the fall.
  round->isPaused = false;
  Frame();
  EXPECT_TRUE(piece->move.active);
}

}  // namespace
