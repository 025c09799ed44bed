/*
 * Drives the chain rule with one touch per frame and checks the indicator view by itself. The
 * ChainRules tests start LinkGame on a small board, send touches, and compare the chain, its
 * links, the sounds played and the events the probe recorded. Board rows are written from the top
 * down, so the last string is y = 0. The IndicatorView test needs no game, just a world and bare
 * entities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "puzzle_engine/features/input/tests/input_games.h"

namespace {

// 1s on a diagonal from (0,0) through (1,1) to (2,2), and (2,0).
const std::vector<std::string> kDiagonal{"o2|o3|o1",  //
                                         "o3|o1|o2",  //
                                         "o1|o2|o1"};

class ChainRules : public FeatureBoard {
 protected:
  // The raw pointer owns nothing, so fetch it again after a new Start rather than keeping it.
  Linker* linker() { return Injector::Get<Linker>().get(); }
  void Touch(engine::Vector2 p, engine::TouchPhase phase) { Frame({TouchAt(p, phase)}); }
  std::size_t ChainLength() { return linker()->chain.size(); }
};

TEST_F(ChainRules, a_chain_grows_through_same_coloured_neighbours_diagonals_included) {
  Start<LinkGame>(kDiagonal);
  // A touch and the chain length expected after it; the steps share one chain, so their order
  // matters.
  struct Step {
    engine::Vector2 p;
    engine::TouchPhase phase;
    std::size_t length;
  };
  const auto moved = engine::TouchPhase::Moved;
  for (const Step& s : {Step{{0, 0}, engine::TouchPhase::Began, 1},
                        Step{{0.6f, 0.6f}, moved, 1},  // outside the active radius of (1,1)
                        Step{{1, 0}, moved, 1},        // another colour
                        Step{{1.1f, 0.9f}, moved, 2},  // (1,1): diagonal, same colour
                        Step{{1.1f, 0.9f}, moved, 2},  // already in the chain
                        Step{{2, 2}, moved, 3},
                        Step{{0, 0}, moved, 3},  // in the chain, not the one before the last
                        Step{{1, 1}, moved, 2},  // back onto the one before the last
                        Step{{2, 0}, moved, 3}}) {
    Touch(s.p, s.phase);
    EXPECT_EQ(ChainLength(), s.length) << s.p.x << "," << s.p.y;
    // The first step already gives a length of 1, so this unsigned subtraction can't wrap.
    EXPECT_EQ(linker()->indicatorView->indicators.size(), s.length - 1);
  }
  // The number is the place of the piece now last: growing to two plays 1, to three plays 2, and
  // stepping back to two plays 1 again. Steps that leave the chain alone play nothing.
  EXPECT_EQ(sounds->played,
            (std::vector<std::string>{"connect 0", "connect 1", "connect 2", "connect 1", "connect 2"}));
  // The chain released here is (0,0), (1,1), (2,0).
  Touch({2, 0}, engine::TouchPhase::Ended);
  EXPECT_EQ(ChainLength(), 0u);
  EXPECT_TRUE(linker()->indicatorView->indicators.empty());
  EXPECT_EQ(probe->Count("Hit "), 3u);
  ASSERT_EQ(sounds->played.size(), 6u);
  // A prefix test: the splash is drawn at random, so its name can't be fixed.
  EXPECT_EQ(sounds->played.back().rfind("splash ", 0), 0u);
  ASSERT_TRUE(RunUntilSettled());
  // The 1 at (2,2) survives, as it left the chain when the drag went back to (1,1).
  EXPECT_EQ(Items(), (std::vector<std::string>{"G2|G3|G1", "G3|..|G2", "..|G2|.."}));
  EXPECT_EQ(round->movesMade, 0) << "the chain rule counts no moves";
}

TEST_F(ChainRules, releasing_a_chain_of_two_hits_nothing_and_clears_it) {
  Start<LinkGame>(kDiagonal);
  Chain({{0, 0}, {1, 1}});
  EXPECT_EQ(ChainLength(), 0u);
  EXPECT_EQ(probe->Count("Hit "), 0u);
  EXPECT_EQ(Items(), (std::vector<std::string>{"G2|G3|G1", "G3|G1|G2", "G1|G2|G1"}));
}

TEST_F(ChainRules, no_chain_starts_off_the_board_on_an_empty_cell_or_while_paused) {
  // The text after the bar is empty, which leaves (1,1) without a piece.
  Start<LinkGame>({"o1|", "o1|o1"});
  // Both drags begin where there is no piece and then cross a real one: a move can't start a
  // chain, it can just extend one.
  Chain({{-1, -1}, {0, 0}});
  Chain({{1, 1}, {1, 0}});
  round->isPaused = true;
  // Unpaused, this drag would link three 1s and hit them, so the pause alone holds it back.
  Chain({{0, 0}, {0, 1}, {1, 0}});
  round->isPaused = false;
  EXPECT_EQ(probe->Count("Hit "), 0u);
  EXPECT_TRUE(sounds->played.empty());
}

TEST(IndicatorView, shows_one_link_per_pair_half_way_and_turned_along_it) {
  engine::TestWorld world;
  auto node = engine::GameObject::Create("indicators");
  auto view = node->AddComponent<IndicatorView>();
  const auto at = [](int x, int y) {
    auto e = std::make_shared<Entity>();
    e->position = {static_cast<float>(x), static_cast<float>(y)};
    return e;
  };
  struct Link {
    engine::Vector3 position;
    float degrees;
  };
  const auto check = [&](const std::vector<Link>& links) {
    ASSERT_EQ(view->indicators.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
      const auto& t = view->indicators[i]->transform();
      EXPECT_EQ(t.parent(), &view->transform());
      EXPECT_NEAR(t.localPosition.x, links[i].position.x, 1e-5);
      EXPECT_NEAR(t.localPosition.y, links[i].position.y, 1e-5);
      const float z = t.localRotation.eulerAngles().z;
      // Compares modulo a full turn, so -90 and 270 agree. The 720 keeps the argument positive,
      // since fmod keeps the sign of its first operand.
      EXPECT_NEAR(std::fmod(z - links[i].degrees + 720.f, 360.f), 0.f, 1e-3) << z;
    }
  };
  view->UpdateIndicators({at(0, 0), at(1, 1), at(2, 1)});
  check({{{0.5f, 0.5f, 0}, 45.f}, {{1.5f, 1.f, 0}, 0.f}});
  // The same kind of links walked backwards: going left gives 180, and going down gives -90, read
  // back as 270.
  view->UpdateIndicators({at(2, 1), at(1, 1), at(1, 0)});
  check({{{1.5f, 1.f, 0}, 180.f}, {{1.f, 0.5f, 0}, 270.f}});
  view->UpdateIndicators({at(2, 1)});
  check({});
  // The list empties at once, but the nodes go at the end of the frame, so the children are
  // counted after a step.
  world.Step();
  EXPECT_EQ(view->transform().childCount(), 0u) << "the earlier indicators are gone";
}

}  // namespace
