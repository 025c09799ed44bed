/*
 * Checks the leaderboard table from its plain helpers up to the running rebuild command. The first
 * tests call the row plan, background and medal lookups directly. The fixture then sets up a small
 * UI with a table, a row template and a footer template, and NumberedTable supplies numbered
 * entries and their cells to the command under test. It can be built directly for checks on rows
 * and heights, or run as a routine when the scroll to the own row matters, which needs frames to
 * be stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_world.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "tournaments/screens/tournament_cells.h"
#include "tournaments/screens/tournament_table.h"

namespace {

using Kind = TournamentCellType;

TEST(TournamentCellsTest, TheRowPlanMarksTheOwnEntryAndCountsPlayersBeforeARow) {
  EXPECT_EQ(TournamentTableCellSpawning::BuildSpawnConfiguration(4, 2),
            (std::vector<Kind>{Kind::Player, Kind::Player, Kind::MainPlayer, Kind::Player}));
  // An own index of -1 stands for a player who is not in the list: all rows become ordinary ones
  // and the main player lookup comes back empty.
  const auto none = TournamentTableCellSpawning::BuildSpawnConfiguration(3, -1);
  EXPECT_EQ(none, (std::vector<Kind>{Kind::Player, Kind::Player, Kind::Player}));
  EXPECT_FALSE(TournamentTableCellSpawning::GetMainPlayerIndex(none));
  const auto plan = TournamentTableCellSpawning::BuildSpawnConfiguration(5, 3);
  EXPECT_EQ(TournamentTableCellSpawning::GetMainPlayerIndex(plan), 3);
  // Each planned row is a player, the own one included, so the number of players before a row
  // equals the row's index.
  for (int row = 0; row < 5; ++row) EXPECT_EQ(TournamentTableCellSpawning::GetPlayerIndex(plan, row), row);
}

// Ranks 1 to 3 have their own kinds, and any other rank, including 0 and negative ones, falls back
// to the plain kind. The own flag then picks the main player version: rank 2 gives MainPlayer2 or
// Player2, rank 4 gives MainPlayer or Player.
TEST(TournamentCellsTest, BackgroundsByRankAndOwnRow) {
  const auto sprites = TournamentCellSprites::Generated();
  struct Case {
    int rank;
    bool own;
    Kind kind;
  };
  for (const Case& c : {Case{1, true, Kind::MainPlayer1}, Case{2, true, Kind::MainPlayer2}, Case{3, false, Kind::Player3},
                        Case{2, false, Kind::Player2}, Case{4, true, Kind::MainPlayer}, Case{7, false, Kind::Player},
                        Case{0, false, Kind::Player}, Case{-3, true, Kind::MainPlayer}}) {
    const auto* mapping = BaseCellUtils::GetCellBackgrounds(c.rank, c.own, sprites.get());
    ASSERT_NE(mapping, nullptr) << c.rank;
    EXPECT_EQ(mapping->CellType, c.kind) << c.rank << " own " << c.own;
    EXPECT_EQ(mapping, sprites->GetCellSpriteMapping(c.kind));
    EXPECT_TRUE(mapping->CellBgImage && mapping->CellPositionImage);
  }
  // The own row and a friend's row look different, and so do the podium places.
  EXPECT_NE(sprites->GetCellSpriteMapping(Kind::MainPlayer)->CellBgImage,
            sprites->GetCellSpriteMapping(Kind::Player)->CellBgImage);
  EXPECT_NE(sprites->GetCellSpriteMapping(Kind::Player1)->CellPositionImage,
            sprites->GetCellSpriteMapping(Kind::Player2)->CellPositionImage);
  EXPECT_EQ(BaseCellUtils::GetCellBackgrounds(1, true, nullptr), nullptr);
  // A default set holds no mappings, so the lookup returns null here and callers must be ready for
  // that.
  TournamentCellSprites empty;
  EXPECT_EQ(empty.GetCellSpriteMapping(Kind::Player), nullptr);
  // Medals only on the podium.
  EXPECT_TRUE(RankingPlaceSprite(1) && RankingPlaceSprite(3));
  EXPECT_FALSE(RankingPlaceSprite(4));
  EXPECT_FALSE(RankingPlaceSprite(0));
}

// A leaderboard of numbered players on a table of 80-high rows in a 480-high viewport.
struct Entry : Player {
  // Position in the generated list; it ends up in the cell's name, so a test can tell which entry
  // a cell shows.
  int number = 0;
};

// Smallest concrete rebuild command: it provides the entries and fills one cell at a time, while
// planning, heights and scrolling stay with the base class.
class NumberedTable final : public RebuildTournamentTableAsyncCommand<Entry> {
 public:
  int entries = 20;
  int own = -1;
  std::vector<int> spawned;
  std::vector<std::shared_ptr<Entry>> GetPlayersToSpawn() override {
    std::vector<std::shared_ptr<Entry>> rows;
    for (int i = 0; i < entries; ++i) {
      auto row = std::make_shared<Entry>();
      row->number = i;
      // The own entry gets the id that Me::IsMainPlayer accepts, which is how the index in own
      // becomes the main player's row.
      row->FacebookUserData = FacebookUserData(i == own ? "me" : "p" + std::to_string(i), "P", "", "");
      rows.push_back(row);
    }
    return rows;
  }
  engine::TableViewCell* SpawnPlayerCell(engine::TableView& table, const std::shared_ptr<Entry>& entry,
                                         int row) override {
    spawned.push_back(row);
    // A cell that has scrolled out is taken back first, and the template is cloned only when none
    // is free. This keeps the number of cells near the number of visible rows.
    engine::TableViewCell* cell = table.GetReusableCell(Configuration.BlueprintPlayerCell->reuseIdentifier);
    if (!cell) cell = engine::Instantiate(Configuration.BlueprintPlayerCell->gameObject())
                          ->GetComponent<engine::TableViewCell>().Get();
    // Set on every spawn, because a reused cell still carries the name of the entry it showed
    // before.
    cell->gameObject().SetName("Row" + std::to_string(entry->number));
    return cell;
  }
};

// A signed-in account with the fixed id \"me\"; a row without user data is never taken for the own
// one.
struct Me : IFacebookManager {
  bool IsLoggedIn() const override { return true; }
  std::string UserId() const override { return "me"; }
  const FacebookUserData& MainUser() const override { return me; }
  bool IsMainPlayer(const std::optional<FacebookUserData>& user) const override { return user && user->UserId == "me"; }
  void HandleGiftLink() override {}
  engine::RoutinePtr Initialize() override { return nullptr; }
  FacebookUserData me{"me", "Me", "Me", ""};
};

// The injector is declared before the factory, which is built from it and so must also be
// destroyed first.
struct TableFixture : ::testing::Test {
  engine::TestWorld world;
  Injection::Injector injector;
  CommandFactory factory{injector};
  engine::Ref<engine::TableView> table;
  engine::Ref<engine::TableViewCell> rowTemplate, footer;
  std::unique_ptr<engine::UiScreen> screen;
  Foundation::CoroutineRunner* runner = nullptr;

  TableFixture() {
    engine::Screen::SetSize(720, 1280);
    injector.Bind<IFacebookManager>(std::make_shared<Me>());
    injector.BindReference<CommandFactory>(factory);
    // Comes after both bindings, and before the factory is asked for any command.
    injector.PostBindings();
    screen = std::make_unique<engine::UiScreen>("Table");
    engine::UiNode& canvas = screen->Canvas("Canvas");
    // A viewport 480 high shows six rows of 80, the number that the scroll and cell count checks
    // below are based on.
    engine::UiNode area = canvas.Child("Area").Center(600, 480);
    area.TableView();
    table = area.Get<engine::TableView>();
    engine::UiNode row = canvas.Child("RowTemplate").Top(80, 0).Image(engine::Color::gray());
    row.Add<engine::PlainTableViewCell>().reuseIdentifier = "Row";
    rowTemplate = row.Get<engine::PlainTableViewCell>();
    // The template only lends its height and its look for clones, so it must not appear on the
    // canvas itself.
    row.Active(false);
    engine::UiNode foot = canvas.Child("FooterTemplate").Top(50, 0);
    foot.Add<engine::PlainTableViewCell>().reuseIdentifier = "Footer";
    footer = foot.Get<engine::PlainTableViewCell>();
    foot.Active(false);
    auto app = engine::GameObject::Create("App");
    runner = &*app->AddComponent<Foundation::CoroutineRunner>();
    world.Step();
  }

  // Runs the command as a routine the way a screen would. The table is built only after a frame,
  // so callers step the world before reading it, and use the returned command to look at the
  // outcome.
  std::shared_ptr<NumberedTable> Build(int own, bool autoscroll) {
    auto command = factory.Get<NumberedTable>();
    command->own = own;
    RebuildTournamentTableConfiguration config{rowTemplate, {}, autoscroll, footer};
    runner->StartRoutine(command->ExecuteInternal(table, config));
    return command;
  }
};

TEST_F(TableFixture, TheTablePlansOneRowPerEntryAndTheFooterLastWithTheTemplatesHeights) {
  auto command = factory.Get<NumberedTable>();
  command->own = 3;
  command->BuildTable(*table, {rowTemplate, {}, false, footer});
  world.Step();
  // 20 entries plus the footer make 21 rows, so the footer is row 20.
  EXPECT_EQ(command->GetNumberOfRowsForTableView(*table), 21);
  EXPECT_EQ(command->MainPlayerRow, 3);
  EXPECT_EQ(command->CellTypesToSpawn()[3], TournamentCellType::MainPlayer);
  EXPECT_FLOAT_EQ(command->GetHeightForRowInTableView(*table, 0), 80.f);
  EXPECT_FLOAT_EQ(command->GetHeightForRowInTableView(*table, 20), 50.f);
  EXPECT_EQ(table->dataSource, command.get());
  EXPECT_FLOAT_EQ(table->contentHeight(), 20 * 80.f + 50.f);
  // Only the visible rows exist (480 / 80 = 6).
  EXPECT_LE(table->cellCount(), 8);
  EXPECT_EQ(table->GetCellAtRow(0)->gameObject().name(), "Row0");
  // The content is 20 * 80 + 50 = 1650 high, so with 480 visible the largest scroll is 1170, which
  // brings the footer into view.
  table->SetScrollY(table->scrollableHeight());
  world.Step();
  ASSERT_NE(table->GetCellAtRow(20), nullptr);
  EXPECT_EQ(table->GetCellAtRow(20)->gameObject().name(), "Footer");
  EXPECT_LE(table->cellCount(), 10);

  // Nobody is the own player here, so even with autoscroll on there must be no main player row.
  auto nobody = factory.Get<NumberedTable>();
  nobody->BuildTable(*table, {rowTemplate, {}, true, footer});
  EXPECT_FALSE(nobody->MainPlayerRow);
}

TEST_F(TableFixture, TheFirstBuildScrollsTheOwnRowIntoViewUnlessItIsVisible) {
  engine::LogCapture log;
  struct Case {
    int own;
    bool autoscroll;
    int topRow;  // the row at the viewport's top afterwards (only the first 4 visible rows count)
  };
  // The target puts two rows above the own one: row 10 gives top row 8, and row 3 gives 1. Rows 0
  // and 2 are already near enough to the top and stay, as does the table without autoscroll or
  // without an own row.
  for (const Case& c : {Case{0, true, 0}, Case{10, true, 8}, Case{10, false, 0}, Case{-1, true, 0}, Case{2, true, 0}, Case{3, true, 1}}) {
    // All cases share one table, so the scroll left by the previous case has to be undone.
    table->SetScrollY(0.f);
    auto command = Build(c.own, c.autoscroll);
    // One frame before the build, one before the scroll, then 0.5 s of delay and 0.75 s of scroll.
    world.StepFrames(2);
    EXPECT_EQ(command->MainPlayerRow.has_value(), c.own >= 0);
    // 100 frames at 60 per second are about 1.67 s, more than the 1.25 s that delay and scroll
    // take together.
    world.StepFrames(100, 1.0 / 60.0);
    EXPECT_NEAR(table->scrollY(), c.topRow * 80.f, 0.5f) << "own row " << c.own;
  }
  bool logged = false;
  // Comes from the case with own row 10 and autoscroll: top row 8 times 80 is 640. The log spans
  // all cases, so one match is enough.
  for (const auto& entry : log.Entries()) logged |= entry.message.find("Scrolling from 0.000000 to 640.000000; row is 8") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
