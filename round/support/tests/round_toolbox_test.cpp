// The round's small tools: the delta scheduler, colour mappings, the injector bridge and
// the two board rewrites.
#include <gtest/gtest.h>

#include "foundation/injection/injector.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "round/support/board_manager.h"
#include "round/support/gem_color_to_type_mapping.h"
#include "round/support/metagame_ingame_injection_proxy.h"
#include "round/support/time_scheduler.h"

namespace {

// Each block makes its own timer and sets the shared counter back to 0 where it reads it again, so
// no count carries over from one case to the next.
TEST(TimeScheduler, FiresOncePerIntervalAtMostOncePerUpdateAndNeverWhilePaused) {
  int fired = 0;
  TimeScheduler quarter(1.f, [&] { ++fired; });
  std::vector<int> firedAt;
  // Quarters are exact in binary, so the fourth call brings the time left to exactly 0, and 0
  // already fires. Adding the interval back restarts the count, which gives calls 4, 8 and 12.
  for (int call = 1; call <= 12; ++call) {
    quarter.Update(0.25f);
    if (fired > static_cast<int>(firedAt.size())) firedAt.push_back(call);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{4, 8, 12}));

  fired = 0;
  TimeScheduler late(1.f, [&] { ++fired; });
  // 1 - 2.5 leaves -1.5. One firing adds the interval once, so -0.5 remains as a debt that even a
  // zero delta settles on the next call.
  late.Update(2.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(late.timeLeft(), -0.5f);
  late.Update(0.f);  // still overdue
  EXPECT_EQ(fired, 2);

  fired = 0;
  TimeScheduler paused(1.f, [&] { ++fired; }, true);
  // The delta handed in while paused is dropped, not saved up: the full second is still left
  // afterwards.
  paused.Update(5.f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(paused.timeLeft(), 1.f);
  paused.Pause = false;
  paused.Update(1.f);
  EXPECT_EQ(fired, 1);

  // An empty callback is skipped, but the interval is still added back: 1 - 1 + 1 = 1.
  TimeScheduler silent(1.f, nullptr);
  silent.Update(1.f);
  EXPECT_FLOAT_EQ(silent.timeLeft(), 1.f);
}

TEST(GemColorToTypeMapping, TheFiveGemColoursMapAndEveryOtherColourIsRefused) {
  const GemColorToTypeMapping<int> mapping(10, 20, 30, 40, 50);
  // The constructor takes its values in the order red, green, blue, yellow, purple. Distinct
  // numbers make a swapped pair show up.
  const std::pair<EntityColor, int> rows[] = {{EntityColor::Red, 10},
                                              {EntityColor::Green, 20},
                                              {EntityColor::Blue, 30},
                                              {EntityColor::Yellow, 40},
                                              {EntityColor::Purple, 50}};
  for (const auto& [color, value] : rows) EXPECT_EQ(mapping.GetMappedTypeOfColor(color), value);
  for (EntityColor other : {EntityColor::None, EntityColor::Random, static_cast<EntityColor>(6)}) {
    try {
      mapping.GetMappedTypeOfColor(other);
      // Reached only when the lookup returns instead of throwing.
      ADD_FAILURE();
    } catch (const engine::NotSupportedException& e) {
      EXPECT_STREQ(e.what(), "color out of range or not supported!");
    }
  }
  GemColorToColorMapping tints;
  tints._yellow = engine::Color(1, 1, 0, 1);
  EXPECT_EQ(tints.GetMappedTypeOfColor(EntityColor::Yellow), engine::Color(1, 1, 0, 1));
}

}  // namespace

struct AppService {
  int value = 7;
};
GAME_TYPE_NAME(AppService, "AppService")

namespace {

TEST(MetagameIngameInjectionProxy, BoardObjectsReachTheApplicationsServicesOnceHandedOver) {
  Injector::ResetForTests();
  auto proxy = Injector::Get<MetagameIngameInjectionProxy>();
  // Before the handover a lookup yields null and does not throw.
  EXPECT_EQ(proxy->Get<AppService>(), nullptr);
  Injection::Injector application;
  application.Bind<AppService>(std::make_shared<AppService>());
  proxy->InjectFrom(application);
  ASSERT_NE(proxy->Get<AppService>(), nullptr);
  EXPECT_EQ(proxy->Get<AppService>()->value, 7);
  // The proxy points at the very injector it was given, not at a copy, so that injector has to
  // outlive lookups made through it.
  EXPECT_EQ(proxy->Injector.get(), &application);
  // The proxy is let go while the local injector it points at still exists.
  proxy.reset();
  Injector::ResetForTests();
}

class BoardRewrites : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadlessBoard();
    grid = Injector::Get<Grid>();
    init = Injector::Get<InitLevel>();
    moves = Injector::Get<MoveSystem>();
    // Three columns by four rows: gem rows 0 to 2, with the spawner row at y = 3.
    grid->Initialize(IntVector2(3, 4));
  }
  void TearDown() override {
    // The fixture's own references go first, so they do not keep these objects alive past the
    // injector reset.
    grid.reset();
    init.reset();
    moves.reset();
    Injector::ResetForTests();
    EntityGroup::ClearAll();
  }
  // The colour number becomes the piece code, so 1 gives "o1". The new gem is also filed in the
  // grid by hand, because the rewrites look pieces up by cell.
  std::shared_ptr<Entity> Gem(int x, int y, int color = 1) {
    auto gem = init->CreateEntity(Layer::Item, x, y, "o" + std::to_string(color));
    grid->SetItem(x, y, gem);
    return gem;
  }
  ViewFactory& views() { return *Injector::Get<ViewFactory>(); }

  std::shared_ptr<Grid> grid;
  std::shared_ptr<InitLevel> init;
  std::shared_ptr<MoveSystem> moves;
};

TEST_F(BoardRewrites, ResettingASettledFullBoardMakesNoEntity) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) Gem(x, y);
  // Counted after the nine gems are placed, so a single needless replacement would change the
  // number.
  const auto before = Injector::Get<Pool>()->Count();
  BoardManager::ResetBoard(*grid, *init, *moves, views());
  EXPECT_EQ(Injector::Get<Pool>()->Count(), before);
}

TEST_F(BoardRewrites, ResetFillsEveryEmptyGemCellAndEndsEveryMoveAtItsCell) {
  auto falling = Gem(1, 0);
  // Filed at cell (1, 0) but drawn 2.4 cells up, as if in mid-fall. The reset has to snap the
  // position to the cell as well as clear the flags.
  falling->position = engine::Vector2(1.f, 2.4f);
  falling->move.active = true;
  falling->move.approaching = true;
  moves->movingEntities->Add(falling);
  auto waiting = Gem(2, 2);
  waiting->move.isWaiting = true;

  BoardManager::ResetBoard(*grid, *init, *moves, views());
  EXPECT_EQ(moves->movingEntities->Count(), 0);
  EXPECT_EQ(falling->position, engine::Vector2(1.f, 0.f));
  EXPECT_FALSE(falling->move.active || falling->move.approaching || waiting->move.isWaiting);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const auto& gem = grid->GetItem(x, y);
      // An assertion that stops the test, since the lines below dereference the gem. Seven of the
      // nine cells were empty before the reset.
      ASSERT_TRUE(EntityExtensions::IsGem(gem)) << x << "," << y;
      EXPECT_TRUE(EntityColorExtensions::IsActualColor(gem->color));
      EXPECT_EQ(gem->gridPosition(), IntVector2(x, y));
    }
  for (int x = 0; x < 3; ++x) EXPECT_EQ(grid->GetItem(x, 3), nullptr);  // the spawner row stays empty
}

TEST_F(BoardRewrites, AColourTemplateColoursTheGemRowsWithItsFirstRowAtTheTop) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) Gem(x, y);
  // Grid row y reads pattern row 2 - y. Cell (2, 0) therefore takes the last number of the last
  // row, 4, which is yellow.
  const std::vector<std::vector<int>> pattern{{1, 2, 3}, {4, 5, 1}, {2, 3, 4}};
  BoardManager::AssignTemplateToBoard(pattern, *grid);
  EXPECT_EQ(grid->GetItem(0, 2)->color, EntityColor::Red);
  EXPECT_EQ(grid->GetItem(2, 2)->color, EntityColor::Blue);
  EXPECT_EQ(grid->GetItem(1, 1)->color, EntityColor::Purple);
  EXPECT_EQ(grid->GetItem(2, 0)->color, EntityColor::Yellow);
  // One pattern row cannot cover three gem rows, and that is refused with an exception.
  EXPECT_THROW(BoardManager::AssignTemplateToBoard({{1, 2, 3}}, *grid), engine::IndexOutOfRangeException);
}

}  // namespace
