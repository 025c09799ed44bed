// Special gems from match shapes: which piece a match makes, the cells' set-up, the line
// fronts and what stops them, the bomb gem's square, the rainbow's targets and
// conversions, the free-move gem's moves, and the editor's brushes and objectives.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/editor/brush_components.h"
#include "puzzle_engine/features/specials/tests/special_gem_game.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {

constexpr auto kLine = Match::Pattern::Type::Line;
constexpr auto kBlock = Match::Pattern::Type::Block;

// Boards are written as text, one string per row from the top down with "|" between cells, while
// positions count from the bottom left. In a board of three rows the first string is therefore row
// 2.
class SpecialGems : public FeatureBoard {
 protected:
  // A board of stones (hit, never falling) w wide and h high with the cells given.
  static std::vector<std::string> Stones(int w, int h, const std::vector<std::pair<IntVector2, std::string>>& cells) {
    // For example, Stones(3, 1, {{{1, 0}, "b1"}}) gives the single row "x|b1|x". If the list names
    // a cell twice, the later entry wins, because the search doesn't stop at the first find.
    std::vector<std::string> rows;
    for (int row = h - 1; row >= 0; --row) {
      std::string line;
      for (int col = 0; col < w; ++col) {
        std::string cell = "x";
        for (const auto& [p, text] : cells)
          if (p == IntVector2(col, row)) cell = text;
        line += std::string(col ? "|" : "") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }
  // Cuts the cell out of the probe's lines: "Hit " has 4 characters, so for "Stone" the line "Hit
  // Stone(0,1)" is cut after 9 and leaves "(0,1)". An empty type accepts hits on anything and
  // keeps the type name in the result. Being a set, the result shows which cells were hit, not how
  // often.
  std::set<std::string> Hits(const std::string& type) const {
    std::set<std::string> cells;
    for (const auto& line : probe->Starting("Hit " + type)) cells.insert(line.substr(4 + type.size()));
    return cells;
  }
  // Builds a match by hand from the pattern list, without needing the shape on the board. Only the
  // active piece is entered as an entity. The statistic is updated after the patterns are filled
  // in, so that it covers them.
  std::shared_ptr<Match> MatchAt(IntVector2 active, std::vector<std::pair<Match::Pattern::Type, int>> patterns) {
    auto match = std::make_shared<Match>();
    for (auto [type, count] : patterns) {
      Match::Pattern p;
      p.type = type;
      p.count = count;
      match->patterns.push_back(p);
    }
    match->UpdateStatistic();
    match->activeEntity = Item(active.x, active.y);
    match->entities.push_back(match->activeEntity);
    return match;
  }
};

TEST_F(SpecialGems, match_shapes_make_their_piece_in_list_order) {
  struct Case {
    const char* shape;
    std::vector<std::pair<Match::Pattern::Type, int>> patterns;
    IntVector2 swapFrom;
    const char* definition;  // none: no feature takes the match
  };
  // The active piece sits at (1,1), so swapFrom gives the direction: (1,2) shares its column and
  // makes a V, while (2,1) and the untouched (0,0) lie in other columns and make an H. Where
  // shapes overlap, the expected piece shows which feature wins; a block with a line of four is
  // taken by none.
  const std::vector<Case> cases = {
      {"line of three", {{kLine, 3}}, {1, 2}, nullptr},
      {"line of four, column kept", {{kLine, 4}}, {1, 2}, "V"},
      {"line of four, column changed", {{kLine, 4}}, {2, 1}, "H"},
      {"line of four, never swapped", {{kLine, 4}}, {0, 0}, "H"},
      {"L or T of three and three", {{kLine, 3}, {kLine, 3}}, {1, 2}, "b"},
      {"four crossing three", {{kLine, 4}, {kLine, 3}}, {1, 2}, "b"},
      {"line of five", {{kLine, 5}}, {1, 2}, "r"},
      {"five crossed by three", {{kLine, 5}, {kLine, 3}}, {1, 2}, "r"},
      {"2 by 2 block", {{kBlock, 0}}, {1, 2}, "f"},
      {"3 by 2 rectangle: bomb gem first", {{kBlock, 0}, {kLine, 3}, {kLine, 3}}, {1, 2}, "b"},
      {"block with a line of three", {{kBlock, 0}, {kLine, 3}}, {1, 2}, "f"},
      {"block with a line of four", {{kBlock, 0}, {kLine, 4}}, {1, 2}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    Prepare();
    Start<SpecialGemGame>({"g1|g2|g3", "g2|g3|g1", "g3|g1|g2"});
    const auto active = Item(1, 1);
    // No swap is played here, so its origin is written by hand; the line gem's direction depends
    // on it.
    active->swap.from = c.swapFrom;
    const auto match = MatchAt({1, 1}, c.patterns);
    // Counts the match as taken if ProcessMatch returns false or if the active piece has been
    // given a replacement.
    const bool taken = !events->ProcessMatch(match) || active->replaceBy;
    if (!c.definition) {
      EXPECT_FALSE(active->replaceBy);
      // This early way out has to release the board too, since the next round prepares a new one.
      Release();
      continue;
    }
    EXPECT_TRUE(taken);
    ASSERT_TRUE(active->replaceBy);
    const auto& made = active->replaceBy;
    EXPECT_EQ(made->definition, c.definition);
    // The new piece is aimed at the active piece's cell, although it is not on the board yet.
    EXPECT_EQ(made->move.target, IntVector2(1, 1));
    EXPECT_EQ(std::find(pool->entities.begin(), pool->entities.end(), made), pool->entities.end())
        << "joins the board when the active piece is removed";
    // A rainbow belongs to no colour, so only the other pieces have to inherit the active one's.
    if (std::string(c.definition) != "r") EXPECT_EQ(made->color, active->color);
    Release();
  }
}

TEST_F(SpecialGems, a_line_of_four_made_by_a_swap_becomes_a_line_gem_across_the_swap) {
  struct Case {
    const char* swap;
    std::vector<std::string> rows;
    engine::Vector2 from, to;
    IntVector2 gem;
    const char* definition;
  };
  // In the first board the red piece at (2,1) trades places with the g3 below it, which completes
  // g1 in columns 0 to 3 of the bottom row. In the second the red piece at (4,0) moves left to
  // column 3 and completes the same line. The gem appears where the dragged piece ends up.
  for (const Case& c : {Case{"upward swap", {"x|x|g1|x|x", "g1|g1|g3|g1|g2"}, {2, 1}, {2, 0}, {2, 0}, "V"},
                        Case{"sideways swap", {"x|x|x|x|x", "g1|g1|g1|g2|g1"}, {4, 0}, {3, 0}, {3, 0}, "H"}}) {
    SCOPED_TRACE(c.swap);
    Prepare();
    Start<SpecialGemGame>(c.rows);
    Drag(c.from, c.to);
    std::shared_ptr<Entity> gem;
    // Swapping and matching take several frames, so the cell is read again after each one, for at
    // most 120. The gem is still null at the first check, which IsLineGem has to accept.
    for (int i = 0; i < 120 && !LineGem::IsLineGem(gem); ++i) {
      Frame();
      gem = Item(c.gem.x, c.gem.y);
    }
    ASSERT_TRUE(LineGem::IsLineGem(gem));
    EXPECT_EQ(gem->definition, c.definition);
    EXPECT_EQ(gem->lineGem.vertical, std::string(c.definition) == "V");
    EXPECT_EQ(gem->color, EntityColor::Red);
    Release();
  }
}

TEST_F(SpecialGems, cells_set_up_each_piece_and_unreadable_colours_read_0) {
  struct Case {
    const char* cell;
    const char* type;
    std::int32_t colour;
    const char* blueprint;
  };
  // A missing, non-numeric or negative colour reads as 0, as with "f", "Vz" and "b-1", and a real
  // colour is then assigned when the board starts. The rainbow's -1 is only a filler in this
  // table: both colour checks skip it.
  for (const Case& c : {Case{"H2", "LineGem", 2, "LineGemH"}, Case{"V5", "LineGem", 5, "LineGemV"},
                        Case{"Vz", "LineGem", 0, "LineGemV"}, Case{"b3", "BombGem", 3, ""},
                        Case{"b-1", "BombGem", 0, ""}, Case{"r", "Rainbow", -1, "Rainbow"},
                        Case{"f4", "FreeMoveGem", 4, ""}, Case{"f", "FreeMoveGem", 0, ""}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    Start<SpecialGemGame>({std::string(c.cell) + "|x"});
    const auto e = Item(0, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->blueprint, c.blueprint);
    EXPECT_TRUE(e->swappable && e->trickling && e->triggerBySwapping);
    const bool rainbow = std::string(c.type) == "Rainbow";
    if (!rainbow && c.colour != 0) EXPECT_EQ(static_cast<std::int32_t>(e->color), c.colour);
    if (!rainbow && c.colour == 0) EXPECT_TRUE(EntityColorExtensions::IsActualColor(e->color)) << "colour assignment picked one";
    EXPECT_EQ(e->matchable, !rainbow);
    // A bomb gem goes off when it is hit, the other pieces when they are destroyed. The tests
    // below choose their trigger type accordingly: Hitpoint for bombs, Destroyed for the rest.
    EXPECT_EQ(e->triggerByHitting, std::string(c.type) == "BombGem");
    EXPECT_EQ(e->triggerByDestroying, std::string(c.type) != "BombGem");
    if (std::string(c.type) == "BombGem") EXPECT_EQ(e->bombGem.radius, BombGem::SMALL_RADIUS);
    if (std::string(c.type) == "FreeMoveGem") EXPECT_EQ(e->freeMoves.amount, 1);
    if (std::string(c.type) == "LineGem") EXPECT_EQ(e->lineGem.horizontal, c.cell[0] == 'H');
    Release();
  }
}

TEST_F(SpecialGems, line_fronts_run_to_the_board_edge_or_end_on_a_blocker) {
  struct Case {
    const char* name;
    const char* gem;
    IntVector2 at;
    std::vector<IntVector2> blockers;
    std::set<std::string> hit;  // stones
  };
  // A blocker is hit itself and ends the front behind it: with one at (1,5), the stone at (1,6) is
  // missing from the expected set. The front running the other way is not affected and still
  // reaches (1,0).
  const std::vector<Case> cases = {
      {"upright, blocker three above", "V1", {1, 2}, {{1, 5}}, {"(1,0)", "(1,1)", "(1,3)", "(1,4)", "(1,5)"}},
      {"upright at the top visible row", "V1", {1, 6}, {}, {"(1,0)", "(1,1)", "(1,2)", "(1,3)", "(1,4)", "(1,5)"}},
      {"across, blocker on the left", "H1", {1, 2}, {{0, 2}}, {"(0,2)", "(2,2)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    Start<SpecialGemGame>(Stones(3, 7, {{c.at, c.gem}}));
    // The blockers are ordinary stones with the flag switched on, so they still appear among the
    // stone hits.
    for (const auto& b : c.blockers) Item(b.x, b.y)->blockSupergemPropagation = true;
    probe->Clear();
    const auto gem = Item(c.at.x, c.at.y);
    events->Trigger(gem, TriggerType::Destroyed, nullptr);
    EXPECT_TRUE(gem->triggered);
    Seconds(0.1f);
    EXPECT_TRUE(Hits("").empty()) << "the hits come 0.4 s after each explosion";
    // Now 1.3 s have passed in total. The longest run here is 6 cells, due after 6 × 0.06 + 0.4 =
    // 0.76 s, so a missing cell was really spared and is not just late.
    Seconds(1.2f);
    EXPECT_EQ(Hits("Stone"), c.hit);
    EXPECT_EQ(Hits("LineGem").size(), 1u) << "the gem's own cell once";
    Release();
  }
}

TEST_F(SpecialGems, a_line_front_moves_one_cell_each_half_move_time) {
  Start<SpecialGemGame>(Stones(1, 6, {{{0, 0}, "V1"}}));
  EXPECT_FLOAT_EQ(Injector::Get<LineGem>()->PropagationDelay(), 0.06f);
  probe->Clear();
  events->Trigger(Item(0, 0), TriggerType::Destroyed, nullptr);
  // Cell k explodes k × 0.06 s after the gem and is hit 0.4 s after that.
  Seconds(0.4f + 2 * 0.06f + 0.01f);
  // The clock stands at 0.53 s. Cell 2 was due at 0.52 s and cell 3 is due at 0.58 s, so exactly
  // two stones have been hit.
  EXPECT_EQ(Hits("Stone"), (std::set<std::string>{"(0,1)", "(0,2)"}));
}

TEST_F(SpecialGems, a_piece_that_arrives_after_the_gem_went_off_is_spared) {
  Start<SpecialGemGame>(Stones(1, 4, {{{0, 0}, "V1"}}));
  const auto late = Item(0, 2);
  // Dates the stone's arrival one second ahead, which makes it later than the trigger below.
  late->timeAddedToEntities = Engine::time + 1.f;
  probe->Clear();
  events->Trigger(Item(0, 0), TriggerType::Destroyed, nullptr);
  Seconds(1.f);
  // The stone at (0,3), behind the late one, is absent as well. It would have been due at 3 × 0.06
  // + 0.4 = 0.58 s, so the front does not go on past the late piece.
  EXPECT_EQ(Hits("Stone"), (std::set<std::string>{"(0,1)"}));
}

TEST_F(SpecialGems, a_bomb_gem_hits_its_square_rows_and_columns_twice) {
  Start<SpecialGemGame>(Stones(3, 3, {{{1, 1}, "b1"}}));
  // Two hitpoints make one hit and two hits distinguishable: a stone in the gem's row or column
  // ends at 0, a diagonal one at 1.
  for (const auto& e : pool->entities)
    if (e->type == "Stone") e->hitpoints = 2;
  probe->Clear();
  const auto gem = Item(1, 1);
  events->Trigger(gem, TriggerType::Hitpoint, nullptr);
  Frame();
  EXPECT_EQ(Item(1, 2)->hitpoints, 0) << "above: two hits";
  EXPECT_EQ(Item(0, 1)->hitpoints, 0) << "beside: two hits";
  EXPECT_EQ(Item(0, 0)->hitpoints, 1) << "diagonal: one hit";
  EXPECT_EQ(Item(2, 2)->hitpoints, 1);
  // The 3 by 3 square without the gem's own cell. Stones hit twice count once, because Hits
  // returns a set.
  EXPECT_EQ(Hits("Stone").size(), 8u);
  // The removal time is counted from the moment of the trigger. Engine::time has moved on by one
  // frame since then, so that frame is subtracted before the 0.4 s are added.
  EXPECT_FLOAT_EQ(Item(1, 2)->timeToRemove, Engine::time - LibraryBoard::kFrame + 0.4f);
  ASSERT_FALSE(log().Messages(engine::LogType::Log).empty());
}

TEST_F(SpecialGems, a_bomb_gem_spares_its_match_and_a_blocker_shields_the_cells_behind) {
  Start<SpecialGemGame>(Stones(5, 5, {{{2, 2}, "b1"}}));
  auto config = Injector::Get<Configuration>();
  // Sets the delay of each ring around the gem: the first is hit after 0.2 s, the second after 0.4
  // s. The times checked below follow from these two values.
  config->core.animations.bombGem->propagationDuration = {0.2f, 0.4f};
  const auto gem = Item(2, 2);
  gem->bombGem.radius = BombGem::BIG_RADIUS;
  Item(3, 2)->blockSupergemPropagation = true;
  auto match = std::make_shared<Match>();
  // Three stones share the gem's match, one in the first ring and two in the second. The one at
  // (4,4) lies on the diagonal, so it shows that rings are squares.
  match->entities = {gem, Item(2, 3), Item(2, 4), Item(4, 4)};
  gem->matched = true;
  // The match's pieces within the radius wait for the blast.
  Injector::Get<BombGem>()->OnProcessMatch(match);
  // Made up of the second ring's 0.4 s and another 0.4 s until removal, so the piece stays until
  // the blast has reached it.
  EXPECT_FLOAT_EQ(Item(2, 4)->timeToRemove, Engine::time + 0.4f + 0.4f);
  EXPECT_FLOAT_EQ(Item(4, 4)->timeToRemove, Engine::time + 0.8f);
  // Clears the waiting times just checked, so that they play no part in the blast that follows.
  for (const auto& e : match->entities) e->timeToRemove = 0;
  probe->Clear();
  events->Trigger(gem, TriggerType::Hitpoint, match);
  Seconds(0.1f);
  EXPECT_EQ(Hits("Stone").size(), 0u) << "nothing before the first ring's 0.2 s";
  // At 0.6 s in total both rings are through, so a stone without a hit was left out on purpose.
  Seconds(0.5f);
  const auto hit = Hits("Stone");
  EXPECT_FALSE(hit.count("(2,3)")) << "in the match";
  EXPECT_TRUE(hit.count("(3,2)")) << "the blocker itself";
  EXPECT_FALSE(hit.count("(4,2)")) << "behind the blocker";
  EXPECT_TRUE(hit.count("(4,3)")) << "another direction";
  EXPECT_TRUE(hit.count("(0,0)"));
  EXPECT_TRUE(Hits("BombGem").empty()) << "matched: the match hits it";
}

TEST_F(SpecialGems, a_bomb_gem_hit_looks_its_cell_up_when_it_runs) {
  Start<SpecialGemGame>(Stones(3, 1, {{{1, 0}, "b1"}}));
  probe->Clear();
  events->Trigger(Item(1, 0), TriggerType::Hitpoint, nullptr);
  // The stone vanishes between the trigger and the frame that carries out the hits. It is taken
  // out of both the pool and the grid, so the planned hit finds an empty cell and must do nothing
  // there.
  pool->DestroyEntity(Item(0, 0));
  grid->SetItem(IntVector2(0, 0), nullptr);
  Frame();
  EXPECT_EQ(Hits("Stone"), (std::set<std::string>{"(2,0)"}));
}

TEST_F(SpecialGems, a_rainbow_swapped_with_a_colour_hits_that_colour_then_itself) {
  Start<SpecialGemGame>({"g1|g2|g1", "r|g1|g3", "g2|g3|g1"});
  const auto rainbow = Item(0, 1);
  // The rainbow looks for its partner in the cell it came from, since after a swap the other piece
  // stands there. Here that is the red g1 at (1,1).
  rainbow->swap.from = IntVector2(1, 1);
  EXPECT_TRUE(events->CheckForValidTriggerBySwapping(rainbow));
  probe->Clear();
  events->Trigger(rainbow, TriggerType::Swap, nullptr);
  auto& feature = *Injector::Get<Rainbow>();
  EXPECT_EQ(feature.items.size(), 4u) << "the red pieces";
  EXPECT_TRUE(rainbow->move.active);
  EXPECT_FALSE(rainbow->swappable);
  // Each target adds one DELAY_PER_COLOR, so four red pieces wait for four of them plus the fixed
  // extra. The test looks 0.03 s before that moment and 0.02 s after it.
  const float targetsDue = 4 * Rainbow::DELAY_PER_COLOR + Rainbow::ADDITIONAL_DELAY_BEFORE_TRIGGERING_EXPLOSION;
  Seconds(targetsDue - 0.03f);
  EXPECT_TRUE(Hits("").empty());
  Seconds(0.05f);
  EXPECT_EQ(Hits("Gem").count("(0,2)") + Hits("Gem").count("(1,1)") + Hits("Gem").count("(2,2)") +
                Hits("Gem").count("(2,0)"),
            4u);
  EXPECT_TRUE(Hits("Rainbow").empty());
  // The rainbow itself is hit last, after a further delay that starts once its targets have
  // exploded.
  Seconds(Rainbow::DELAY_FOR_HITTING_RAINBOW_AFTER_EXPLOSION_TRIGGERED);
  EXPECT_EQ(Hits("Rainbow").size(), 1u);
  // The rainbow has taken over its partner's colour by now.
  EXPECT_EQ(rainbow->color, EntityColor::Red);
  EXPECT_EQ(sounds->played.back(), "explosion");
}

TEST_F(SpecialGems, a_rainbow_turns_the_partners_colour_into_copies_of_a_special_partner) {
  struct Case {
    const char* partner;
    const char* type;
  };
  for (const Case& c : {Case{"H1", "LineGem"}, Case{"b1", "BombGem"}}) {
    SCOPED_TRACE(c.partner);
    Prepare();
    // The partner at (1,1) is a red special piece, and the two red gems in the top row are the
    // ones to convert. The corner that was red in the previous test is a stone here, so no third
    // gem changes.
    Start<SpecialGemGame>({"g1|g2|g1", std::string("r|") + c.partner + "|g3", "g2|g3|x"});
    const auto rainbow = Item(0, 1);
    rainbow->swap.from = IntVector2(1, 1);
    events->Trigger(rainbow, TriggerType::Swap, nullptr);
    for (const IntVector2 p : {IntVector2(0, 2), IntVector2(2, 2)}) {
      EXPECT_EQ(Item(p.x, p.y)->type, c.type);
      // Converting must not set the copies off at once: they wait, still red, for the rainbow's
      // hit. A copied line gem also keeps its partner's direction.
      EXPECT_FALSE(Item(p.x, p.y)->triggered);
      EXPECT_EQ(Item(p.x, p.y)->color, EntityColor::Red);
    }
    if (std::string(c.type) == "LineGem") EXPECT_TRUE(Item(0, 2)->lineGem.horizontal);
    // Cleared after the conversion, so that a trigger found below comes from the explosion phase.
    probe->Clear();
    Seconds(2.f);
    // Each converted gem went off when the rainbow's hit reached it.
    EXPECT_GE(probe->Count("Trigger " + std::string(c.type) + "(0,2)"), 1u);
    Release();
  }
}

TEST_F(SpecialGems, two_rainbows_target_every_item_and_a_lone_rainbow_only_itself) {
  Start<SpecialGemGame>({"g1|g2|g1", "r|r|g3", "g2|g3|x"});
  const auto rainbow = Item(0, 1);
  rainbow->swap.from = IntVector2(1, 1);
  events->Trigger(rainbow, TriggerType::Swap, nullptr);
  // Nine is the full 3 by 3 board: with a second rainbow as partner, the choice is not limited to
  // one colour and the stone is a target too.
  EXPECT_EQ(Injector::Get<Rainbow>()->items.size(), 9u);
  Release();

  Prepare();
  // Only stones surround this rainbow, so it finds no partner colour and its target list stays
  // empty. It still has to hit itself, which the checks at 0.69 s and 0.71 s place at about 0.7 s.
  Start<SpecialGemGame>(Stones(3, 3, {{{1, 1}, "r"}}));
  probe->Clear();
  events->Trigger(Item(1, 1), TriggerType::Destroyed, nullptr);
  EXPECT_TRUE(Injector::Get<Rainbow>()->items.empty());
  Seconds(0.69f);
  EXPECT_TRUE(Hits("").empty());
  Seconds(0.02f);
  EXPECT_EQ(Hits("Rainbow").size(), 1u);
}

TEST_F(SpecialGems, a_destroyed_rainbow_takes_a_coloured_neighbour_as_partner) {
  // No swap took place, so the partner comes from the neighbours: the only coloured one is the g2
  // at (2,1). The second target is the other g2 below it, which does not touch the rainbow's
  // sides.
  Start<SpecialGemGame>({"x|x|x", "x|r|g2", "x|x|g2"});
  events->Trigger(Item(1, 1), TriggerType::Destroyed, nullptr);
  EXPECT_EQ(Injector::Get<Rainbow>()->items.size(), 2u) << "both green pieces";
}

TEST_F(SpecialGems, a_free_move_gem_gives_its_move_back_when_the_particles_arrive) {
  Start<SpecialGemGame>({"f2|x"});
  // The round counts moves made, not moves left, so giving one back lowers the number from 10 to
  // 9. It must not change when the gem goes off but about 1 s later, between the checks at 0.98 s
  // and 1.02 s.
  round->movesMade = 10;
  events->Trigger(Item(0, 0), TriggerType::Destroyed, nullptr);
  Seconds(0.98f);
  EXPECT_EQ(round->movesMade, 10);
  Seconds(0.04f);
  EXPECT_EQ(round->movesMade, 9);
}

TEST_F(SpecialGems, the_editor_offers_each_piece_per_colour_and_as_an_objective) {
  Start<SpecialGemGame>({"g1|g2"});
  LevelEditorViewConfig config;
  auto holder = engine::GameObject::Create("Sprites");
  auto sprites = holder->AddComponent<SpriteView>();
  // Three sprites go with the three entries per coloured piece expected below: one without a
  // colour, then colours 1 and 2.
  sprites->sprites.resize(3);
  config.lineGemHorizontalSpriteView = sprites;
  config.lineGemVerticalSpriteView = sprites;
  config.bombGemSpriteView = sprites;
  config.freeMoveGemSpriteView = sprites;
  // The features are given the address of this local object, so it has to stay in scope during the
  // brush and objective calls below.
  Injector::Get<LineGem>()->levelEditorViewConfig = &config;
  Injector::Get<BombGem>()->levelEditorViewConfig = &config;
  Injector::Get<Rainbow>()->levelEditorViewConfig = &config;
  Injector::Get<FreeMoveGem>()->levelEditorViewConfig = &config;
  std::vector<std::shared_ptr<BrushGroup>> groups;
  events->LevelEditorInitBrushes(groups);
  std::vector<std::string> names;
  for (const auto& g : groups) names.push_back(g->name);
  for (const char* name : {"LineGem BrushGroup", "BombGem BrushGroup", "Rainbow BrushGroup", "FreeMoveGem BrushGroup"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Lists the cell texts a group can paint, in brush order. Brushes of another kind than
  // SimpleBrush are passed over, and an unknown group name gives an empty list.
  const auto painted = [&](const std::string& group) {
    std::vector<std::string> cells;
    for (const auto& g : groups)
      if (g->name == group)
        for (const auto& b : g->brushes)
          if (auto* simple = dynamic_cast<SimpleBrush*>(b.get())) cells.push_back(simple->Component().DefinitionPlusConfiguration());
    return cells;
  };
  // Each colour offers both directions before the next colour follows, so the order of this list
  // is part of the check.
  EXPECT_EQ(painted("LineGem BrushGroup"), (std::vector<std::string>{"H", "V", "H1", "V1", "H2", "V2"}));
  EXPECT_EQ(painted("BombGem BrushGroup"), (std::vector<std::string>{"b", "b1", "b2"}));
  EXPECT_EQ(painted("FreeMoveGem BrushGroup"), (std::vector<std::string>{"f", "f1", "f2"}));
  EXPECT_EQ(painted("Rainbow BrushGroup"), (std::vector<std::string>{"r"}));
  std::vector<std::shared_ptr<Objective>> objectives;
  events->LevelEditorInitPossibleObjectives(objectives);
  std::vector<std::string> types;
  // Joins type and colour number, so "BombGem0" is the objective with colour value 0. The exact
  // comparison also fixes the order of the objectives and rules out further ones.
  for (const auto& o : objectives) types.push_back(o->type + std::to_string(static_cast<int>(o->color)));
  EXPECT_EQ(types, (std::vector<std::string>{"Rainbow0", "BombGem0", "LineGem0", "FreeMoveGem0"}));
}

}  // namespace
