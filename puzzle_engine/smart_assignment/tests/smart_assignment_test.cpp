/*
 * Runs SmartAssignment on small boards written as rows of text and checks the resulting colours,
 * counts, log text and warnings. The fixture seeds the shared generator and puts a fresh level
 * into the round; a test then chooses the spawning set, lays out the board and calls Assign or one
 * of its steps. Boards add to the shared pool, so a test that lays out a second one clears the
 * pool first. Tests that call the offer step directly have to count the items themselves.
 */
#include "puzzle_engine/smart_assignment/smart_assignment.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/random.h"
#include "engine/runtime/log_capture.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"

namespace {

// The defaults set no limits: a minimum of 0 forces nothing, and a maximum of -1 is not checked.
SpawningSet::Entry EntryOf(const std::string& configuration, std::int32_t weight, std::int32_t min = 0,
                           std::int32_t max = -1) {
  return SpawningSet::Entry{"o", configuration, 0, "", weight, min, max};
}

class SmartAssignmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadlessBoard();
    // A fixed seed makes the draws of every test repeatable.
    engine::Random::Shared().InitState(11);
    assignment = Injector::Get<SmartAssignment>();
    pool = Injector::Get<Pool>();
    grid = Injector::Get<Grid>();
    round = Injector::Get<Round>();
    level = std::make_shared<Level>();
    // Assign throws without a current level. The level is shared with the round, so later changes
    // made by a test are seen there.
    round->currentLevel = level;
  }
  void TearDown() override { Injector::ResetForTests(); }

  // Replaces the level's sets with a single one at index 0, the index a piece needs in spawnedBy
  // to be counted.
  void UseSet(std::vector<SpawningSet::Entry> entries, std::int32_t minMoves = 0, std::int32_t distance = 0) {
    auto set = std::make_shared<SpawningSet>(0, std::move(entries));
    set->minMoves = minMoves;
    set->minMoveCreationDistance = distance;
    level->spawningSets = {set};
    level->Init();
  }
  // Rows top first: a digit is a gem of that colour, '?' one waiting for its colour.
  void Board(const std::vector<std::string>& rows, bool swappable = false) {
    const auto height = static_cast<std::int32_t>(rows.size());
    // The first row sets the width, so the other rows must be at least as long.
    const auto width = static_cast<std::int32_t>(rows[0].size());
    level->width = width;
    level->height = height;
    for (std::int32_t r = 0; r < height; ++r)
      for (std::int32_t x = 0; x < width; ++x) {
        char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
        // A dot leaves the cell without a piece.
        if (c == '.') continue;
        auto e = pool->CreateEntity();
        e->layer = Layer::Item;
        // Rows are written from the top while y grows upwards: of three rows, the first lands at y
        // 2 and the last at y 0.
        e->move.target = IntVector2(x, height - 1 - r);
        e->position = engine::Vector2(static_cast<float>(x), static_cast<float>(height - 1 - r));
        e->definition = "o";
        // A waiting gem gets an empty configuration, so it matches none of the numbered entries
        // when the items are counted.
        e->configuration = c == '?' ? "" : std::string(1, c);
        GemFeature::Configure(e);
        e->swappable = swappable;
      }
    // Done last, when the pieces are already in the pool.
    grid->Initialize({width, height});
  }
  // Looks at the whole pool, so pieces of an earlier board would be counted too.
  std::int32_t CountColour(EntityColor colour) const {
    std::int32_t n = 0;
    for (const auto& e : pool->entities) n += e->color == colour;
    return n;
  }

  std::shared_ptr<SmartAssignment> assignment;
  std::shared_ptr<Pool> pool;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Round> round;
  std::shared_ptr<Level> level;
};

TEST(SmartAssignmentColumns, alternate_left_and_right_stays_inside_the_board) {
  EXPECT_EQ(SmartAssignment::AlternateLeftAndRight(2, 5), (std::vector<std::int32_t>{2, 3, 1, 4, 0}));
  // From an edge column one side is outside at every distance, which leaves a plain run in one
  // direction.
  EXPECT_EQ(SmartAssignment::AlternateLeftAndRight(0, 3), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(SmartAssignment::AlternateLeftAndRight(4, 5), (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
}

TEST_F(SmartAssignmentTest, an_entry_below_its_minimum_is_forced_without_a_draw_and_the_later_one_wins) {
  UseSet({EntryOf("1", 10, 1), EntryOf("2", 10, 1), EntryOf("3", 10)});
  Board({"?"});
  // Comparing the generator's state before and after shows that a forced pick uses no draw.
  // Entries 1 and 2 are both below their minimum; the offer is built from the end of the set, so
  // entry 2 comes first.
  const auto before = engine::Random::Shared().GetState();
  assignment->Assign(grid->items(), true);
  EXPECT_EQ(engine::Random::Shared().GetState(), before);
  EXPECT_EQ(grid->GetItem(0, 0)->color, EntityColor::Green);
  EXPECT_FALSE(grid->GetItem(0, 0)->needsSmartAssignment);
  EXPECT_EQ(grid->GetItem(0, 0)->configuration, "2");
}

TEST_F(SmartAssignmentTest, a_zero_weight_entry_is_taken_only_while_below_its_minimum) {
  UseSet({EntryOf("1", 0, 2), EntryOf("2", 10)});
  Board({"?", "?", "?", "?", "?"});
  // The first two cells find entry 1 below its minimum and are forced to red. At count 2 its
  // weight of 0 removes it, which leaves green for the other three.
  assignment->Assign(grid->items(), false);
  EXPECT_EQ(CountColour(EntityColor::Red), 2);
  EXPECT_EQ(CountColour(EntityColor::Green), 3);
}

TEST_F(SmartAssignmentTest, maxima_and_global_constraints_bound_what_is_offered) {
  UseSet({EntryOf("1", 10, 0, 2), EntryOf("2", 10)});
  Board({"11?", "1??"});
  const auto& set = *level->spawningSets[0];
  assignment->CountItems(level->spawningSets, level->globalSpawningConstraints, grid->items());
  std::vector<SpawningSet::Entry> offered;
  assignment->FillWithWeightedEntries(offered, 1, assignment->spawningSetStates[0], set, "o");
  ASSERT_EQ(offered.size(), 1u);  // three reds on the board, two allowed
  EXPECT_EQ(offered[0].configuration, "2");

  pool->Clear();
  Board({"1??"});
  assignment->CountItems(level->spawningSets, level->globalSpawningConstraints, grid->items());
  offered.clear();
  // One red is on the board and two are allowed: 1 + 3 exceeds the maximum, while 1 + 1 in the
  // next call just fits.
  assignment->FillWithWeightedEntries(offered, 3, assignment->spawningSetStates[0], set, "o");
  EXPECT_EQ(offered.size(), 1u);  // a three-cell move would make four
  offered.clear();
  assignment->FillWithWeightedEntries(offered, 1, assignment->spawningSetStates[0], set, "o");
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].configuration, "2");  // walked from the end of the set

  // A global minimum forces an entry past its own maximum; a global maximum bars it.
  auto redLimit = std::make_shared<SpawningConstraints>();
  redLimit->definition = "o";
  redLimit->configuration = "1";
  redLimit->min = 5;
  // The copy keeps the definition "o", so the limit applies to the green entry of the same set.
  auto greenLimit = std::make_shared<SpawningConstraints>(*redLimit);
  greenLimit->configuration = "2";
  greenLimit->min = 0;
  greenLimit->max = 0;
  level->globalSpawningConstraints = std::vector{redLimit, greenLimit};
  // The items must be counted again, since the global counts are filled only when a list of
  // constraints is passed. One red is below the minimum of 5, and zero greens already reach the
  // maximum of 0.
  assignment->CountItems(level->spawningSets, level->globalSpawningConstraints, grid->items());
  offered.clear();
  assignment->FillWithWeightedEntries(offered, 3, assignment->spawningSetStates[0], set, "o");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].configuration, "1");
  EXPECT_EQ(offered[0].weight, SmartAssignment::ForcedWeight);
}

TEST_F(SmartAssignmentTest, ready_matches_are_avoided_while_another_colour_can_go_there) {
  UseSet({EntryOf("1", 100), EntryOf("2", 1)});
  for (std::int32_t seed = 0; seed < 20; ++seed) {
    pool->Clear();
    engine::Random::Shared().InitState(seed);
    // Red at (2, 2) would complete the top row and red at (0, 1) the left column. With weights of
    // 100 to 1 red is nearly always drawn first, so the seeds exercise the refusal and the second
    // choice.
    Board({"11?", "?..", "1.."});
    assignment->Assign(grid->items(), true);
    EXPECT_EQ(grid->GetItem(2, 2)->color, EntityColor::Green) << seed;
    EXPECT_EQ(grid->GetItem(0, 1)->color, EntityColor::Green) << seed;
  }
  // Without another colour the relaxed pass colours the board anyway.
  UseSet({EntryOf("1", 10)});
  pool->Clear();
  Board({"11?"});
  assignment->Assign(grid->items(), true);
  EXPECT_EQ(grid->GetItem(2, 0)->color, EntityColor::Red);
  // The strict pass cleared the type when it failed, so this also shows that the relaxed pass
  // initialised the piece again.
  EXPECT_EQ(grid->GetItem(2, 0)->type, "Gem");
}

TEST_F(SmartAssignmentTest, a_board_that_no_search_can_colour_keeps_its_pieces_waiting_untyped) {
  // Weight 0 without a minimum means that neither entry is offered, so both passes fail at the
  // first cell.
  UseSet({EntryOf("1", 0), EntryOf("2", 0)});
  Board({"??"});
  assignment->Assign(grid->items(), true);
  // The first open piece was reached (and failed); the search never came to the second.
  EXPECT_EQ(grid->GetItem(0, 0)->type, "");
  EXPECT_EQ(grid->GetItem(0, 0)->definition, "o");
  // Still the type that Board gave it, as the search clears the type only on a cell it has tried.
  EXPECT_EQ(grid->GetItem(1, 0)->type, "Gem");
  for (const auto& e : pool->entities) EXPECT_EQ(e->color, EntityColor::Random);
  // Called directly, because the search does not offer zero-weight entries and so does not reach
  // this error on such a board.
  std::vector<SpawningSet::Entry> none{EntryOf("1", 0)};
  try {
    assignment->PickSpawningSetEntry(none);
    FAIL();
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.Message(), "No entry found in spawning set.");
  }
}

TEST_F(SmartAssignmentTest, weights_are_summed_in_64_bits) {
  // The weights add up to 6000000000. Wrapped to 32 bits that would be 1705032704, less than the
  // first weight, and each draw would pick the first entry.
  std::vector<SpawningSet::Entry> heavy{EntryOf("1", 2000000000), EntryOf("2", 2000000000),
                                        EntryOf("3", 2000000000)};
  std::set<std::size_t> picked;
  // Sixty draws at equal odds make it extremely unlikely that one of the three entries is missed.
  for (int i = 0; i < 60; ++i) picked.insert(assignment->PickSpawningSetEntry(heavy));
  EXPECT_EQ(picked.size(), 3u);
  EXPECT_LT(*picked.rbegin(), 3u);
}

TEST_F(SmartAssignmentTest, a_set_with_one_move_short_plants_one_move_of_one_colour) {
  UseSet({EntryOf("1", 10), EntryOf("2", 10), EntryOf("3", 10)}, 2);
  // Swapping the first two gems lines up three reds, so one move exists. With a minimum of two,
  // one more has to be planted among the waiting cells.
  Board({"1211????"}, true);
  assignment->Assign(grid->items(), false);
  std::vector<std::shared_ptr<Entity>> touched;
  // The board is one row high, so y 0 covers every mark left by the planting.
  for (std::int32_t x = 0; x < 8; ++x)
    if (assignment->touchedPositions(x, 0)) touched.push_back(grid->GetItem(x, 0));
  ASSERT_GE(touched.size(), 3u);
  EXPECT_LE(touched.size(), 4u);
  for (const auto& e : touched) EXPECT_EQ(e->color, touched[0]->color);
  EXPECT_NE(assignment->createdMovesLog.find("Currently existing moves: 1\n"), std::string::npos);
  EXPECT_NE(assignment->createdMovesLog.find("Created move - potential move: Move - patternIndex: "), std::string::npos);
  // The second search starts one character after the first hit, so it finds nothing when the text
  // occurs once.
  EXPECT_EQ(assignment->createdMovesLog.find("Created move", assignment->createdMovesLog.find("Created move") + 1),
            std::string::npos);  // one attempt, one move
}

TEST_F(SmartAssignmentTest, a_board_without_moves_whose_moves_lie_at_the_spawners_requests_a_reshuffle) {
  // The distance of 5 is larger than any row difference on a board three rows high, so every
  // potential move whose target lies on the board counts as close to a spawner.
  UseSet({EntryOf("1", 10), EntryOf("2", 10)}, 1, 5);
  Board({"???", "???"}, true);
  // Board made the grid two rows high; the third row gives the spawners fields of their own above
  // the gems.
  grid->Initialize({3, 3});  // the hidden spawner row above
  for (std::int32_t x = 0; x < 3; ++x) {
    auto spawner = pool->CreateEntity();
    spawner->move.target = IntVector2(x, 2);
    spawner->spawning = std::make_unique<SpawningComponent>();
  }
  // The spawners were created after the grid was set up, so it has to take them in before Assign
  // looks for spawning fields.
  grid->Update();
  auto reshuffle = Injector::Get<ReshuffleSystem>();
  assignment->Assign(grid->items(), false);
  EXPECT_TRUE(reshuffle->reshuffleRequested);
  EXPECT_NE(assignment->createdMovesLog.find("Requested reshuffle\n"), std::string::npos);
  // The request does not stop the call: the gems must have real colours as well. Spawners are left
  // out because they get none.
  for (const auto& e : pool->entities)
    if (e->layer == Layer::Item && !e->spawning) {
      EXPECT_TRUE(EntityColorExtensions::IsActualColor(e->color));
    }
}

TEST_F(SmartAssignmentTest, an_exhausted_strict_search_is_logged_once_per_call_and_the_board_is_still_coloured) {
  UseSet({EntryOf("1", 10), EntryOf("2", 10)});
  std::vector<std::string> rows(16, std::string(16, '?'));
  Board(rows);
  // All 256 cells are open and each takes at least one trial, so 40 trials cannot finish the
  // strict pass.
  assignment->strictSearchBudget = 40;
  engine::LogCapture log;
  assignment->Assign(grid->items(), true);
  // The last open cell can take neither colour, so the strict search would try every
  // arrangement before it; the default budget ends it in bounded time.
  assignment->strictSearchBudget = SmartAssignment::DefaultStrictSearchBudget;
  pool->Clear();
  // The open corner (15, 15) comes last in the search order. Green would complete the row with the
  // two greens to its left, and red the column with the two reds below, so no strict solution
  // exists.
  rows[0] = std::string(13, '?') + "22?";
  rows[1][15] = '1';
  rows[2][15] = '1';
  Board(rows);
  assignment->Assign(grid->items(), true);
  for (const auto& e : pool->entities) {
    EXPECT_TRUE(EntityColorExtensions::IsActualColor(e->color));
    EXPECT_EQ(e->type, "Gem");
  }
  // The capture spans both calls, each of which exhausts its own budget: Assign refills the budget
  // and resets the warning flag at its start.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);  // once per call
}

TEST_F(SmartAssignmentTest, the_budget_leaves_a_solvable_largest_board_to_the_strict_search) {
  UseSet({EntryOf("1", 10), EntryOf("2", 10), EntryOf("3", 10)});
  Board(std::vector<std::string>(16, std::string(16, '?')));
  engine::LogCapture log;
  assignment->Assign(grid->items(), true);
  // No warning means that the strict pass did not run out of trials; the scan below then confirms
  // that it left no match on any of the 256 cells.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
  auto finder = Injector::Get<FindMatches>();
  for (std::int32_t x = 0; x < 16; ++x)
    for (std::int32_t y = 0; y < 16; ++y) EXPECT_FALSE(finder->FindMatchAtPosition({x, y}, grid->items(), true, true));
}

TEST_F(SmartAssignmentTest, a_full_board_with_enough_colours_gets_no_ready_match) {
  UseSet({EntryOf("1", 10), EntryOf("2", 10), EntryOf("3", 10), EntryOf("4", 10), EntryOf("5", 10)});
  // Nine rows of seven cells, so x runs to 7 and y to 9 in the scan below.
  std::vector<std::string> rows(9, std::string(7, '?'));
  Board(rows);
  assignment->Assign(grid->items(), true);
  auto finder = Injector::Get<FindMatches>();
  for (std::int32_t x = 0; x < 7; ++x)
    for (std::int32_t y = 0; y < 9; ++y) EXPECT_FALSE(finder->FindMatchAtPosition({x, y}, grid->items(), true, true));
}

}  // namespace
