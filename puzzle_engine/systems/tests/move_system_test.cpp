/*
 * Tests that moving entities reach their targets in the expected number of frames, with and
 * without a delay, and leave the moving group when done. Calling Move on an entity puts it in the
 * group of the live move system, and each processing call then advances the group by the frame
 * time set just before. Without a live system the move is set but joins no group.
 */
#include "puzzle_engine/systems/move_system.h"

#include "puzzle_engine/systems/tests/systems_board.h"

namespace {

class MoveSystemTest : public SystemsBoard {
 protected:
  void SetUp() override {
    SystemsBoard::SetUp();
    moves = Injector::Get<MoveSystem>();
  }
  // Frames until the move ends (at most limit); answers how many ran.
  int RunMove(const std::shared_ptr<Entity>& e, int limit = 600) {
    int frames = 0;
    // The frame limit keeps a move that never ends from hanging the test; the callers' checks then
    // fail instead.
    while (e->move.active && frames < limit) {
      Advance();
      moves->ProcessMovingEntities();
      ++frames;
    }
    return frames;
  }
  std::shared_ptr<MoveSystem> moves;
};

TEST_F(MoveSystemTest, moves_with_and_without_delay_end_exactly_on_their_target_and_leave_the_group) {
  struct Case {
    float duration;
    bool hasDelay;
    float delay;
    int minFrames;
  };
  // At 60 frames a second 0.12 seconds is 7.2 frames, and 0.3 plus 0.25 seconds is 33. The last
  // case expects 19 frames for a 0.12 second move, so a delay of 0 with the delay switched on
  // still waits about 12 frames.
  for (const Case c : {Case{0.12f, false, 0, 7}, Case{0.001f, false, 0, 1}, Case{0.3f, true, 0.25f, 33},
                       Case{0.12f, true, 0, 19}}) {
    auto e = Place(Layer::Item, {1, 4});
    e->Move(IntVector2(1, 0), c.duration, c.hasDelay, c.delay);
    ASSERT_EQ(moves->movingEntities->Count(), 1);
    const int frames = RunMove(e);
    EXPECT_EQ(e->position.x, 1.f) << c.duration;
    EXPECT_EQ(e->position.y, 0.f) << c.duration;  // exactly, not interpolated close by
    EXPECT_FALSE(e->move.active);
    EXPECT_TRUE(e->move.approaching);
    EXPECT_FALSE(e->move.isWaiting);
    EXPECT_GE(frames, c.minFrames) << c.duration;
    EXPECT_LE(frames, c.minFrames + 2) << c.duration;
    EXPECT_FALSE(moves->HasMovingEntities());
    // Clears the board, so that the next case starts from the same cell without the old entity.
    pool->DestroyEntity(e);
  }
}

TEST_F(MoveSystemTest, a_delayed_entity_waits_in_place_and_a_second_move_keeps_the_first_delay) {
  auto e = Place(Layer::Item, {2, 4});
  e->Move(IntVector2(2, 3), 0.12f, true, 0.5f);
  // Ten frames are about 0.17 seconds, well inside the delay of 0.5.
  for (int i = 0; i < 10; ++i) {
    Advance();
    moves->ProcessMovingEntities();
  }
  EXPECT_TRUE(e->move.isWaiting);
  EXPECT_EQ(e->position.y, 4.f);
  const float delay = e->move.delay;
  e->Move(IntVector2(2, 2), 0.12f, true, 2.f);  // while waiting
  EXPECT_EQ(e->move.delay, delay);
  // About 20 frames of the first delay remain and the move takes about 8, which stays under 30; a
  // fresh delay of 2 seconds would need 120 frames.
  int frames = RunMove(e);
  EXPECT_LT(frames, 30);  // the rest of the first half second plus the move, not two seconds
  EXPECT_EQ(e->position.y, 2.f);
}

TEST_F(MoveSystemTest, the_walk_goes_from_the_latest_entity_and_drags_a_synced_entity_along) {
  auto a = Place(Layer::Item, {0, 4});
  auto b = Place(Layer::Item, {3, 4});
  auto shadow = Place(Layer::Flying, {3, 4});
  b->move.syncedEntity = shadow;
  a->Move(IntVector2(0, 0), 0.001f);  // ends in the first frame and leaves during the walk
  b->Move(IntVector2(3, 2), 0.2f);
  Advance(0.1f);
  moves->ProcessMovingEntities();
  EXPECT_EQ(a->position.y, 0.f);
  // Half of the 0.2 seconds has passed, so the entity is halfway from 4 to 2. It was advanced
  // although the other entity left the group during the same walk.
  EXPECT_FLOAT_EQ(b->position.y, 3.f);
  EXPECT_EQ(shadow->position.x, b->position.x);
  EXPECT_EQ(shadow->position.y, b->position.y);
  ASSERT_EQ(moves->movingEntities->Count(), 1);
  EXPECT_EQ((*moves->movingEntities)[0], b);
}

TEST_F(MoveSystemTest, moving_with_no_live_move_system_sets_the_move_but_registers_it_nowhere) {
  std::weak_ptr<MoveSystem> weak = moves;
  // The fixture's own pointer has to go as well as the injector's, or the system would stay alive
  // and the entity would register with it.
  moves.reset();
  Injector::ResetForTests();  // the injector held the move system
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(MoveSystem::instance.expired());
  auto e = std::make_shared<Entity>();
  e->Move(IntVector2(1, 1));
  EXPECT_TRUE(e->move.active);
  EXPECT_TRUE(MoveSystemLink::movingEntities.expired());
  for (auto* group : EntityGroup::groups()) EXPECT_EQ(group->Count(), 0);
}

}  // namespace
