// Radius bombs: the radius a match shape makes, the blast patterns and their order, the
// delayed hits, chain reactions, the tap preview and the cell set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle_engine/features/bombs/bomb.h"
#include "puzzle_engine/features/bombs/bomb_patterns.h"
#include "puzzle_engine/features/bombs/explosions.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/kernel/tracking_data.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/matching/swapper.h"

#define BOMB_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) X(Bomb, bomb) X(Swapper, swapper)
GAME_FEATURE_LIST(BombGameFeatures, BOMB_GAME)
class BombGame : public LibraryEvents<BombGameFeatures> {};
GAME_TYPE_NAME(BombGame, "BombGame")

namespace {

class Bombs : public FeatureBoard {
 protected:
  // Fetched anew on each call, because a test may prepare and release the board several times.
  Bomb& bomb() { return *Injector::Get<Bomb>(); }
  // A board of stones (hit, never falling) w wide and h high with the cell given at (x, y).
  static std::vector<std::string> Stones(int w, int h, int x, int y, const std::string& cell) {
    std::vector<std::string> rows;
    // Level rows are written from the top down, so the loop starts at y = h - 1 and the last
    // string is row 0. Stones(3, 1, 1, 0, "b1") gives the single row "x|b1|x".
    for (int row = h - 1; row >= 0; --row) {
      std::string line;
      for (int col = 0; col < w; ++col) line += std::string(col ? "|" : "") + (col == x && row == y ? cell : "x");
      rows.push_back(line);
    }
    return rows;
  }
  // The cells of the hit lines the probe recorded since the last clear, in order.
  std::vector<std::string> Hits(const std::string& type) const {
    std::vector<std::string> cells;
    // Cuts off "Hit " (4 characters) and the type: "Hit Stone(2,0)" leaves "(2,0)". With an empty
    // type every hit line is taken, and the type stays in the text.
    for (const auto& line : probe->Starting("Hit " + type)) cells.push_back(line.substr(4 + type.size()));
    return cells;
  }
};

// A match made of pattern types and counts alone, with no pieces in it; a test that needs an
// active piece sets it afterwards.
std::shared_ptr<Match> MatchOf(std::vector<std::pair<Match::Pattern::Type, int>> patterns) {
  auto match = std::make_shared<Match>();
  for (auto [type, count] : patterns) {
    Match::Pattern p;
    p.type = type;
    p.count = count;
    match->patterns.push_back(p);
  }
  match->UpdateStatistic();
  return match;
}

constexpr auto kLine = Match::Pattern::Type::Line;
constexpr auto kBlock = Match::Pattern::Type::Block;

TEST(BombRadius, match_shapes_give_their_radius) {
  struct Case {
    const char* shape;
    std::vector<std::pair<Match::Pattern::Type, int>> patterns;
    int radius;
  };
  // Crossing lines share a piece, which counts once: four and three make 6 pieces and radius 6 - 2
  // = 4, five and five make 9 and are capped at 5. Beside a block the larger radius wins: a line
  // of four is worth 1, so the block's 2 stays, while a line of five raises it to 3.
  const std::vector<Case> cases = {
      {"straight three", {{kLine, 3}}, 0},
      {"straight four", {{kLine, 4}}, 1},
      {"straight five", {{kLine, 5}}, 3},
      {"three and three crossing", {{kLine, 3}, {kLine, 3}}, 3},
      {"four and three crossing", {{kLine, 4}, {kLine, 3}}, 4},
      {"five and three crossing", {{kLine, 5}, {kLine, 3}}, 5},
      {"five and five crossing", {{kLine, 5}, {kLine, 5}}, 5},
      {"block alone", {{kBlock, 0}}, 2},
      {"block and a line of four", {{kBlock, 0}, {kLine, 4}}, 2},
      {"block and a line of five", {{kBlock, 0}, {kLine, 5}}, 3},
      {"block and two lines of three", {{kBlock, 0}, {kLine, 3}, {kLine, 3}}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Bomb::RadiusFor(*MatchOf(c.patterns)), c.radius) << c.shape;
}

TEST(BombPatternTable, each_radius_is_its_rows_from_the_bottom_left_to_right_without_the_centre) {
  const auto patterns = BombPatterns::Build();
  ASSERT_EQ(patterns.size(), 5u);
  EXPECT_EQ(patterns.at(1), (std::vector<IntVector2>{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(patterns.at(2), (std::vector<IntVector2>{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}));
  // Half-widths of the rows from the bottom row up, per radius.
  const std::vector<std::vector<int>> halfWidths = {
      {0, 1, 0}, {1, 1, 1}, {1, 2, 2, 2, 1}, {1, 2, 3, 3, 3, 2, 1}, {2, 3, 4, 4, 4, 4, 4, 3, 2}};
  // The row widths added up, less the centre: radius 3 has rows of 3, 5, 5, 5 and 3 cells, so 21 -
  // 1 = 20.
  const std::vector<std::size_t> counts = {4, 8, 20, 36, 68};
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    const auto& cells = patterns.at(r);
    EXPECT_EQ(cells.size(), counts[r - 1]);
    std::vector<IntVector2> expected;
    const auto& rows = halfWidths[r - 1];
    // The number of rows is odd, so the integer half gives the lowest row: 9 rows start at dy = -4
    // and end at 4.
    const int bottom = -static_cast<int>(rows.size() / 2);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (int dx = -rows[i]; dx <= rows[i]; ++dx)
        if (dx != 0 || bottom + static_cast<int>(i) != 0) expected.emplace_back(dx, bottom + static_cast<int>(i));
    if (r == 1) expected = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};  // the plus: its middle row skips the centre
    // Compares vectors, not sets, so a change in the order of the cells fails here even when the
    // shape is still right.
    EXPECT_EQ(cells, expected);
  }
}

TEST_F(Bombs, cells_set_up_as_bombs_with_their_radius_and_view) {
  struct Case {
    const char* cell;
    int radius;
    const char* blueprint;
  };
  // A missing, unreadable, zero or negative radius ends as 0 and still makes a bomb with a view
  // name of its own, while 9 comes down to 5 before the view name is built.
  for (const Case& c : {Case{"b1", 1, "Bomb1"}, Case{"b3", 3, "Bomb3"}, Case{"b5", 5, "Bomb5"}, Case{"b9", 5, "Bomb5"},
                        Case{"b", 0, "Bomb0"}, Case{"b0", 0, "Bomb0"}, Case{"b-2", 0, "Bomb0"},
                        Case{"bq", 0, "Bomb0"}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // Emptied for each cell, so that the count below sees only this cell's warnings: one for "b9"
    // and none for the others.
    log().Clear();
    Start<BombGame>({c.cell});
    const auto e = Item(0, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, "Bomb");
    EXPECT_EQ(e->bomb.radius, c.radius);
    EXPECT_EQ(e->blueprint, c.blueprint);
    EXPECT_TRUE(e->swappable && e->trickling && e->triggerBySwapping && e->triggerByDoubleTapping &&
                e->triggerByHitting);
    // Keeps a hit from removing the piece, so that the hit can set it off; the flag turns true
    // once the bomb explodes.
    EXPECT_FALSE(e->destroyOnZeroHitpoints);
    EXPECT_FALSE(e->matchable);
    EXPECT_EQ(e->hitpoints, 1);
    const auto warnings = log().Messages(engine::LogType::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Bomb radius 9 has no pattern, using 5"),
              std::string(c.cell) == "b9" ? 1 : 0);
    Release();
  }
  // Each pass ends with Release, so the board is prepared once more to leave the fixture as the
  // other tests leave it.
  Prepare();
}

TEST_F(Bombs, a_match_leaves_a_bomb_on_its_active_piece_counted_as_a_special_piece) {
  Start<BombGame>({"g1|g1|g1|g1|g2"});
  // The match is built by hand and sent straight to the event, so the test doesn't depend on the
  // match finder. Four in line give radius 1, and the active piece at (2, 0) says where the bomb
  // goes.
  auto match = MatchOf({{kLine, 4}});
  match->activeEntity = Item(2, 0);
  auto tracking = Injector::Get<TrackingData>();
  // The counter is checked as a difference, so its value before the match doesn't matter.
  const int before = tracking->supergems;
  EXPECT_TRUE(events->ProcessMatch(match));
  const auto made = Item(2, 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->type, "Bomb");
  EXPECT_EQ(made->bomb.radius, 1);
  // Definition and configuration are the two halves of the cell text "b1", as if the bomb had been
  // written in the level.
  EXPECT_EQ(made->configuration, "1");
  EXPECT_EQ(made->definition, "b");
  EXPECT_EQ(made->position, engine::Vector2(2.f, 0.f));
  EXPECT_EQ(tracking->supergems, before + 1);
  EXPECT_NE(std::find(pool->entities.begin(), pool->entities.end(), made), pool->entities.end());

  // Three in line give radius 0: the handler turns the match down and the gem stays. It is called
  // directly, so the answer is the bomb's own and not another feature's.
  auto three = MatchOf({{kLine, 3}});
  three->activeEntity = Item(4, 0);
  EXPECT_FALSE(bomb().OnProcessMatch(three));
  EXPECT_EQ(Item(4, 0)->type, "Gem");
}

TEST_F(Bombs, a_blast_shows_at_once_and_hits_the_pattern_cells_and_its_own_0_4_s_later) {
  // With the bomb in the middle of 7 by 7 cells, the whole radius 2 pattern, x and y from 2 to 4,
  // lies on the board.
  Start<BombGame>(Stones(7, 7, 3, 3, "b2"));
  probe->Clear();
  const auto b = Item(3, 3);
  b->triggered = true;  // as the raisers of a trigger mark the piece
  events->Trigger(b, TriggerType::Tap, nullptr);
  // Nothing has been hit yet: the trigger only queues the hits, so the hit point is still there.
  EXPECT_EQ(b->hitpoints, 1);
  EXPECT_TRUE(b->destroyOnZeroHitpoints) << "its own blast removes it";
  EXPECT_EQ(sounds->played.back(), "explosion");
  // 0.375 s stops just short of the 0.4 s hit delay; the next 0.05 s brings the clock to 0.425 s,
  // just past it.
  Seconds(0.375f);
  EXPECT_TRUE(Hits("").empty());
  Seconds(0.05f);
  // A set, because this test checks which cells are hit and not in what order.
  std::set<std::string> hit;
  for (const auto& c : Hits("Stone")) hit.insert(c);
  EXPECT_EQ(hit, (std::set<std::string>{"(2,2)", "(3,2)", "(4,2)", "(2,3)", "(4,3)", "(2,4)", "(3,4)", "(4,4)"}));
  EXPECT_EQ(Hits("Bomb").size(), 1u);
  EXPECT_TRUE(b->willBeDestroyed());
}

TEST_F(Bombs, a_radius_5_bomb_in_a_corner_hits_only_the_cells_on_the_board) {
  Start<BombGame>(Stones(6, 6, 0, 0, "b5"));
  probe->Clear();
  events->Trigger(Item(0, 0), TriggerType::Tap, nullptr);
  Seconds(0.5f);
  std::set<std::string> expected;
  const auto patterns = BombPatterns::Build();
  // The bomb stands at (0, 0), so an offset is also the cell it hits. Of the 68 offsets the 21
  // with no negative part remain; the pattern reaches 4 cells out, so the far edges of the 6 by 6
  // board cut nothing off.
  for (const auto& d : patterns.at(5))
    if (d.x >= 0 && d.y >= 0 && d.x < 6 && d.y < 6) expected.insert(IntVector2(d.x, d.y).ToString());
  const auto hits = Hits("Stone");
  EXPECT_EQ(std::set<std::string>(hits.begin(), hits.end()), expected);
  // The sets above would hide a cell hit twice; comparing the sizes does not.
  EXPECT_EQ(hits.size(), expected.size()) << "each cell once";
}

TEST_F(Bombs, a_cell_whose_piece_left_before_the_hit_is_not_hit) {
  Start<BombGame>(Stones(3, 1, 1, 0, "b1"));
  probe->Clear();
  events->Trigger(Item(1, 0), TriggerType::Tap, nullptr);
  // Removed after the blast has begun but before its hit is due. The hit was queued on this stone,
  // so it goes with it, and only the right-hand neighbour is hit.
  pool->DestroyEntity(Item(0, 0));
  Seconds(0.5f);
  EXPECT_EQ(Hits("Stone"), std::vector<std::string>{"(2,0)"});
}

TEST_F(Bombs, two_bombs_in_each_others_blast_go_off_once_each_0_4_s_apart) {
  Start<BombGame>({"x|x|x|x|x", "x|b1|b1|x|x"});
  probe->Clear();
  // The bombs are side by side and a radius 1 blast reaches one cell to each side, so each lies in
  // the other's pattern.
  const auto first = Item(1, 0), second = Item(2, 0);
  first->triggered = true;  // as a raiser of the trigger marks it
  events->Trigger(first, TriggerType::Tap, nullptr);
  EXPECT_FALSE(second->trickling) << "held in place until the blast arrives";
  Seconds(0.375f);
  // The count includes the trigger raised by the test itself; the second bomb adds its own only
  // when the first blast's hit arrives at 0.4 s.
  EXPECT_EQ(probe->Count("Trigger Bomb"), 1u);
  Seconds(0.05f);
  EXPECT_EQ(probe->Starting("Trigger Bomb"), (std::vector<std::string>{"Trigger Bomb(1,0) Tap", "Trigger Bomb(2,0) Hitpoint"}));
  EXPECT_FALSE(second->willBeDestroyed()) << "the hit set it off instead";
  EXPECT_EQ(second->hitpoints, 1);
  // The clock now stands at 0.825 s, past the second blast's hit, due about 0.8 s after the start.
  Seconds(0.4f);
  // By now the piece may be marked for destruction or already be without its view; either shows
  // that its own blast removed it.
  EXPECT_TRUE(second->willBeDestroyed() || !second->view);
  EXPECT_EQ(probe->Count("Trigger Bomb"), 2u) << "the second blast reaching the first sets nothing off again";
  // Runs on until the board is at rest, so that a late third trigger would be caught too.
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(probe->Count("Trigger Bomb"), 2u);
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "explosion"), 2);
}

TEST_F(Bombs, swapping_a_bomb_sets_it_off_and_is_a_valid_trigger) {
  Start<BombGame>({"x|x|x", "g1|b1|g2"});
  // The first check goes through the event, as a swap would; the second asks the bomb feature
  // directly about a gem, which it must turn down.
  EXPECT_TRUE(events->CheckForValidTriggerBySwapping(Item(1, 0)));
  EXPECT_FALSE(bomb().OnCheckForValidTriggerBySwapping(Item(0, 0)));
  probe->Clear();
  Drag({1, 0}, {0, 0});
  ASSERT_TRUE(RunUntilSettled());
  // The swap must set the bomb off once and cost one move, even though its blast also hits its own
  // cell.
  EXPECT_EQ(probe->Count("Trigger Bomb"), 1u);
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "explosion"), 1);
  EXPECT_EQ(round->movesMade, 1);
}

TEST_F(Bombs, an_inert_bomb_neither_explodes_nor_previews) {
  Start<BombGame>({"x|b0|x"});
  // The cell "b0" makes a bomb of radius 0. OnTrigger answers false for it and no explosion sound
  // is played.
  EXPECT_FALSE(bomb().OnTrigger(Item(1, 0), TriggerType::Tap, nullptr));
  EXPECT_TRUE(sounds->played.empty());
}

TEST_F(Bombs, a_tap_previews_the_pattern_on_open_cells_but_not_for_a_falling_bomb) {
  Start<BombGame>(FeatureLevel{{"x|x|x", "b1|x|x", "x|x|x"}});
  auto container = engine::GameObject::Create("Entities");
  // A fresh container, so that its child count is the number of preview effects and nothing else.
  boardView->entitiesContainer = container;
  const auto b = Item(0, 1);
  bomb().indicateEffectBlueprint->SetAsset(engine::GameObject::Create("IndicateEffect"));  // no asset loader here
  bomb().OnTap(b);
  // The bomb at (0, 1) with radius 1 covers (0, 0), (-1, 1), (1, 1) and (0, 2); without the cell
  // at x = -1 three remain.
  EXPECT_EQ(container->transform().childCount(), 3u) << "the cell off the board's left edge shows nothing";
  // Another empty container, since the first still holds the three effects of the earlier tap.
  auto second = engine::GameObject::Create("Entities");
  boardView->entitiesContainer = second;
  b->move.active = true;
  bomb().OnTap(b);
  EXPECT_EQ(second->transform().childCount(), 0u) << "a falling bomb shows nothing";
}

}  // namespace
