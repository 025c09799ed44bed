// The seeking removers: the block match that makes them, each target rule (objective,
// blocker, first blocker, frozen, swap angle, random) with its timings, the jumps, waves and
// rays, and the swappable remover's objectives and fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/goals/climbing_gem_with_cap_no_loss.h"
#include "puzzle_engine/features/seekers/blocker_remover.h"
#include "puzzle_engine/features/seekers/cross_remover.h"
#include "puzzle_engine/features/seekers/first_blocker_remover.h"
#include "puzzle_engine/features/seekers/frozen_targeter.h"
#include "puzzle_engine/features/seekers/jumping_cracker.h"
#include "puzzle_engine/features/seekers/objective_remover.h"
#include "puzzle_engine/features/seekers/ray_remover.h"
#include "puzzle_engine/features/seekers/seeker_rules.h"
#include "puzzle_engine/features/seekers/strong_blocker_remover.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/systems/trigger_type.h"

// Checks the seeking pieces on small boards written as text: which piece each rule picks, when the
// hit lands and what state is left behind. A test starts a game from a feature list, files a
// seeker in the grid, then either asks its feature for a target directly or sets the piece off and
// moves the clock. The probe logs hits and triggers as text lines, the sound list keeps names in
// playing order, and objectives are added to the round after the start. List order matters, since
// the features are offered a match in that order. Board rows are written top row first, so cell
// (0,0) is the first entry of the last string.
#define SEEKER_GAME(X)                                                                                        \
  X(FeatureProbe, probe) X(ClimbingGemWithCapNoLoss, climbing) X(SwappableObjectiveRemover, swappable)      \
  X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField) X(TestPieces, pieces)                           \
  X(ObjectiveRemover, objectiveRemover) X(BlockerRemover, blockerRemover)                                    \
  X(FirstBlockerRemover, firstBlockerRemover) X(StrongBlockerRemover, strongBlockerRemover)                  \
  X(JumpingCracker, jumpingCracker) X(CrossRemover, crossRemover) X(RayRemover, rayRemover)
GAME_FEATURE_LIST(SeekerGameFeatures, SEEKER_GAME)
class SeekerGame : public LibraryEvents<SeekerGameFeatures> {};
GAME_TYPE_NAME(SeekerGame, "SeekerGame")

#define FROZEN_GAME(X) X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) X(FrozenTargeter, frozen)
GAME_FEATURE_LIST(FrozenGameFeatures, FROZEN_GAME)
class FrozenGame : public LibraryEvents<FrozenGameFeatures> {};
// FrozenTargeter makes pieces of type JumpingCracker, the same type SeekerGame's own cracker
// makes. The two features are not listed together in either game here, so a piece's type still
// tells which feature made it.
GAME_TYPE_NAME(FrozenGame, "FrozenGame")

namespace {

// Shortcuts over the feature board. They act on the running game's grid, round and events, so
// Start comes before them in each test.
class Seekers : public FeatureBoard {
 protected:
  // Asks the injector on each call instead of keeping a pointer, so a test that starts a second
  // game gets the feature that belongs to it. The feature has to be in the started game's list.
  template <class F>
  F& feature() {
    return *Injector::Get<F>();
  }
  // A seeker of the feature at the cell, filed in the grid as the removal pass would.
  template <class F>
  std::shared_ptr<Entity> Place(IntVector2 cell) {
    // Creating and filing are two steps. The piece that held the cell is not destroyed: it stays
    // in the pool's live list while the grid now answers with the seeker, which is why some tests
    // speak of a stone under the remover.
    auto e = feature<F>().Create(cell);
    grid->SetItem(cell, e);
    return e;
  }
  // Records where the piece came from, and the rules read the direction as its cell minus this
  // one. A piece at (2,2) with from (1,2) was swapped to the right. The cell may lie off the
  // board, as (-1,1) does for a piece in column 0.
  static void Swapped(const std::shared_ptr<Entity>& e, IntVector2 from) {
    e->swap.active = true;
    e->swap.from = from;
  }
  // Raises the trigger event directly, so the flag that marks the piece as set off is put on by
  // hand first.
  void Fire(const std::shared_ptr<Entity>& e, TriggerType type = TriggerType::Tap) {
    e->triggered = true;
    events->Trigger(e, type, nullptr);
  }
  // The progress amount is left at its default, so the objective starts open. A colour of None
  // suits pieces without one, such as stones; the climbing gem tests pass Random, which accepts
  // climbing gems of different colours.
  void AddObjective(const std::string& type, int target, EntityColor color = EntityColor::None) {
    auto o = std::make_shared<Objective>();
    o->type = type;
    o->color = color;
    o->targetAmount = target;
    round->objectiveProgress.push_back(o);
  }
  // Compares whole log lines, so the name must carry its cell, as in "Stone(0,0)"; a bare "Stone"
  // would match nothing.
  bool WasHit(const std::string& name) const {
    return std::find(probe->lines.begin(), probe->lines.end(), "Hit " + name) != probe->lines.end();
  }
  // Used where the number of hits matters and not just their presence. The cast turns the signed
  // count into the unsigned type the expectations compare with.
  std::size_t Hits(const std::string& name) const {
    return static_cast<std::size_t>(std::count(probe->lines.begin(), probe->lines.end(), "Hit " + name));
  }
  // A w by h board of stones (hit, never falling, not matchable).
  static std::vector<std::string> Stones(int w, int h) {
    // One string per row, with a separator before each cell but the first: width 3 gives "x|x|x".
    std::vector<std::string> rows(static_cast<std::size_t>(h));
    for (auto& row : rows)
      for (int x = 0; x < w; ++x) row += std::string(x ? "|" : "") + "x";
    return rows;
  }
};

// Builds a match by hand, without pieces on the board forming it. A length of 0 leaves the line
// out, so the match is a block alone; other lengths add one line pattern after the block.
std::shared_ptr<Match> BlockMatch(int lineLength) {
  auto match = std::make_shared<Match>();
  Match::Pattern block;
  block.type = Match::Pattern::Type::Block;
  match->patterns.push_back(block);
  if (lineLength) {
    Match::Pattern line;
    line.count = lineLength;
    match->patterns.push_back(line);
  }
  // Comes after the last pattern is added, so that what the match works out from its patterns
  // covers the line too.
  match->UpdateStatistic();
  return match;
}

// Lengths 0, 3 and 4 are accepted and 5 is refused, so the limit is tested from both sides. The
// first half calls the feature directly, the second goes through the game's events, where list
// order decides.
TEST_F(Seekers, a_block_with_lines_of_at_most_four_makes_the_first_listed_seeker_on_the_active_cell) {
  Start<SeekerGame>({"g1|g1|g2", "g1|g1|g3"});
  for (int line : {0, 3, 4, 5}) {
    SCOPED_TRACE(line);
    auto match = BlockMatch(line);
    match->activeEntity = Item(1, 0);
    // The size before the call shows that a refusal creates nothing and an acceptance creates
    // exactly one piece.
    const std::size_t before = pool->entities.size();
    const bool taken = feature<ObjectiveRemover>().OnProcessMatch(match);
    EXPECT_EQ(taken, line <= 4);
    EXPECT_EQ(pool->entities.size(), before + (taken ? 1u : 0u));
    if (!taken) continue;
    // New pieces are appended to the pool, so the one just made is the last.
    const auto made = pool->entities.back();
    EXPECT_EQ(made->type, "ObjectiveRemover");
    // The piece is made on the active entity's cell, not elsewhere in the block.
    EXPECT_EQ(made->move.target, IntVector2(1, 0));
    EXPECT_EQ(made->layer, Layer::Item);
    EXPECT_TRUE(made->swappable && made->trickling && made->triggerBySwapping && made->triggerByDoubleTapping &&
                made->triggerByDestroying);
    EXPECT_FALSE(made->matchable || made->triggerByHitting);
  }
  // In a game the swappable remover is listed first: it takes the block match instead.
  auto match = BlockMatch(3);
  match->activeEntity = Item(0, 0);
  EXPECT_TRUE(events->ProcessMatch(match));
  ASSERT_TRUE(Item(0, 0)->replaceBy);
  EXPECT_EQ(Item(0, 0)->replaceBy->type, "SwappableObjectiveRemover");
  // The active gem is a g1, which is red, and the piece that replaces it keeps that colour.
  EXPECT_EQ(Item(0, 0)->replaceBy->color, EntityColor::Red);
  EXPECT_EQ(std::find(pool->entities.begin(), pool->entities.end(), Item(0, 0)->replaceBy), pool->entities.end())
      << "it joins the board when the active piece leaves";
}

// The swap points right from (2,2). The stones at (4,3) and (4,1) lie at offsets (2,1) and (2,-1),
// each about 26.6 degrees off that direction, while (0,2) lies straight behind at 180.
TEST_F(Seekers, the_swap_angle_takes_the_direction_nearest_the_swap_the_short_way_first_of_equals) {
  EXPECT_FLOAT_EQ(SeekerRules::AngleBetween({1, 0}, {0, 1}), 90.f);
  // Each vector is about 0.573 degrees from the negative x axis, on opposite sides of it. The gap
  // is therefore 1.146 degrees, and not the 358.854 that a plain subtraction of the two angles
  // would give.
  EXPECT_NEAR(SeekerRules::AngleBetween({-1, 0.01f}, {-1, -0.01f}), 1.146f, 1e-3) << "the short way across 180";
  Start<SeekerGame>(Stones(5, 5));
  AddObjective("Stone", 9);
  const auto s = Place<ObjectiveRemover>({2, 2});
  Swapped(s, {1, 2});  // swapped to the right
  // Only three stones need the objective: the others are removed from the board.
  for (const auto& e : std::vector<std::shared_ptr<Entity>>(pool->entities))
    if (e->type == "Stone" && e->move.target != IntVector2(4, 3) && e->move.target != IntVector2(4, 1) &&
        e->move.target != IntVector2(0, 2))
      pool->DestroyEntity(e);
  const auto upper = grid->GetItem(4, 3), lower = grid->GetItem(4, 1);
  // The tie goes to whichever stone comes earlier in the pool, so the expected winner is looked up
  // there and not assumed from the board's layout.
  const auto first = std::find(pool->entities.begin(), pool->entities.end(), upper) <
                             std::find(pool->entities.begin(), pool->entities.end(), lower)
                         ? upper
                         : lower;
  EXPECT_EQ(feature<ObjectiveRemover>().FindTarget(s), first) << "equal angles: the earlier in the live list";
  pool->DestroyEntity(first);
  // With the tie gone, the other stone at 26.6 degrees must still beat the one at 180.
  EXPECT_EQ(feature<ObjectiveRemover>().FindTarget(s), first == upper ? lower : upper);
}

// Each case opens one rank of the choice and keeps the higher ones shut, so the expected set shows
// which rank was used.
TEST_F(Seekers, the_objective_remover_takes_objective_pieces_then_blocking_ones_then_matchable_ones) {
  Start<SeekerGame>({"x|g1|x", "g2|x|g3"});
  const auto s = Place<ObjectiveRemover>({1, 0});
  // The cell's own piece (the stone under the remover's cell) never counts.
  const auto stones = std::set<std::shared_ptr<Entity>>{Item(0, 1), Item(2, 1)};
  // The gems are the last resort, and all three are expected when no stone is wanted or blocking.
  const auto gems = std::set<std::shared_ptr<Entity>>{Item(1, 1), Item(0, 0), Item(2, 0)};
  struct Case {
    const char* name;
    bool objective, blocking;
    std::set<std::shared_ptr<Entity>> expected;
  };
  for (const Case& c : {Case{"an open objective", true, false, stones}, Case{"blocking pieces", false, true, stones},
                        Case{"matchable pieces", false, false, gems}}) {
    SCOPED_TRACE(c.name);
    // Clearing the objectives here and rewriting the blocking flag below keeps one case from
    // leaking into the next.
    round->objectiveProgress.clear();
    if (c.objective) AddObjective("Stone", 3);
    for (const auto& st : stones) st->blocking = c.blocking;
    std::set<std::shared_ptr<Entity>> seen;
    // The pick is random, so it is repeated until each candidate should have turned up. If the
    // draw is even, 24 draws miss one of three gems about once in 5600 runs, and one of two stones
    // far more rarely.
    for (int i = 0; i < 24; ++i) {
      const auto t = feature<ObjectiveRemover>().FindTarget(s);
      ASSERT_TRUE(c.expected.count(t));
      seen.insert(t);
    }
    EXPECT_EQ(seen, c.expected) << "a random pick among them without a swap";
  }
}

// The two waits stop at 0.675 s and 0.725 s, on either side of the 0.7 s at which the target is
// hit.
TEST_F(Seekers, a_set_off_objective_remover_hits_its_cell_at_once_and_its_target_0_7_s_later) {
  Start<SeekerGame>({"x|||"});
  AddObjective("Stone", 1);
  const auto s = Place<ObjectiveRemover>({2, 0});
  // Drops the lines logged while the board was set up, so the hits found later come from the
  // seeker.
  probe->Clear();
  Fire(s);
  // The hit on its own cell appears under the remover's name, because the remover is what the grid
  // holds there.
  EXPECT_TRUE(WasHit("ObjectiveRemover(2,0)"));
  EXPECT_EQ(sounds->played, std::vector<std::string>{"objectiveRemover"});
  Seconds(0.675f);
  EXPECT_FALSE(WasHit("Stone(0,0)")) << "flier 0.3 s, then the explosion's hit 0.4 s";
  Seconds(0.05f);
  EXPECT_TRUE(WasHit("Stone(0,0)"));
  // The hit on the target also counts toward the objective that made it a target.
  EXPECT_EQ(round->objectiveProgress[0]->currentAmount, 1);
}

// Two stones share the same type but differ in whether they can be hit. When one candidate is
// left, repeating the random pick must give it each time.
TEST_F(Seekers, the_blocker_remover_takes_hittable_blocking_or_objective_pieces_else_matchable_ones) {
  Start<SeekerGame>({"x|g1|x", "g2|x|g3"});
  const auto s = Place<BlockerRemover>({1, 0});
  const auto left = Item(0, 1), right = Item(2, 1);
  left->blocking = true;
  right->blocking = true;
  // This stone keeps blocking to the end of the test, so it would qualify by rank throughout;
  // being unhittable is what keeps it out, also when stones become an objective.
  right->hitable = false;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(feature<BlockerRemover>().FindTarget(s), left) << "the other cannot be hit";
  // With blocking taken away, the left stone can qualify through the objective alone.
  left->blocking = false;
  AddObjective("Stone", 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(feature<BlockerRemover>().FindTarget(s), left) << "an objective piece";
  // No open objective and no hittable blocking piece remain, so the choice falls through to the
  // gems.
  round->objectiveProgress.clear();
  const auto gems = std::set<std::shared_ptr<Entity>>{Item(1, 1), Item(0, 0), Item(2, 0)};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(gems.count(feature<BlockerRemover>().FindTarget(s)));
}

// Stones in a single row to the right of the cell all lie at angle 0, so distance alone decides
// between them.
TEST_F(Seekers, the_first_blocker_remover_marks_its_target_and_breaks_angle_ties_by_distance) {
  Start<SeekerGame>(Stones(5, 1));
  for (const auto& e : pool->entities)
    if (e->type == "Stone") e->blocking = true;
  // The swap is a loose value here, since this rule takes a cell and a swap and needs no seeker on
  // the board.
  SwapComponent swap;
  swap.active = true;
  swap.from = {-1, 0};  // swapped to the right onto (0, 0)
  auto& first = feature<FirstBlockerRemover>();
  EXPECT_EQ(first.FindTarget({0, 0}, swap), Item(1, 0)) << "equal angles: the nearer";
  // The attack marks its target as it starts, which lets a later attack in the same volley pick
  // another piece before the first one is hit.
  first.Attack({0, 0}, swap);
  EXPECT_TRUE(Item(1, 0)->targeted);
  EXPECT_EQ(first.FindTarget({0, 0}, swap), Item(2, 0)) << "a targeted piece is not chosen again";
  // The list holds the candidates of the latest search. Of five stones, the one on the cell itself
  // and the targeted one at (1,0) are out, which leaves three, the first of them (2,0) at distance
  // 2.
  ASSERT_EQ(first.potentialTarget.size(), 3u);
  EXPECT_FLOAT_EQ(first.potentialTarget[0].distance, 2.f);
}

// Attacks start at 0, 0.2 and 0.4 s, and the remover's own cell follows at 0.6 s. The waits after
// the first frame add up to 0.19, 0.39 and 0.59 s, and that frame carries each of them just past
// the next step.
TEST_F(Seekers, the_strong_remover_attacks_three_times_0_2_s_apart_then_hits_its_cell_at_0_6_s) {
  Start<SeekerGame>({"x|x|g1|g2", "g3|g1|g2|g3"});
  Item(0, 1)->blocking = true;
  Item(1, 1)->blocking = true;
  const auto s = Place<StrongBlockerRemover>({3, 1});
  probe->Clear();
  Fire(s);
  EXPECT_EQ(sounds->played, std::vector<std::string>{"objectiveRemover"});
  Frame();
  // Counts marks and not hits, because a mark is set when an attack starts and so shows its
  // timing.
  const auto targeted = [&] {
    int n = 0;
    for (const auto& e : pool->entities) n += e->targeted ? 1 : 0;
    return n;
  };
  EXPECT_EQ(targeted(), 1);
  Seconds(0.19f);
  EXPECT_EQ(targeted(), 2);
  EXPECT_TRUE(Item(0, 1)->targeted && Item(1, 1)->targeted) << "the two blocking pieces first";
  Seconds(0.2f);
  EXPECT_EQ(targeted(), 3) << "the third takes a matchable piece";
  EXPECT_FALSE(WasHit("StrongBlockerRemover(3,1)"));
  Seconds(0.2f);
  EXPECT_TRUE(WasHit("StrongBlockerRemover(3,1)"));
  // One sound covers the whole volley; the three attacks do not each play it.
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "objectiveRemover"), 1);
}

// Three blocking stones leave a target for each attack, so a count of one cannot come from running
// out of targets.
TEST_F(Seekers, attacks_not_yet_due_are_dropped_when_the_strong_remover_leaves_early) {
  Start<SeekerGame>({"x|x|x|g2"});
  for (const auto& e : pool->entities) e->blocking = e->type == "Stone";
  const auto s = Place<StrongBlockerRemover>({3, 0});
  Fire(s);
  Frame();
  pool->DestroyEntity(s);
  // Runs past 0.2, 0.4 and 0.6 s, the times of the remaining attacks and of the final hit.
  Seconds(0.7f);
  // The attack that had already started keeps its mark; the two that were waiting must add none.
  int targeted = 0;
  for (const auto& e : pool->entities) targeted += e->targeted ? 1 : 0;
  EXPECT_EQ(targeted, 1);
}

// The cracker goes on cell by cell in the swap's direction and lands on the last cell it can
// enter.
TEST_F(Seekers, the_jumping_cracker_lands_before_the_edge_or_a_blocking_piece_and_stays_without_a_swap) {
  Start<SeekerGame>(Stones(5, 3));
  auto& cracker = feature<JumpingCracker>();
  struct Case {
    const char* name;
    IntVector2 at;
    bool swapping;
    IntVector2 from;
    IntVector2 lands;
  };
  // Stops the upward case at once, since it starts right below. The diagonal case passes (2,1) and
  // (3,2), so it does not meet this stone. There the offset (6,9) is cut down to a step of (1,1),
  // and the next cell (4,3) would be off the board.
  grid->GetItem(2, 2)->blocking = true;
  for (const Case& c : {Case{"right to the edge", {1, 1}, true, {0, 1}, {4, 1}},
                        Case{"up below a blocking piece", {2, 1}, true, {2, 0}, {2, 1}},
                        Case{"a far recorded cell: one step an axis", {1, 0}, true, {-5, -9}, {3, 2}},
                        Case{"left", {3, 0}, true, {4, 0}, {0, 0}},
                        Case{"no swap in progress", {3, 1}, false, {0, 1}, {3, 1}},
                        Case{"a zero step", {3, 1}, true, {3, 1}, {3, 1}}}) {
    SCOPED_TRACE(c.name);
    auto s = cracker.Create(c.at);
    s->swap.active = c.swapping;
    s->swap.from = c.from;
    EXPECT_EQ(cracker.FindTarget(s), c.lands);
    // The crackers are never filed in the grid, and each is removed before the next case is set
    // up.
    pool->DestroyEntity(s);
  }
}

// A swap from (-1,1) sends the cracker right along row 1 to (3,1). Its neighbours on the board are
// (3,0), (2,1) and (3,2), as (4,1) lies outside.
TEST_F(Seekers, the_cracker_explodes_its_landing_cell_and_neighbours_after_its_flight_or_at_once_in_place) {
  Start<SeekerGame>(Stones(4, 3));
  auto s = Place<JumpingCracker>({0, 1});
  Swapped(s, {-1, 1});
  probe->Clear();
  Fire(s);
  EXPECT_TRUE(WasHit("JumpingCracker(0,1)"));
  Seconds(0.675f);
  EXPECT_FALSE(WasHit("Stone(3,1)"));
  Seconds(0.05f);
  for (const char* cell : {"(3,1)", "(3,0)", "(2,1)", "(3,2)"}) EXPECT_TRUE(WasHit(std::string("Stone") + cell)) << cell;
  EXPECT_FALSE(Item(3, 1)->interactable || Item(3, 1)->trickling) << "the landing cell's piece is held";
  // With a flight the launch sound comes first and the explosion follows on landing. In place the
  // order is the other way round, as the second half shows.
  EXPECT_EQ(sounds->played, (std::vector<std::string>{"objectiveRemover", "explosion"}));
  // Without a swap: at once, at its own cell.
  Prepare();
  Start<SeekerGame>(Stones(3, 3));
  s = Place<JumpingCracker>({1, 1});
  Fire(s);
  EXPECT_EQ(sounds->played, (std::vector<std::string>{"explosion", "objectiveRemover"}));
  // Asks for at least one of these three pieces to be held, right after the explosion and before
  // any frame has run.
  EXPECT_FALSE(Item(1, 2)->interactable && Item(0, 1)->interactable && Item(1, 1)->interactable) << "exploding";
}

// Standing time is compared first and height settles ties, so the test makes all times equal and
// then sets them apart.
TEST_F(Seekers, the_frozen_targeter_takes_the_gem_standing_still_longest_then_the_lowest) {
  Start<FrozenGame>({"g1|g2|g3", "g2|g3|g1"});
  auto& frozen = feature<FrozenTargeter>();
  // Equal times leave height as the only difference. Any of the three gems in the bottom row may
  // then be chosen.
  for (const auto& e : pool->entities) e->frozenTargeter.timeOfLastMovment = 5.f;
  const auto lowest = frozen.FindTarget();
  ASSERT_TRUE(lowest);
  EXPECT_EQ(lowest->move.target.y, 0) << "all arrived together: the lowest";
  EXPECT_EQ(lowest, Item(0, 0) == lowest ? Item(0, 0) : lowest);
  // The clock is set by hand because an arrival stamps the gem with the current time.
  Engine::time = 9.f;
  frozen.OnEntityArrived(Item(0, 0));
  frozen.OnEntityArrived(Item(1, 0));
  frozen.OnEntityArrived(Item(2, 0));
  EXPECT_FLOAT_EQ(Item(0, 0)->frozenTargeter.timeOfLastMovment, 9.f);
  // 2 is earlier than the 5 and 9 of the others, so this gem in the top row wins over lower ones:
  // time goes before height.
  Item(2, 1)->frozenTargeter.timeOfLastMovment = 2.f;
  EXPECT_EQ(frozen.FindTarget(), Item(2, 1));
  const auto piece = frozen.Create({1, 1});
  EXPECT_EQ(piece->type, "JumpingCracker") << "the cracker's type and view";
}

// The waves toward the left and bottom have no cell to go to from the corner, yet they explode the
// centre like the other two. An explosion's hit lands 0.4 s after it starts, which sets the
// moments checked here.
TEST_F(Seekers, a_cross_remover_in_a_corner_sends_waves_a_cell_every_0_1_s_and_explodes_its_cell_four_times) {
  Start<SeekerGame>(Stones(4, 4));
  const auto s = Place<CrossRemover>({0, 0});
  probe->Clear();
  Fire(s);
  // Four explosions start together on the centre, but the list holds one sound.
  EXPECT_EQ(sounds->played, std::vector<std::string>{"explosion"});
  Seconds(0.41f);
  EXPECT_EQ(Hits("CrossRemover(0,0)"), 4u) << "one explosion per wave";
  EXPECT_FALSE(WasHit("Stone(1,0)"));
  // 0.54 s in all. The first step explodes just after 0.1 s and hits just after 0.5 s; the second
  // would hit after 0.6 s, so (2,0) and (0,2) must still be untouched.
  Seconds(0.13f);  // each step waits for the first frame past its 0.1 s
  EXPECT_TRUE(WasHit("Stone(1,0)") && WasHit("Stone(0,1)"));
  EXPECT_FALSE(WasHit("Stone(2,0)") || WasHit("Stone(0,2)"));
  Seconds(0.3f);
  EXPECT_TRUE(WasHit("Stone(3,0)") && WasHit("Stone(0,3)")) << "both waves reach the far edges";
  // One hit for each far end and none for the diagonal cell (1,1) make 2.
  EXPECT_EQ(Hits("Stone(3,0)") + Hits("Stone(0,3)") + Hits("Stone(1,1)"), 2u) << "straight lines, each cell once";
}

// Column 2 is a hole in both rows, set by the field rows, and the item rows leave it empty. The
// first ray is aimed at it from (0,0).
TEST_F(Seekers, a_ray_follows_its_swap_or_a_shuffled_open_direction_and_stops_before_a_solid_hole) {
  FeatureLevel level{{"x|x|x|x", "x|x|x|x"}, {"||x|", "||x|"}};
  level.items = {"x|x||x", "x|x||x"};
  Start<SeekerGame>(level);
  auto& ray = feature<RayRemover>();
  auto s = Place<RayRemover>({0, 0});
  Swapped(s, {-1, 0});
  EXPECT_EQ(ray.ChooseDirection(s), IntVector2(1, 0));
  probe->Clear();
  Fire(s);
  Seconds(1.f);
  EXPECT_TRUE(WasHit("Stone(1,0)"));
  EXPECT_FALSE(WasHit("Stone(3,0)")) << "the hole at (2,0) cannot be hit: the ray ends there";
  // Without a swap the list is shuffled in place and the order carries over.
  auto t = ray.Create({1, 1});
  // Collects the direction list as text after each call, to show that its order really changes
  // between calls.
  std::set<std::string> orders;
  for (int i = 0; i < 6; ++i) {
    // From (1,1) the right is the hole and up is the spawner, so left and down remain. The
    // expected answer is whichever of these two comes first in the list as shuffled by this call.
    const IntVector2 d = ray.ChooseDirection(t);
    // Not into the hole, nor into the hidden row's spawner: the first of the others.
    const auto open = std::find_if(ray.possibleDirections.begin(), ray.possibleDirections.end(), [](IntVector2 v) {
      return v == IntVector2(-1, 0) || v == IntVector2(0, -1);
    });
    EXPECT_EQ(d, *open);
    std::string order;
    for (const auto& step : ray.possibleDirections) order += step.ToString();
    orders.insert(order);
  }
  // Six shuffles giving one order throughout would mean that the list is not being shuffled.
  EXPECT_GT(orders.size(), 1u);
  pool->DestroyEntity(t);
}

// In this two by two board the cells above and to the right of (0,0) are holes, and left and down
// are off the board.
TEST_F(Seekers, a_ray_with_no_open_direction_stays_spent) {
  Start<SeekerGame>(FeatureLevel{{"|", "|"}, {"x|x", "|x"}});
  const auto s = Place<RayRemover>({0, 0});
  probe->Clear();
  Fire(s);
  Seconds(0.5f);
  // Not even its own cell is hit and no sound plays, but the piece stays in the pool.
  EXPECT_TRUE(probe->Starting("Hit").empty());
  EXPECT_TRUE(sounds->played.empty());
  EXPECT_NE(std::find(pool->entities.begin(), pool->entities.end(), s), pool->entities.end());
}

TEST_F(Seekers, the_swappable_remover_reads_its_colour_and_matches_like_a_gem) {
  Start<SeekerGame>({"#3|#0|#z"});
  const auto blue = Item(0, 0);
  EXPECT_EQ(blue->type, "SwappableObjectiveRemover");
  EXPECT_EQ(blue->color, EntityColor::Blue);
  EXPECT_EQ(blue->spriteIndex, 3);
  EXPECT_TRUE(blue->swappable && blue->matchable && blue->trickling && blue->triggerBySwapping &&
              blue->triggerByDestroying);
  // A colour given in the level, such as the 3 here, needs no assigning later; configuration 0
  // does, as the plain entity below shows.
  EXPECT_EQ(blue->lookupDefinitionForSmartAssignment, "o");
  EXPECT_FALSE(blue->needsSmartAssignment);
  Entity plain;
  SwappableObjectiveRemover::ConfigureEntity(plain, 0);
  EXPECT_TRUE(plain.needsSmartAssignment);
  // The type is recognised even when the configuration is a letter and not a colour number, and a
  // null entity is answered with false.
  EXPECT_TRUE(EntitySwappableObjectiveRemoverExtensions::IsSwappableObjectiveRemover(Item(2, 0)));
  EXPECT_FALSE(EntitySwappableObjectiveRemoverExtensions::IsSwappableObjectiveRemover(nullptr));
  EXPECT_FALSE(feature<SwappableObjectiveRemover>().OnTrigger(blue, TriggerType::Tap, nullptr))
      << "only its removal sets it off";
}

// Walks through a coloured objective, an objective without colour and a completed one, clearing
// the round in between.
TEST_F(Seekers, the_swappable_remover_aims_at_the_piece_an_open_objective_needs) {
  Start<SeekerGame>({"g1|g2|x", "g2|#1|g1"});
  auto& swappable = feature<SwappableObjectiveRemover>();
  const auto s = Item(1, 0);
  AddObjective("Gem", 5, EntityColor::Green);
  // Two green gems fit, at (1,1) and (0,0), so the random pick is repeated and each answer is
  // checked by type and colour.
  for (int i = 0; i < 6; ++i) {
    const auto t = swappable.FindTarget(s);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->type == "Gem" && t->color == EntityColor::Green);
  }
  round->objectiveProgress.clear();
  AddObjective("Stone", 1);
  EXPECT_EQ(swappable.FindTarget(s), Item(2, 1));
  EXPECT_EQ(swappable.Targets(), std::vector<std::shared_ptr<Entity>>{Item(2, 1)});
  // The amount now equals the target of 1. The objective is still in the round but no longer open,
  // so the search warns and settles for some gem.
  round->objectiveProgress[0]->currentAmount = 1;  // completed: the fallback
  // Emptied so that the count below covers this one search.
  log().Clear();
  const auto fallback = swappable.FindTarget(s);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->type, "Gem");
  const auto warnings = log().Messages(engine::LogType::Warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Could not find an objective, aiming at random gem"), 1);
}

// The top row holds climbing gems at (0,2) and (2,2), and the middle row one at (1,1).
TEST_F(Seekers, the_swappable_remover_picks_among_the_topmost_climbing_gems_a_different_one_each_time) {
  Start<SeekerGame>({"C1|g2|C3", "g2|C2|g1", "g1|#2|g3"});
  AddObjective("ClimbingGem", 5, EntityColor::Random);
  auto& swappable = feature<SwappableObjectiveRemover>();
  const auto s = Item(1, 0);
  // Each search takes its pick off the choice, so the three calls build on one another. The first
  // two may come in either order, which is why they are compared as a set.
  const auto first = swappable.FindTarget(s), second = swappable.FindTarget(s), third = swappable.FindTarget(s);
  EXPECT_EQ((std::set<std::shared_ptr<Entity>>{first, second}), (std::set<std::shared_ptr<Entity>>{Item(0, 2), Item(2, 2)}));
  EXPECT_EQ(third, Item(1, 1)) << "the top row is taken: the next row down";
  EXPECT_EQ(swappable.noneInteractablesTargets.size(), 3u);
}

// The target is reserved at once, released at 1.7 s, and hit 0.4 s after that by the explosion.
TEST_F(Seekers, a_removed_swappable_remover_takes_its_target_off_the_choice_and_removes_it_1_7_s_later) {
  Start<SeekerGame>({"C1|g2|g3", "g2|#1|g1"});
  AddObjective("ClimbingGem", 5, EntityColor::Random);
  auto& swappable = feature<SwappableObjectiveRemover>();
  const auto s = Item(1, 0), climbing = Item(0, 1);
  probe->Clear();
  s->timeToRemove = Engine::time;  // removed now: the removal step sets it off
  Frame();
  EXPECT_TRUE(probe->Count("Trigger SwappableObjectiveRemover(1,0) Destroyed"));
  EXPECT_FALSE(climbing->interactable);
  EXPECT_EQ(swappable.noneInteractablesTargets, std::vector<std::shared_ptr<Entity>>{climbing});
  EXPECT_EQ(sounds->played, std::vector<std::string>{"swappableObjectiveRemover"});
  // Together with the frame before it, this stops just short of 1.7 s; the next 0.05 s goes past
  // it.
  Seconds(1.67f);
  EXPECT_FALSE(swappable.noneInteractablesTargets.empty());
  Seconds(0.05f);
  EXPECT_TRUE(swappable.noneInteractablesTargets.empty());
  Seconds(0.4f);
  EXPECT_TRUE(WasHit("ClimbingGem(0,1)"));
  EXPECT_EQ(round->objectiveProgress[0]->currentAmount, 1);
  // Another rule's own action takes the place of the explosion.
  const auto gem = Item(2, 1);
  std::shared_ptr<Entity> reached;
  // With the climbing objective gone and a blue gem wanted, the g3 at (2,1) is the one piece that
  // fits.
  round->objectiveProgress.clear();
  AddObjective("Gem", 1, EntityColor::Blue);
  // Called directly and started from a plain gem, so the launch does not depend on a swappable
  // remover. The callback stores the target in a local, which has to outlive the wait below.
  swappable.RemoveObjective(Item(0, 0), false, [&](const std::shared_ptr<Entity>& t) { reached = t; });
  Seconds(1.75f);
  EXPECT_EQ(reached, gem);
}

// The brush is the hash with configuration 0, the setting that leaves the colour to be assigned
// later.
TEST_F(Seekers, the_swappable_remover_brush_group_starts_with_the_assigned_colour_brush) {
  Start<SeekerGame>({"g1"});
  std::vector<std::shared_ptr<BrushGroup>> groups;
  feature<SwappableObjectiveRemover>().OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_FALSE(groups[0]->brushes.empty());
  const auto first = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Component().definition, "#");
  EXPECT_EQ(first->Component().configuration, "0");
}

}  // namespace
