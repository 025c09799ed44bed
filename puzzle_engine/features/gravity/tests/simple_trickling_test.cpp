// The one-area gravity: straight falls visited from the bottom up, refills with their
// predicted queue, the alternating diagonal side with sticky pieces, the set-to-final
// fill, and its switches (active, colour assignment).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/gravity/tests/gravity_games.h"

namespace {

class SimpleGravity : public FeatureBoard {
 protected:
  SimpleTricklingSystem& Trickling() { return *Injector::Get<SimpleTricklingSystem>(); }
};

// The board is four high with the spawner on row 4. The real pass takes rows 2 and 3 to 1 and 2
// and emits into row 3; the predicted step takes all three one lower and queues one more for row
// 3. The cell in front of the spawner is free twice, hence two queue requests.
TEST_F(SimpleGravity, a_column_falls_in_one_pass_and_the_spawner_queues_what_fits_behind) {
  Start<SimpleGravityGame>({"g1", "g2", "", ""});
  const auto upper = Item(0, 3), lower = Item(0, 2);
  const auto spawner = grid->GetField(0, 4);
  Frame();
  EXPECT_EQ(lower->move.target, IntVector2(0, 1));
  EXPECT_EQ(upper->move.target, IntVector2(0, 2));
  ASSERT_EQ(spawner->spawning->queue.size(), 1u) << "one more fits once the column has landed";
  const auto queued = spawner->spawning->queue.front();
  EXPECT_TRUE(EntityColorExtensions::IsActualColor(queued->color));
  EXPECT_EQ(Injector::Get<GravityProbe>()->queueRequests, 2);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(0, 0), lower);
  EXPECT_EQ(Item(0, 1), upper);
  EXPECT_EQ(Item(0, 3), queued) << "the queued piece came out after the first emission";
  EXPECT_EQ(probe->Count("EntityArrived Gem(0,0)"), 1u);
}

TEST_F(SimpleGravity, diagonal_slides_alternate_their_side_and_take_sticky_pieces_last) {
  struct Case {
    int counter;
    bool leftSticky;
    int expectedFromX;
  };
  // An even counter prefers the piece from the left, an odd one the piece from the right; (1, 1)
  // is the only free cell and the hole above it rules out a straight fall. In the third case the
  // left piece is sticky, so the right one goes although the counter is 0.
  for (const Case& c : {Case{0, false, 0}, Case{1, false, 2}, Case{0, true, 2}}) {
    SCOPED_TRACE("counter " + std::to_string(c.counter) + (c.leftSticky ? " left sticky" : ""));
    Prepare();
    Start<SimpleGravityGame>({"g1|x|g2",  //
                              "g3||g4",   //
                              "g5|g1|g2"});
    Trickling().diagonalDirection = c.counter;
    Item(0, 2)->sticky = c.leftSticky;
    const auto expected = Item(c.expectedFromX, 2);
    Frame();
    EXPECT_EQ(expected->move.target, IntVector2(1, 1));
    EXPECT_EQ(Trickling().diagonalDirection, c.counter + 1);
    Release();
  }
  Prepare();
}

TEST_F(SimpleGravity, set_to_final_fills_the_board_and_the_switches_hold) {
  Start<SimpleGravityGame>({"|", "|"});
  Trickling().active = false;
  Frame();
  EXPECT_FALSE(Item(0, 1)) << "inactive: nothing spawns";
  Trickling().active = true;
  events->EnableColorAssignment(false);
  // Only setToFinal is on, so the pieces are placed without moves, and with colour assignment off
  // they keep their request for a colour.
  Trickling().OnTrickle(false, true, false);
  grid->Update();
  EXPECT_EQ(AllRows(*grid), (std::vector<std::string>{"..", "??", "??"})) << "no colour, no type yet";
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) {
      EXPECT_FALSE(Item(x, y)->move.active);
      EXPECT_TRUE(Item(x, y)->needsSmartAssignment);
    }
  events->EnableColorAssignment(true);
  // The board is already full, so no new piece is made and the force flag alone brings the
  // colours.
  Trickling().OnTrickle(false, true, true);
  for (int x = 0; x < 2; ++x) EXPECT_TRUE(EntityColorExtensions::IsActualColor(Item(x, 0)->color));
}

}  // namespace
