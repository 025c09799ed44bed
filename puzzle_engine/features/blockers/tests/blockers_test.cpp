// The item-layer blockers: set-up from the cell codes, the board's hit rules on them
// (matches beside them, hits on their cell, what reaches the floor below), exploding
// chains and their one-second guard, growth after settled moves, and water flooding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

#include "puzzle_engine/features/blockers/tests/blocker_games.h"
#include "puzzle_engine/level/entity_type.h"

namespace {

// Adds nothing to ObstacleBoard; it gives the suite its name, and the tests use the inherited
// Goal, MatchOf, Matched and hit().
class Blockers : public ObstacleBoard {};

// Builds one small board per cell code and compares the entity with a table row. It also pins what
// Configure leaves alone: hitable and destroyOnZeroHitpoints must be true although no Configure of
// the plain blockers writes them.
TEST_F(Blockers, each_plain_blocker_takes_its_flags_and_hit_points_from_its_cell) {
  struct Case {
    const char* cell;
    const char* type;
    std::int32_t hitpoints;
    // The rows below are filled by position, so a flag added or moved here shifts the meaning of
    // every row.
    bool trickling, swappable, hitBlocking, byNeighbours, blocksSpecials, targetable;
  };
  const Case cases[] = {
      {"s3", "StaticBlocker", 3, false, false, false, true, false, false},
      {"S2", "StrongStaticBlocker", 2, false, false, false, true, true, false},
      {"\u00DF4", "StrongTricklingBlocker", 4, true, false, false, true, true, false},
      {"T2", "SwappableTricklingBlocker", 2, true, true, true, true, false, true},
      {"d3", "Dirt", 3, true, false, true, true, false, false},
      {"g5", "Gold", 1, true, false, false, true, false, false},
      {"G2", "Granite", 2, true, false, true, false, false, false},
      {">2", "GrowingStaticBlocker", 2, false, false, false, true, false, false},
      // The hit-point rule: a number above 1, anything else 1.
      {"s", "StaticBlocker", 1, false, false, false, true, false, false},
      {"s0", "StaticBlocker", 1, false, false, false, true, false, false},
      {"s1", "StaticBlocker", 1, false, false, false, true, false, false},
      {"s-4", "StaticBlocker", 1, false, false, false, true, false, false},
      {"sx", "StaticBlocker", 1, false, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // The gem lands on (0, 0) and the blocker under test on (1, 0). Prepare and Release frame each
    // case, so that no board carries over into the next.
    Start<StillObstacleGame>(FeatureLevel{{std::string("o1|") + c.cell}});
    const auto e = Item(1, 0);
    // A failed ASSERT returns from the whole test, so the remaining rows are then not tried.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->hitpoints, c.hitpoints);
    EXPECT_TRUE(e->blocking);
    EXPECT_TRUE(e->hitable);
    EXPECT_TRUE(e->destroyOnZeroHitpoints);
    EXPECT_EQ(e->trickling, c.trickling);
    EXPECT_EQ(e->swappable, c.swappable);
    EXPECT_EQ(e->hitBlocking, c.hitBlocking);
    EXPECT_EQ(e->hittableByNeighbors, c.byNeighbours);
    EXPECT_EQ(e->blockSupergemPropagation, c.blocksSpecials);
    EXPECT_EQ(e->colorRemover.targetable, c.targetable);
    Release();
  }
}

TEST_F(Blockers, matches_beside_them_and_hits_on_their_cell_take_points_and_count_for_their_goal) {
  // A match at (0, 0) beside the blocker at (1, 0), then a hit on the blocker's cell,
  // which lies on a floor with one hit point.
  struct Case {
    const char* cell;
    std::int32_t afterMatch, afterCellHit;
    // The match beside the blocker is no hit on this cell; the floor can lose its point to the
    // second hit only if the piece lets it through.
    std::int32_t floorAfter;  // the floor keeps its point under hit-blocking pieces
  };
  // Granite is the row that ignores the match: 3 stays 3, then the cell hit makes it 2. The others
  // go 3, 2, 1.
  const Case cases[] = {{"s3", 2, 1, 0}, {"S3", 2, 1, 0}, {"\u00DF3", 2, 1, 0}, {"T3", 2, 1, 1},
                        {"d3", 2, 1, 1}, {"G3", 3, 2, 1}, {">3", 2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // The first list holds the item rows, the second the field rows, so "|b1" puts a floor with
    // one hit point under the blocker alone.
    Start<StillObstacleGame>(FeatureLevel{{std::string("o1|") + c.cell}, {"|b1"}});
    const auto blocker = Item(1, 0);
    // Made before the first hit, since it counts from here on. At most two points are taken, so
    // the target of 10 stays out of reach.
    const auto goal = Goal(blocker->type, 10, EntityColor::None);
    Matched(Item(0, 0), MatchOf({Item(0, 0)}));
    EXPECT_EQ(blocker->hitpoints, c.afterMatch);
    hit().HitPosition(blocker);
    EXPECT_EQ(blocker->hitpoints, c.afterCellHit);
    // No frame has run since the hit, so a floor that is down to 0 can still be read from the
    // grid.
    EXPECT_EQ(grid->GetField(1, 0)->hitpoints, c.floorAfter);
    // Relies on every row starting with 3 points: "s3" ends at 1 and counts 2, "G3" ends at 2 and
    // counts 1.
    EXPECT_EQ(goal->currentAmount, 3 - c.afterCellHit) << "one per point taken";
    Release();
  }
}

TEST_F(Blockers, gold_breaks_on_its_first_hit_and_leaves_the_board) {
  Start<StillObstacleGame>({"o1|g4"});
  hit().HitPosition(Item(1, 0));
  // The hit only marks the piece, which is still in its cell; the next frame takes it off the
  // board and raises the event.
  EXPECT_TRUE(Item(1, 0)->willBeDestroyed());
  Frame();
  EXPECT_FALSE(Item(1, 0));
  EXPECT_EQ(probe->Count("EntityDestroyed Gold"), 1u);
}

TEST_F(Blockers, a_match_beside_an_exploding_blocker_hits_it_twice_and_each_hit_spreads_to_the_neighbours) {
  // Rows are written from top to bottom while y counts upwards, so the last row is y = 0 and the
  // gem "o1" below the exploding blocker is at (1, 0).
  Start<StillObstacleGame>({"o2|s5|o3",  //
                            "s5|e3|s5",  //
                            "o4|o1|o5"});
  const auto exploding = Item(1, 1);
  ASSERT_TRUE(exploding->hitable) << "hitable from the level start";
  const auto gem = Item(1, 0);
  Matched(gem, MatchOf({gem}));
  EXPECT_EQ(exploding->hitpoints, 1) << "the match's hit and the extra hit of its own cell";
  // Exact equality holds because no frame has moved the clock since the match.
  EXPECT_EQ(exploding->explodingBlocker.lastHitTime, Engine::time);
  // A frame is 1/64 s: six make 0.094 s, just short of the 0.1 s delay of the spread, and the two
  // further ones make 0.125 s, just past it.
  Frames(6);  // 0.094 s
  EXPECT_EQ(Item(2, 1)->hitpoints, 5) << "not before 0.1 s";
  Frames(2);
  // The static blockers to the right, above and to the left each go from 5 to 3, one point for
  // each of the two hits that the exploding blocker took.
  for (IntVector2 cell : {IntVector2(2, 1), IntVector2(1, 2), IntVector2(0, 1)})
    EXPECT_EQ(grid->GetItem(cell)->hitpoints, 3) << cell.ToString() << ": hit by both spreads";
  EXPECT_EQ(Item(1, 0), nullptr) << "the matched gem is gone; its empty cell takes nothing";
  EXPECT_EQ(Item(0, 0)->hitpoints, 1) << "diagonal cells are not reached";
}

// One hit starts a chain that needs no further input: each spread hits the other exploding
// blocker, whose own hit spreads back.
TEST_F(Blockers, two_exploding_blockers_side_by_side_hit_each_other_until_both_are_gone) {
  Start<StillObstacleGame>({"e3|e3|s9"});
  // Held from the start so that its hit points can still be read once the piece has left the
  // board.
  const auto right = Item(1, 0);
  hit().HitPosition(Item(0, 0));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(Item(0, 0));
  EXPECT_FALSE(Item(1, 0));
  EXPECT_EQ(probe->Count("EntityDestroyed ExplodingBlocker"), 2u);
  EXPECT_LT(Item(2, 0)->hitpoints, 9) << "the right one's spreads reached the static blocker";
  EXPECT_EQ(right->hitpoints, 0);
}

TEST_F(Blockers, an_exploding_blocker_hit_within_the_last_second_is_reached_only_through_its_cells_top_piece) {
  // The right exploding blocker lies under a chain, which neighbours cannot hit.
  Start<StillObstacleGame>(FeatureLevel{{"e5|e5"}, {}, {"|c5"}});
  const auto chain = grid->GetCover(1, 0);
  const auto right = Item(1, 0);
  hit().HitPosition(Item(0, 0));
  // Long enough for the spread, which comes 0.1 s after the hit, and well within the one-second
  // guard.
  Seconds(0.125f);
  EXPECT_EQ(chain->hitpoints, 4) << "an exploding blocker not hit for a second takes the hit at its cell";
  EXPECT_EQ(right->hitpoints, 5) << "the chain stops it";

  // The chain kept the first spread from the right blocker, so its recent hit has to be written by
  // hand. With it set, the second spread may no longer go through the cell, and the chain stays at
  // 4.
  right->explodingBlocker.lastHitTime = Engine::time;  // as if just hit
  hit().HitPosition(Item(0, 0));
  Seconds(0.125f);
  EXPECT_EQ(chain->hitpoints, 4) << "within the second: only a cover hittable by neighbours would take it";
}

TEST_F(Blockers, an_exploding_blocker_takes_hits_only_0_2_s_after_it_arrives) {
  Start<StillObstacleGame>({"o1|e2|s5"});
  const auto exploding = Item(1, 0);
  // Both flags are switched off by hand to put the blocker into the state of one that has not yet
  // arrived; the event then starts the 0.2 s wait.
  exploding->hitable = false;
  exploding->hittableByNeighbors = false;
  events->EntityArrived(exploding);
  // Drops the events recorded so far, so that the count of "Hit" below covers just the hit that
  // follows.
  probe->Clear();
  hit().HitPosition(exploding);
  // Past the 0.1 s after which a spread would have reached the static blocker, but before the 0.2
  // s at which the flags come back. The further 0.1 s below crosses that mark.
  Seconds(0.125f);
  EXPECT_EQ(exploding->hitpoints, 2);
  EXPECT_EQ(probe->Count("Hit"), 0u) << "no hit event, so nothing spreads";
  EXPECT_EQ(Item(2, 0)->hitpoints, 5);
  Seconds(0.1f);
  EXPECT_TRUE(exploding->hitable);
  EXPECT_TRUE(exploding->hittableByNeighbors);
}

TEST_F(Blockers, a_growing_blocker_without_a_neighbouring_gem_waits_for_the_next_settling) {
  // The growing blocker is at (1, 0) with static blockers left, right and above; the gems are only
  // diagonal to it, and those do not count as neighbours.
  Start<StillObstacleGame>({"o1|s5|o2",  //
                            "s5|>|s5"});
  auto growing = Injector::Get<GrowingStaticBlocker>();
  EXPECT_EQ(growing->currentAmount, 1);
  events->MoveMade();
  events->EntitiesSettled();
  EXPECT_EQ(Item(1, 1)->type, "StaticBlocker");
  // With the flag still set, the growth is tried again at the next settling without a new move.
  EXPECT_TRUE(growing->madeMove) << "the flags stay";
  EXPECT_EQ(growing->currentAmount, 1);
}

TEST_F(Blockers, a_growing_blocker_turns_a_neighbouring_gem_into_a_new_one_after_a_settled_move) {
  // The only gem next to the growing blocker is "o3" at (1, 1), so the cell that grows is certain.
  Start<StillObstacleGame>({"o1|o3|o2",  //
                            "s5|>|s5"});
  auto growing = Injector::Get<GrowingStaticBlocker>();
  auto goal = Goal("GrowingStaticBlocker", 1);
  goal->autoAmount = true;
  // Keeping the old gem alive lets the later checks tell a replaced entity from the same one
  // changed in place.
  const auto target = Item(1, 1);
  events->EntitiesSettled();
  EXPECT_EQ(Item(1, 1), target) << "no move made: nothing grows";

  events->MoveMade();
  // The growth happens within this call; no frame runs before the checks.
  events->EntitiesSettled();
  const auto grown = Item(1, 1);
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->type, "GrowingStaticBlocker");
  EXPECT_EQ(grown->hitpoints, 1);
  EXPECT_EQ(grown->position, engine::Vector2(1.f, 1.f));
  EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), target), 0) << "the gem left the pool";
  EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), grown), 1);
  EXPECT_EQ(growing->currentAmount, 2);
  EXPECT_EQ(goal->targetAmount, 2) << "an automatic goal grows with them";
  EXPECT_FALSE(growing->madeMove);
  events->EntitiesSettled();
  EXPECT_EQ(growing->currentAmount, 2) << "one growth per move";
}

TEST_F(Blockers, nothing_grows_after_a_move_that_destroyed_a_growing_blocker) {
  // Two growing blockers at (0, 0) and (1, 0), each with one hit point, so a single hit removes
  // the left one.
  Start<StillObstacleGame>({"o1|o3|o2",  //
                            ">|>|s5"});
  auto growing = Injector::Get<GrowingStaticBlocker>();
  EXPECT_EQ(growing->currentAmount, 2);
  events->MoveMade();
  hit().HitPosition(Item(0, 0));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(growing->currentAmount, 1);
  EXPECT_TRUE(growing->hitGrowingBlocker);
  events->EntitiesSettled();
  // Items() writes a gem as G and its colour, so this is the top row "o1|o3|o2" unchanged, not
  // granite.
  EXPECT_EQ(Items()[0], "G1|G3|G2");
  events->MoveMade();
  events->EntitiesSettled();
  // The blocker left at (1, 0) has an empty cell, a static blocker and this gem around it, so
  // growth can go nowhere else.
  EXPECT_EQ(Item(1, 1)->type, "GrowingStaticBlocker") << "the next move grows again";
}

// Follows the water step by step: (1, 0) as soon as the assets are loaded, then 0.2 s later the
// outlet at (2, 0) and the cell (1, 1). Time is advanced by hand between the checks, so their
// order matters.
TEST_F(Blockers, water_floods_free_cells_and_fills_outlets_that_stay_on_the_board) {
  // Water at (0, 0); (1, 0) free; the outlet at (2, 0); a floor at (0, 1) keeps water out.
  Start<StillObstacleGame>(FeatureLevel{{"o1|o2|o3", "o4|o5|W"}, {"b1||", "w||"}});
  const auto goal = Goal("WaterOutlet", 1, EntityColor::None);
  events->AssetsLoaded();  // as the game's asset loader raises it
  const auto outlet = Item(2, 0);
  ASSERT_EQ(outlet->type, "WaterOutlet");
  EXPECT_FALSE(outlet->hitable) << "not before the water reaches it";
  const auto source = grid->GetField(0, 0);
  EXPECT_EQ(source->type, "Water");
  EXPECT_FALSE(source->hitable);
  EXPECT_TRUE(source->blockWater);
  ASSERT_TRUE(grid->GetField(1, 0)) << "the free neighbour is flooded when the assets are loaded";
  EXPECT_EQ(grid->GetField(1, 0)->type, "Water");
  EXPECT_EQ(grid->GetField(0, 1)->type, "BackgroundField");
  EXPECT_FALSE(grid->GetField(2, 0));
  Seconds(0.21f);
  EXPECT_TRUE(outlet->hitable) << "reached 0.2 s later: filled";
  // Zero hit points mean filled here, not destroyed, which the check after settling confirms.
  EXPECT_EQ(outlet->hitpoints, 0);
  EXPECT_EQ(goal->currentAmount, 1);
  ASSERT_TRUE(grid->GetField(2, 0));
  ASSERT_TRUE(grid->GetField(1, 1)) << "flooded from (1, 0)";
  // Lets the rest of the flooding finish, to show that water arriving around the outlet does not
  // count it a second time.
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Item(2, 0), outlet) << "a filled outlet stays";
  EXPECT_EQ(outlet->hitpoints, 0) << "and is filled once";
  EXPECT_EQ(goal->currentAmount, 1);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(grid->GetField(x, 2)->type, "Spawner") << "spawners keep water out";

  // The floor that kept the water out goes: the water comes in.
  hit().HitPosition(grid->GetField(0, 1));
  // A single frame both removes the broken floor and lets the water in from its flooded
  // neighbours.
  Frame();
  ASSERT_TRUE(grid->GetField(0, 1));
  EXPECT_EQ(grid->GetField(0, 1)->type, "Water");
}

TEST_F(Blockers, water_stays_put_while_the_editor_edits) {
  Start<StillObstacleGame>(FeatureLevel{{"o1|o2"}, {"w|"}});
  // Has to come before AssetsLoaded, the event that starts the flooding. The half second that
  // follows is more than two steps of 0.2 s.
  Injector::Get<LevelEditor>()->inEditMode = true;
  events->AssetsLoaded();
  Seconds(0.5f);
  EXPECT_FALSE(grid->GetField(1, 0));
}

TEST_F(Blockers, the_codes_are_read_on_their_own_layer_only) {
  // "s", "d" and "g" items are blockers, "d" and "g" covers are covers, "b" a floor.
  Start<StillObstacleGame>(FeatureLevel{{"s2|d2|g|o1"}, {"|b1||"}, {"||g|d"}});
  EXPECT_EQ(Item(0, 0)->type, "StaticBlocker");
  EXPECT_EQ(Item(1, 0)->type, "Dirt");
  EXPECT_EQ(Item(2, 0)->type, "Gold");
  EXPECT_EQ(grid->GetCover(2, 0)->type, "GoldBox");
  EXPECT_EQ(grid->GetCover(3, 0)->type, "DirtWithItem");
  EXPECT_EQ(grid->GetField(1, 0)->type, "BackgroundField");
}

// Checks the goals through the event that reaches all features, then calls the brush handlers one
// by one to control which groups are already listed.
TEST_F(Blockers, the_editor_offers_their_goals_and_brushes) {
  Start<StillObstacleGame>({"o1"});
  std::vector<std::shared_ptr<Objective>> goals;
  events->LevelEditorInitPossibleObjectives(goals);
  std::vector<std::string> types;
  for (const auto& g : goals) {
    EXPECT_TRUE(g->autoAmount) << g->type;
    types.push_back(g->type);
  }
  for (const char* type : {"StaticBlocker", "StrongStaticBlocker", "StrongTricklingBlocker",
                           "SwappableTricklingBlocker", "Dirt", "Gold", "Granite", "ExplodingBlocker",
                           "GrowingStaticBlocker", "WaterOutlet", "Box", "GoldBox", "ColorBox", "Chain",
                           "MultiTileBlocker"})
    EXPECT_EQ(std::count(types.begin(), types.end(), type), type == std::string("Box") ? 2 : 1) << type;
  EXPECT_EQ(std::count(types.begin(), types.end(), "Ice"), 0);
  EXPECT_EQ(std::count(types.begin(), types.end(), "DirtWithItem"), 0);

  // Hit-point brushes come from the view configuration's sprite lists.
  auto configNode = engine::GameObject::Create("ViewConfig");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  auto staticView = engine::GameObject::Create("StaticView")->AddComponent<SpriteView>();
  // The entries stay null, as the number of brushes depends on the length of the list and not on
  // the pictures.
  staticView->sprites.resize(4);
  config->staticBlockerHitpointsView = staticView;
  auto dirtView = engine::GameObject::Create("DirtView")->AddComponent<HitpointsView>();
  dirtView->sprites.resize(3);
  config->DirtHitpointsView = dirtView;
  // The features hold plain pointers, so the configuration must outlive the handler calls below.
  Injector::Get<StaticBlocker>()->levelEditorViewConfig = config.Get();
  Injector::Get<Dirt>()->levelEditorViewConfig = config.Get();
  std::vector<std::shared_ptr<BrushGroup>> groups;
  Injector::Get<StaticBlocker>()->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "StaticBlocker BrushGroup");
  std::vector<std::string> configurations;
  for (const auto& brush : groups[0]->brushes)
    if (auto simple = std::dynamic_pointer_cast<SimpleBrush>(brush)) configurations.push_back(simple->Component().configuration);
  // Four sprites give three brushes, one for each count from 1 to 3; Dirt's three sprites give two
  // further down.
  EXPECT_EQ(configurations, (std::vector<std::string>{"1", "2", "3"}));

  // Dirt joins a listed "DirtWithItem" group instead of making its own, in rising order.
  Injector::Get<DirtWithItem>()->OnLevelEditorInitBrushes(groups);
  // Taken before Dirt's handler runs, so it is the group that DirtWithItem has just added. The
  // static blocker's group before it has another name and is passed over.
  const auto dirtGroup = groups.back();
  const std::size_t listed = groups.size();
  Injector::Get<Dirt>()->OnLevelEditorInitBrushes(groups);
  EXPECT_EQ(groups.size(), listed) << "no group of its own";
  configurations.clear();
  // The layer is checked as well as the code because "d" is also the code of the DirtWithItem
  // cover, whose own brushes must not be counted.
  for (const auto& brush : dirtGroup->brushes)
    if (auto simple = std::dynamic_pointer_cast<SimpleBrush>(brush))
      if (simple->Component().definition == "d" && simple->Component().layer == static_cast<std::int32_t>(Layer::Item))
        configurations.push_back(simple->Component().configuration);
  EXPECT_EQ(configurations, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
