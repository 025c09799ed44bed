/*
 * Plays the swap rule through touches and checks what it does to the board, the move count and the
 * events. The usual path is to start a game on a small board, drag or tap, run until things
 * settle, and compare rows and counts. SwapGame refuses empty cells and SwapEmptyGame accepts
 * them. Two tests go round the touches: the rounding test calls the swapper directly, and the clip
 * test uses a bare piece. Rows are written from the top down, so the last string is y = 0.
 */
#include <gtest/gtest.h>

#include "puzzle_engine/features/input/tests/input_games.h"
#include "engine/animation/animation.h"
#include "puzzle_engine/features/art/swap_clips.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

// Row y = 1 becomes 1 1 1 when (1,1) and (1,0) swap; row 0 then holds 2 2 3 (no match).
const std::vector<std::string> kOneSidedMatch{"g3|g4|g5",  //
                                              "g1|g2|g1",  //
                                              "g2|g1|g3"};

class SwapRules : public FeatureBoard {
 protected:
  Swapper* swapper() { return Injector::Get<Swapper>().get(); }
  // Began at the cell, moved by the drag: the frame after which a swap has started or not.
  void DragBy(IntVector2 cell, engine::Vector2 drag) {
    // No Ended touch is sent, so the caller sees the swapper in the middle of the drag.
    const engine::Vector2 start(static_cast<float>(cell.x), static_cast<float>(cell.y));
    Frame({TouchAt(start, engine::TouchPhase::Began)});
    Frame({TouchAt({start.x + drag.x, start.y + drag.y}, engine::TouchPhase::Moved)});
  }
};

TEST_F(SwapRules, a_drag_swaps_past_a_quarter_cell_toward_its_larger_component) {
  struct Case {
    engine::Vector2 drag;
    IntVector2 to;  // (1,1) when nothing swaps
  };
  // 0.2 stays under the quarter cell and 0.3 passes it. On equal components the vertical one wins:
  // (0.3, 0.3) goes up to (1,2) and (0.3, -0.3) down to (1,0).
  for (const Case& c : {Case{{0.2f, 0.f}, {1, 1}}, Case{{0.f, -0.2f}, {1, 1}}, Case{{0.3f, 0.f}, {2, 1}},
                        Case{{-0.3f, 0.1f}, {0, 1}}, Case{{0.1f, 0.3f}, {1, 2}}, Case{{0.3f, 0.3f}, {1, 2}},
                        Case{{0.3f, -0.3f}, {1, 0}}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
    // The test framework sets the fixture up once per test, so each case rebuilds the board by
    // hand; otherwise the swap of one case would change the board of the next.
    TearDown();
    SetUp();
    Start<SwapGame>(kOneSidedMatch);
    const auto piece = Item(1, 1);
    DragBy({1, 1}, c.drag);
    if (c.to == IntVector2(1, 1)) {
      EXPECT_FALSE(piece->swap.active);
      // The touch id stays, so a short drag can still grow into a swap in a later frame.
      EXPECT_EQ(swapper()->touchId, 0) << "still followed";
    } else {
      // The grid files the piece under its new cell in the frame the swap starts, while swap.from
      // keeps the old one.
      EXPECT_EQ(Item(c.to.x, c.to.y), piece);
      EXPECT_TRUE(piece->swap.active && piece->swap.originator);
      EXPECT_EQ(piece->swap.from, IntVector2(1, 1));
      EXPECT_EQ(swapper()->touchId, -1) << "one swap per drag";
      // Moving on within the same drag swaps nothing more.
      Frame({TouchAt({2.9f, 2.9f}, engine::TouchPhase::Moved)});
      EXPECT_EQ(Item(c.to.x, c.to.y), piece);
    }
  }
}

TEST_F(SwapRules, a_drag_starts_from_the_start_point_rounded_half_to_even) {
  Start<SwapGame>({"g1|g2|g3|g4", "g2|g3|g4|g5", "g3|g4|g5|g1"});
  // Both values round to 2 only when halves go to the even number: rounding up would turn 2.5 into
  // 3, and rounding down would turn 1.5 into 1.
  for (float startX : {1.5f, 2.5f}) {
    SCOPED_TRACE(startX);
    const auto piece = Item(2, 2);
    // The start point is set directly and the touch frames are skipped, so the half reaches the
    // rounding unchanged.
    swapper()->touchStartPos = {startX, 2.f};
    swapper()->ComputeInputCoordinates({0.3f, 0.f}, 0.3f, 0.f);
    EXPECT_EQ(Item(3, 2), piece);
    EXPECT_EQ(piece->swap.from, IntVector2(2, 2));
    // The swap has to come back before the second pass, which expects the same piece at (2,2)
    // again.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Item(2, 2), piece) << "no match: moved back";
  }
}

TEST_F(SwapRules, a_swap_with_a_match_on_one_side_stays_and_counts_one_move) {
  Start<SwapGame>(kOneSidedMatch);
  // Forgets the events raised by starting the board, so the counts below belong to the drag.
  probe->Clear();
  Drag({1, 1}, {1, 0.6f});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(round->movesMade, 1);
  EXPECT_EQ(probe->Count("MoveMade"), 1u);
  // The swap's match reached the match processing: its three pieces were hit and removed.
  EXPECT_EQ(probe->Count("Hit "), 3u);
  // Row 1 lost its three 1s. The 2 that was swapped down stays at (1,0), as 2 2 3 is no match.
  EXPECT_EQ(Items(), (std::vector<std::string>{"G3|G4|G5", "..|..|..", "G2|G2|G3"}));
  EXPECT_EQ(probe->Count("EntityArrived"), 2u);
  ASSERT_FALSE(sounds->played.empty());
  EXPECT_EQ(sounds->played.front(), "swap");
}

TEST_F(SwapRules, a_swap_without_a_match_moves_both_back_in_0_12_s_and_counts_nothing) {
  Start<SwapGame>(kOneSidedMatch);
  const auto left = Item(0, 2), right = Item(1, 2);
  probe->Clear();
  // Swaps the 3 and the 4 of the top row, which lines up no three pieces.
  Drag({0, 2}, {0.4f, 2});
  // 0.12 s there (8 frames from the moved frame, which started it), then 0.12 s back.
  Frames(6);
  EXPECT_EQ(Item(0, 2), left) << "filed back at the arrival";
  EXPECT_TRUE(left->move.active);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(0, 2), left);
  EXPECT_EQ(Item(1, 2), right);
  EXPECT_EQ(left->position, engine::Vector2(0.f, 2.f));
  EXPECT_EQ(round->movesMade, 0);
  EXPECT_EQ(probe->Count("MoveMade"), 0u);
  EXPECT_EQ(probe->Count("EntityArrived"), 2u) << "only after coming back";
}

TEST_F(SwapRules, a_second_tap_within_half_a_second_sets_a_double_tap_piece_off) {
  struct Case {
    float interval;
    bool triggers;
  };
  // One interval on each side of the half second.
  for (const Case& c : {Case{0.4f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.interval);
    TearDown();
    SetUp();
    // The two "d" pieces sit at (0,1) and (1,0), with different colours, so neither place nor
    // colour has to agree between the taps.
    Start<SwapGame>({"d1|g2", "g3|d4"});
    probe->Clear();
    // Not necessarily the same piece: the first tap on one, the second on the other.
    Tap({0, 1});
    // Turns the interval into whole frames, rounded to the nearest.
    Frames(static_cast<int>(std::lround(c.interval / kFrame)) - 2);
    Tap({1, 0});
    EXPECT_EQ(probe->Count("Trigger DoubleTapPiece(1,0) Tap TriggerByTap"), c.triggers ? 1u : 0u);
    EXPECT_EQ(round->movesMade, c.triggers ? 1 : 0);
    EXPECT_EQ(probe->Count("MoveMade"), c.triggers ? 1u : 0u);
    EXPECT_EQ(probe->Count("Tap "), c.triggers ? 1u : 2u) << "the setting-off tap raises nothing else";
    EXPECT_EQ(Item(1, 0)->triggered, c.triggers);
  }
}

TEST_F(SwapRules, a_piece_swaps_into_an_empty_cell_only_with_the_empty_partner_rule) {
  // (1,0) into the empty (1,1): row 1 becomes 1 1 1.
  const std::vector<std::string> rows{"g3|g4|g5", "g1||g1", "g2|g1|g3"};
  Start<SwapGame>(rows);
  const auto piece = Item(1, 0);
  Drag({1, 0}, {1, 0.5f});
  // The event names the piece and the refused cell, and no swap starts.
  EXPECT_EQ(probe->Count("ShowEntityIsNotSwappableTo Gem(1,0) (1,1)"), 1u);
  EXPECT_FALSE(piece->swap.active);

  // The same rows on a fresh board, now with the rule that accepts an empty partner.
  TearDown();
  SetUp();
  Start<SwapEmptyGame>(rows);
  Drag({1, 0}, {1, 0.5f});
  // Read before the swap settles: the placeholder stands in the cell the piece has just left.
  const auto placeholder = Item(1, 0);
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->type, EntityType::Placeholder);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(round->movesMade, 1);
  // Row 1 matched and was removed. (1,0) is empty too, since the piece moved out and its
  // placeholder is gone.
  EXPECT_EQ(Items(), (std::vector<std::string>{"G3|G4|G5", "..|..|..", "G2|..|G3"}));
  for (const auto& e : pool->entities) EXPECT_NE(e->type, EntityType::Placeholder) << "left the pool";
}

TEST_F(SwapRules, an_empty_partner_swap_without_a_match_moves_back_and_drops_the_placeholder) {
  // Moving the 1 into the gap gives the row 2 1 3, so nothing matches.
  Start<SwapEmptyGame>({"g3|g4|g5", "g2||g3", "g2|g1|g3"});
  const auto piece = Item(1, 0);
  Drag({1, 0}, {1, 0.5f});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(1, 0), piece);
  // The cell is empty again, not left holding the placeholder.
  EXPECT_FALSE(Item(1, 1));
  EXPECT_EQ(round->movesMade, 0);
  for (const auto& e : pool->entities) EXPECT_NE(e->type, EntityType::Placeholder);
}

TEST_F(SwapRules, refused_drags_and_bad_touches_swap_nothing) {
  Start<SwapGame>({"g1|x0|g2", "g2|g3|g1"});
  const auto before = Items();
  probe->Clear();
  Drag({2, 1}, {2.4f, 1});  // off the board
  Drag({0, 1}, {0.4f, 1});  // onto a stone
  Drag({1, 1}, {0.6f, 1});  // a stone never starts a drag
  Drag({-2, -2}, {-1.5f, -2});  // off the board altogether
  // Two refusals for four drags: the stone can't start one, and the last drag has no piece under
  // it.
  EXPECT_EQ(probe->Starting("ShowEntityIsNotSwappableTo"),
            (std::vector<std::string>{"ShowEntityIsNotSwappableTo Gem(2,1) (3,1)",
                                      "ShowEntityIsNotSwappableTo Gem(0,1) (1,1)"}));
  // The two gates are tried apart: first paused while playing, then not playing while unpaused.
  round->isPaused = true;
  Drag({0, 0}, {0.4f, 0});
  round->isPaused = false;
  round->playing = false;
  Drag({0, 0}, {0.4f, 0});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Items(), before);
  // The three are (2,1), (0,1) and the stone at (1,1). The touch off the board and the two made
  // while paused or stopped raise none.
  EXPECT_EQ(probe->Count("Tap "), 3u) << "the pieces touched while playing, the stone too";
}

TEST_F(SwapRules, the_refusal_clip_is_named_after_the_refused_direction_or_plain) {
  struct Case {
    IntVector2 target;
    const char* direction;
  };
  for (const Case& c : {Case{{3, 2}, "1,0"}, Case{{1, 2}, "-1,0"}, Case{{2, 3}, "0,1"}, Case{{2, 1}, "0,-1"},
                        Case{{4, 0}, "2,-2"}})
    EXPECT_EQ(ShowSwapNotPossible::GetDirection({2, 2}, c.target), c.direction);

  // A bare piece without a board: its position is enough for the grid cell the direction is
  // measured from.
  Entity piece;
  piece.swappable = true;
  piece.position = {2.f, 2.f};
  EXPECT_EQ(ShowSwapNotPossible::ClipNameFor(piece, {3, 2}), "") << "no view";
  auto node = engine::GameObject::Create("piece");
  auto view = node->AddComponent<BoardEntityView>();
  view->animation = node->AddComponent<engine::Animation>();
  piece.view = engine::Ref<EntityView>(view.Get());
  // The animation has no clips yet, and the plain name comes back all the same, because the
  // fallback is not looked up.
  EXPECT_EQ(ShowSwapNotPossible::ClipNameFor(piece, {3, 2}), "swap_blocked") << "no clip of that name";
  SwapClips::AddTo(*view->animation);  // the library's generated clips
  // The four neighbours have clips of their own. (4,0) is the step "2,-2", which has none, so the
  // plain name is used.
  for (const Case& c : {Case{{3, 2}, "swap_blocked_1,0"}, Case{{1, 2}, "swap_blocked_-1,0"},
                        Case{{2, 3}, "swap_blocked_0,1"}, Case{{2, 1}, "swap_blocked_0,-1"},
                        Case{{4, 0}, "swap_blocked"}})
    EXPECT_EQ(ShowSwapNotPossible::ClipNameFor(piece, c.target), c.direction);
  EXPECT_TRUE(view->HasAnimation("hint_0,1"));
  EXPECT_TRUE(view->HasAnimation("hint"));
  // The piece's own state counts before its clips: with every clip in place the name is still
  // empty.
  piece.swappable = false;
  EXPECT_EQ(ShowSwapNotPossible::ClipNameFor(piece, {3, 2}), "");
}

TEST_F(SwapRules, a_swap_remembers_its_origin_and_keeps_the_input_direction) {
  Start<SwapGame>(kOneSidedMatch);
  auto execute = Injector::Get<ExecuteMoveController>();
  Drag({1, 1}, {1, 0.6f});
  // The cell where the drag began, not the one it went to.
  EXPECT_EQ(execute->lastInputPosition, IntVector2(1, 1));
  EXPECT_EQ(execute->lastInputDirection, Direction::Down) << "never changed";
}

}  // namespace
