/*
 * Pins down what the board queries return and in which order, along with the ids and marks of
 * GemGroup. Most tests place a few entities on the fixture's 5 x 5 grid, whose row 4 is the
 * spawner row, run a query and compare entity ids. Entities are often created in a different order
 * from the expected scan, so a result in creation order would fail. The ring and definition tests
 * need no board and use plain TEST.
 */
#include "round/support/board_accessor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/runtime/log_capture.h"
#include "round/support/gem_group.h"
#include "round/support/tests/support_board.h"

namespace {

// Turns a result into plain numbers, so that one comparison checks both the members and their
// order.
std::vector<std::int32_t> Ids(const EntityList& list) {
  std::vector<std::int32_t> ids;
  for (const auto& e : list) ids.push_back(e->id);
  return ids;
}
// Compares the set in the order its items() gives, which the tests expect to be the order of
// adding.
std::vector<std::int32_t> Ids(const EntitySet& set) { return Ids(set.items()); }

// GoogleTest builds a new fixture object for each test, so no test sees entities that another one
// placed.
class BoardAccessorTest : public SupportBoard {};

TEST_F(BoardAccessorTest, GroupIdIsSortedIdsWhateverTheItemOrder) {
  std::vector<std::shared_ptr<Entity>> gems;
  // Fills rows 0 and 1 and three cells of row 2. The expected id below relies on the fixture
  // numbering entities from 0 in creation order, so that gems[12] has id 12.
  for (int i = 0; i < 13; ++i) gems.push_back(Gem(i % 5, i / 5));
  GemGroup a(std::vector<std::shared_ptr<Entity>>{gems[12], gems[3], gems[7]});
  EntitySet set;
  set.Add(gems[7]);
  set.Add(gems[12]);
  set.Add(gems[3]);
  GemGroup b(set);
  // A sort of the numbers as text would put 12 before 3, so this also pins the numeric order.
  EXPECT_EQ(a.Id, "|3|7|12");
  EXPECT_EQ(b.Id, a.Id);
  // Items keep the order given (the first is the tapped gem).
  EXPECT_EQ(Ids(a.Items), (std::vector<std::int32_t>{12, 3, 7}));
  EXPECT_EQ(Ids(b.Items), (std::vector<std::int32_t>{7, 12, 3}));
  EXPECT_TRUE(a.IsValid());
  EXPECT_TRUE(a.Contains(gems[3]));
  EXPECT_FALSE(a.Contains(gems[4]));
}

TEST_F(BoardAccessorTest, OnlyValidGroupsMarkTheirGemsAndTheMarkIsNeverCleared) {
  auto g1 = Gem(0, 0), g2 = Gem(1, 0), g3 = Gem(2, 0);
  GemGroup pair(std::vector<std::shared_ptr<Entity>>{g1, g2});
  EXPECT_FALSE(pair.IsValid());
  EXPECT_FALSE(g1->IsGroupItem);
  GemGroup trio(std::vector<std::shared_ptr<Entity>>{g1, g2, g3});
  EXPECT_TRUE(g1->IsGroupItem && g2->IsGroupItem && g3->IsGroupItem);
  // A group of one is not valid, and building it must leave the mark from the trio in place.
  GemGroup again(std::vector<std::shared_ptr<Entity>>{g1});
  EXPECT_TRUE(g1->IsGroupItem);
}

TEST(BoardAccessorRings, RingsHoldEveryCellAtTheirChebyshevDistanceInTheFixedOrder) {
  // For distance 1, x runs from -1 to 1 and gives an upper and a lower cell each time, then y 0
  // gives the right and the left cell.
  EXPECT_EQ(BoardAccessor::RingOffsets(1),
            (std::vector<IntVector2>{{-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {1, 0}, {-1, 0}}));
  for (int d = 1; d <= BoardAccessor::CachedMaxDistance; ++d) {
    const auto& ring = BoardAccessor::RingOffsets(d);
    std::set<std::pair<int, int>> cells;
    for (const auto& o : ring) {
      EXPECT_EQ(std::max(std::abs(o.x), std::abs(o.y)), d);
      cells.emplace(o.x, o.y);
    }
    // The two horizontal edges hold 2 * (2d + 1) cells and the sides 2 * (2d - 1), which makes 8d.
    // With the right count, no duplicates and every cell at distance d, the ring must be complete.
    EXPECT_EQ(ring.size(), static_cast<std::size_t>(8 * d));
    EXPECT_EQ(cells.size(), ring.size()) << "distance " << d;
  }
  // The table is shared: asking twice gives the same storage.
  EXPECT_EQ(&BoardAccessor::RingOffsets(3), &BoardAccessor::RingOffsets(3));
}

TEST_F(BoardAccessorTest, NeighboursByDistanceZeroIsTheGemAndUncachedDistancesWarn) {
  FillGemRows();
  const auto centre = grid->GetItem(2, 2);
  EXPECT_EQ(Ids(BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, centre, 0)),
            std::vector<std::int32_t>{centre->id});
  EXPECT_EQ(BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, centre, 1).Count(), 8u);
  // Distance 2 from the centre of a 5x5 grid: the whole border, spawner row included.
  EXPECT_EQ(BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, centre, 2).Count(), 11u);
  engine::LogCapture log;
  // One past CachedMaxDistance, and one below zero.
  for (int distance : {11, -1}) {
    EntitySet result;
    // The set starts with an entry to show that a refused distance neither adds to it nor clears
    // it.
    result.Add(centre);
    BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, centre, distance, &result);
    EXPECT_EQ(result.Count(), 1u);
  }
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            (std::vector<std::string>{"GetNeighbourGemsOfGemByDistance: Distance 11 not available and not cached",
                                      "GetNeighbourGemsOfGemByDistance: Distance -1 not available and not cached"}));
}

TEST_F(BoardAccessorTest, DirectNeighboursSkipCellsOffTheGridAndNonGemsButCountTheSpawnerRow) {
  auto corner = Gem(0, 0);
  auto above = Gem(0, 1);
  // The diamond sits right of the corner and is skipped as a non-gem. Down and left fall off the
  // grid, which leaves only the gem above.
  Place(IntVector2(1, 0), "GoldDiamond");
  EXPECT_EQ(Ids(BoardAccessor::GetDirectNeighbourGemsOfGem(*grid, corner)), std::vector<std::int32_t>{above->id});

  auto top = Gem(2, 3);
  auto inSpawnerRow = Gem(2, 4);
  // Created after the spawner-row gem but expected before it, because the offsets run down, left,
  // right, up.
  auto left = Gem(1, 3);
  EXPECT_EQ(Ids(BoardAccessor::GetDirectNeighbourGemsOfGem(*grid, top)),
            (std::vector<std::int32_t>{left->id, inSpawnerRow->id}));
}

TEST_F(BoardAccessorTest, GroupRingLeavesOutOrKeepsTheGroupsOwnGems) {
  FillGemRows();
  // An L of three gems: its own gems neighbour each other.
  const auto a = grid->GetItem(1, 1), b = grid->GetItem(2, 1), c = grid->GetItem(2, 2);
  GemGroup group(std::vector<std::shared_ptr<Entity>>{a, b, c});
  const auto ring = BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, group, false);
  for (const auto& gem : group.Items) EXPECT_FALSE(ring.Contains(gem));
  // Down, left, up of a; down, right of b; left, right, up of c.
  EXPECT_EQ(ring.Count(), 7u);
  const auto withGroup = BoardAccessor::GetNeighbourGemsOfGemGroup(*grid, group, true);
  // The seven around the group plus its own three.
  EXPECT_EQ(withGroup.Count(), 10u);
  for (const auto& gem : group.Items) EXPECT_TRUE(withGroup.Contains(gem));
}

TEST_F(BoardAccessorTest, GemQueriesScanTheGemRowsRowByRowAndNeverTheSpawnerRow) {
  // Created first but expected second, since row 0 is scanned before row 1. Neither the
  // spawner-row gem nor the diamond may appear.
  auto b = Gem(3, 1);
  auto a = Gem(4, 0);
  Gem(0, 4);  // spawner row
  Place(IntVector2(0, 0), "GoldDiamond");
  EXPECT_EQ(Ids(BoardAccessor::GetAllGems(*grid)), (std::vector<std::int32_t>{a->id, b->id}));
  EXPECT_EQ(Ids(BoardAccessor::GetAllValidGems(*grid, [&](const auto& e) { return e == b; })),
            std::vector<std::int32_t>{b->id});
  EXPECT_EQ(BoardAccessor::GetRandomValidGem(*grid, [](const auto&) { return false; }), nullptr);
  const auto pick = BoardAccessor::GetRandomGem(*grid);
  EXPECT_TRUE(pick == a || pick == b);
  // The position is random, so many draws are checked; each must avoid the spawner row.
  for (int i = 0; i < 200; ++i) {
    const auto cell = BoardAccessor::GetRandomEntityPosition(*grid);
    ASSERT_TRUE(grid->IsValidPositionOnVisibleBoard(cell)) << cell.ToString();
  }
}

TEST_F(BoardAccessorTest, RandomGemOfAnEmptyBoardIsNone) {
  EXPECT_EQ(BoardAccessor::GetRandomGem(*grid), nullptr);
  EXPECT_EQ(BoardAccessor::GetRandomEntity(*grid), nullptr);
}

TEST_F(BoardAccessorTest, SpawnersColumnsAndRowsComeInTheirScanOrders) {
  // Column 3 is filled before column 1, so the expected order can only come from the column scan.
  auto s1 = Place(IntVector2(3, 4), "Spawner", EntityColor::None, Layer::Field);
  auto s0 = Place(IntVector2(1, 4), "Spawner", EntityColor::None, Layer::Field);
  s0->spawning = std::make_unique<SpawningComponent>();
  s1->spawning = std::make_unique<SpawningComponent>();
  // Shares the Field layer with the spawners and must be left out of the list.
  Place(IntVector2(2, 4), "BackgroundField", EntityColor::None, Layer::Field);
  EXPECT_EQ(Ids(BoardAccessor::GetSpawnEntityList(grid.get())), (std::vector<std::int32_t>{s0->id, s1->id}));
  BoardAccessor::SetSpawnerActive(grid.get(), false);
  EXPECT_FALSE(s0->spawning->active || s1->spawning->active);

  // The gem in row 4 shows that a column covers the full height, spawner row included.
  auto low = Gem(2, 0), high = Gem(2, 4), right = Gem(4, 0);
  EXPECT_EQ(Ids(BoardAccessor::GetItemsAtColumn(grid.get(), 2, true)), (std::vector<std::int32_t>{low->id, high->id}));
  // Only the x of the cell counts: (2, 3) is empty, yet the whole of column 2 is returned from the
  // top.
  EXPECT_EQ(Ids(BoardAccessor::GetItemsAtColumn(grid.get(), IntVector2(2, 3), false)),
            (std::vector<std::int32_t>{high->id, low->id}));
  EXPECT_EQ(Ids(BoardAccessor::GetItemsAtRow(grid.get(), 0, true)), (std::vector<std::int32_t>{low->id, right->id}));
  EXPECT_EQ(Ids(BoardAccessor::GetItemsAtRow(grid.get(), 0, false)), (std::vector<std::int32_t>{right->id, low->id}));
}

TEST_F(BoardAccessorTest, DiamondsAreFoundOverTheWholeGridColumnByColumn) {
  // The three diamonds are created in exactly the reverse of the expected order: column 1 from the
  // bottom gives magic then gold, and column 3 gives laser.
  auto laser = Place(IntVector2(3, 0), "LaserDiamond");
  auto gold = Place(IntVector2(1, 4), "GoldDiamond");
  auto magic = Place(IntVector2(1, 2), "MagicDiamond");
  Place(IntVector2(0, 0), "Gem");
  // A type name that merely begins with Diamond must not count as one.
  Place(IntVector2(2, 0), "DiamondLike");
  EXPECT_EQ(Ids(BoardAccessor::GetAvailableDiamondEntities(*grid)),
            (std::vector<std::int32_t>{magic->id, gold->id, laser->id}));
}

TEST_F(BoardAccessorTest, GemsGroupedByColourKeepTheFiveListsOrOnlyTheGivenOnes) {
  // Column 0 comes before column 1, so red0 is listed first although it sits higher; a row scan
  // would put red1 first.
  auto red1 = Gem(1, 1, EntityColor::Red), red0 = Gem(0, 3, EntityColor::Red), blue = Gem(2, 0, EntityColor::Blue);
  Gem(3, 4, EntityColor::Blue);  // spawner row: never grouped
  const auto all = BoardAccessor::GroupGemsByColor(*grid);
  EXPECT_EQ(all.Keys(), (std::vector<EntityColor>{EntityColor::Blue, EntityColor::Green, EntityColor::Purple,
                                                  EntityColor::Red, EntityColor::Yellow}));
  EXPECT_EQ(Ids(*all.Find(EntityColor::Red)), (std::vector<std::int32_t>{red0->id, red1->id}));
  EXPECT_EQ(Ids(*all.Find(EntityColor::Blue)), std::vector<std::int32_t>{blue->id});
  EXPECT_TRUE(all.Find(EntityColor::Green)->empty());

  // The red gems have no list here and are skipped, so the map keeps its single key.
  auto onlyBlue = BoardAccessor::GroupGemsByColor(*grid, std::vector<EntityColor>{EntityColor::Blue});
  EXPECT_EQ(onlyBlue.Count(), 1u);
  // Starts without any lists, so keys appear as colours are met: red in column 0, then blue in
  // column 2.
  GemsByColor grown;
  BoardAccessor::GroupGemsByColor(*grid, grown, true);
  EXPECT_EQ(grown.Keys(), (std::vector<EntityColor>{EntityColor::Red, EntityColor::Blue}));
}

TEST_F(BoardAccessorTest, SameColourCollectionIncludesTheSpawnerRowAndNoneCollectsNothing) {
  // A column scan would meet this gem first. The row scan expected here reaches (4, 0) before (0,
  // 4).
  auto spawnerRow = Gem(0, 4, EntityColor::Green);
  auto low = Gem(4, 0, EntityColor::Green);
  Gem(1, 0, EntityColor::Red);
  EntityList green;
  BoardAccessor::CollectAllGemsOfSameColor(*grid, EntityColor::Green, green);
  EXPECT_EQ(Ids(green), (std::vector<std::int32_t>{low->id, spawnerRow->id}));
  // A gem without a colour is on the board, so the empty result shows that None matches nothing
  // even when such a gem exists.
  Place(IntVector2(2, 2), "Gem", EntityColor::None);
  EntityList none;
  BoardAccessor::CollectAllGemsOfSameColor(*grid, EntityColor::None, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(BoardAccessorTest, ArgumentChecksThrowTheirMessages) {
  auto gem = Gem(0, 0);
  try {
    BoardAccessor::GetDirectNeighbourGemsOfGem(*grid, gem, nullptr);
    // FAIL returns from the test by default, so a call that does not throw ends it here.
    FAIL();
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "result");
    EXPECT_STREQ(e.what(), "Argument should be intialized");
  }
  EntitySet set;
  try {
    // The braces make an empty span, which is refused as a bad pattern instead of giving an empty
    // result.
    BoardAccessor::GetNeighbourGemsOfGem(*grid, gem, {}, &set);
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "neighbouringPattern");
    EXPECT_STREQ(e.what(), "NeighbourPattern is invalid");
  }
  // Wrapping the calls in lambdas gives them one signature, although some return lists and one
  // returns nothing.
  for (auto call : std::vector<std::function<void()>>{[] { BoardAccessor::GetSpawnEntityList(nullptr); },
                                                      [] { BoardAccessor::SetSpawnerActive(nullptr, true); },
                                                      [] { BoardAccessor::GetItemsAtColumn(nullptr, 0, true); },
                                                      [] { BoardAccessor::GetItemsAtRow(nullptr, 0, true); }}) {
    try {
      call();
      FAIL();
    } catch (const engine::ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "grid");
      EXPECT_STREQ(e.what(), "Grid is invalid!");
    }
  }
}

TEST(BoardAccessorDefinitions, FieldDefinitionsTurnIntoColoursAndUnknownOnesAreRejected) {
  const std::pair<const char*, EntityColor> known[] = {{"o1", EntityColor::Red},
                                                       {"o2", EntityColor::Green},
                                                       {"o3", EntityColor::Blue},
                                                       {"o4", EntityColor::Yellow},
                                                       {"o5", EntityColor::Purple}};
  for (const auto& [definition, color] : known) EXPECT_EQ(BoardAccessor::DefinitionToColor(definition), color);
  // Covers the digits just outside 1 to 5, a missing digit, an extra digit and a wrong letter.
  for (const char* bad : {"o0", "o6", "o", "o12", "x1", ""}) {
    try {
      BoardAccessor::DefinitionToColor(bad);
      // Records the failure without returning, so the remaining definitions are still tried.
      ADD_FAILURE() << bad;
    } catch (const engine::ArgumentOutOfRangeException& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
    }
  }
}

TEST(BoardAccessorDefinitions, PatternRowsFillTheColourGridTopFirstOrInverted) {
  // The uneven blanks around the bars check that cells are trimmed before they are matched.
  const std::vector<std::string> rows{"o1 | o2|o3", " o4|o5 |o1"};
  const auto plain = BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(rows, false);
  EXPECT_EQ(plain.size, IntVector2(3, 2));
  // Indexed as column, row: (1, 0) is the second cell of the first string, o2.
  EXPECT_EQ(plain(1, 0), EntityColor::Green);
  EXPECT_EQ(plain(0, 1), EntityColor::Yellow);
  const auto inverted = BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid(rows, true);
  // The last string is now row 0, so (0, 0) reads o4, and (2, 1) reads o3 from the first string.
  EXPECT_EQ(inverted(0, 0), EntityColor::Yellow);
  EXPECT_EQ(inverted(2, 1), EntityColor::Blue);
  // One unknown cell rejects the whole definition, even next to a good one.
  EXPECT_THROW(BoardAccessor::ConvertLevelFieldDefinitionToEntityColorGrid({"o1|o9"}, false),
               engine::ArgumentOutOfRangeException);
}

}  // namespace
