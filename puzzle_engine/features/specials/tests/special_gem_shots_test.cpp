// The special gems on the presented board, portrait and landscape: a line gem's fronts
// half-way along its row, and a rainbow turning the red gems into line gems while its
// particles fly to them, and a line gem and bomb gem combo. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (line_gem_row_<orientation>.png, rainbow_converting_..., line_bomb_combo_...).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/editor/level_editor_view_config.h"
#include "puzzle_engine/features/art/special_gem_blueprints.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/games/swappable_gems.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/free_move_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/features/specials/rainbow.h"
#include "puzzle_engine/features/specials/super_gem_combos.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"

// Rainbow, BombGem, LineGem and FreeMoveGem keep the order of the special gems' test game, where
// the larger shapes take a match first.
#define SPECIAL_GEM_SHOT_GAME(X)                                                                           \
  X(Gem, gem) X(Spawner, spawner) X(SwappableGems, swappableGems) X(ResourcesLoader, resourcesLoader)      \
  X(SuperGemCombos, combos) X(Rainbow, rainbow) X(BombGem, bombGem) X(LineGem, lineGem)                    \
  X(FreeMoveGem, freeMoveGem) X(TricklingSystem, trickling)
GAME_FEATURE_LIST(SpecialGemShotGameFeatures, SPECIAL_GEM_SHOT_GAME)
class SpecialGemShotGame : public LibraryEvents<SpecialGemShotGameFeatures> {};
GAME_TYPE_NAME(SpecialGemShotGame, "SpecialGemShotGame")

namespace {

// Colour stripes (no match) with a horizontal line gem, a rainbow, a red line gem beside it,
// a bomb gem and a free-move gem.
std::shared_ptr<Level> GemLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> items;
  // Rows are written from the top down, so items[0] is the row at y = height - 1.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // Row 0 reads 1 2 3 4 5 1 2, and each row up shifts by two, so neighbours differ both across
      // and upwards. The special cells below replace single entries: (3,2) would be colour 3 and
      // becomes H3.
      std::string cell = "o" + std::to_string(1 + (x + 2 * y) % 5);
      if (x == 3 && y == 2) cell = "H3";
      if (x == 2 && y == 5) cell = "r";
      if (x == 3 && y == 5) cell = "V1";
      if (x == 5 && y == 6) cell = "b4";
      if (x == 1 && y == 0) cell = "f2";
      row += (x ? "|" : "") + cell;
    }
    items.push_back(row);
  }
  level->items = items;
  return level;
}

// Counts sprite renderers, not nodes, whose name begins with the given text; rfind from position 0
// matches nothing further in, so a suffix on a name does no harm.
int Effects(const engine::GameObject& under, const std::string& name) {
  int count = 0;
  for (const auto& r : under.GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().name().rfind(name, 0) == 0) ++count;
  return count;
}

class SpecialGemShot : public ::testing::TestWithParam<bool> {
 protected:
  std::string Orientation() const { return GetParam() ? "portrait" : "landscape"; }
};

TEST_P(SpecialGemShot, every_special_gem_has_its_view) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<SpecialGemShotGame>(GemLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  // These are the five cells GemLevel overrides with special pieces; the two lists have to change
  // together.
  for (const IntVector2 p : {IntVector2(3, 2), IntVector2(2, 5), IntVector2(3, 5), IntVector2(5, 6), IntVector2(1, 0)}) {
    SCOPED_TRACE(p.ToString());
    const auto e = grid->GetItem(p);
    ASSERT_TRUE(e);
    EXPECT_TRUE(EntityViewExtensions::HasView(e)) << e->type;
  }
  board.Shot("special_gems_" + Orientation());
}

TEST_P(SpecialGemShot, a_line_gem_clearing_its_row) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<SpecialGemShotGame>(GemLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto gem = grid->GetItem(3, 2);
  ASSERT_TRUE(LineGem::IsLineGem(gem));
  // Collected before the trigger, because the grid's cells may hold other pieces by the time the
  // row is checked. The shared_ptrs keep the old entities valid for comparison.
  std::vector<std::shared_ptr<Entity>> row;
  for (int x = 0; x < 7; ++x) row.push_back(grid->GetItem(x, 2));
  board.world.StepFrames(2);
  Injector::Get<Events>()->Trigger(gem, TriggerType::Destroyed, nullptr);
  board.world.StepFrames(8);  // the fronts two cells out each way (0.06 s a cell)
  // The gem is at x = 3, so two cells each way covers x = 1 to 5.
  EXPECT_GE(Effects(*board.boardView->entitiesContainer, "fx_exlosion"), 5) << "the gem's cell and two each side";
  board.Shot("line_gem_row_" + Orientation());
  board.world.StepFrames(40);
  auto pool = Injector::Get<Pool>();
  for (const auto& e : row) {
    const bool live = std::find(pool->entities.begin(), pool->entities.end(), e) != pool->entities.end();
    // A piece counts as cleared if it has left the pool or is marked to be destroyed, so the check
    // does not depend on the exact frame of removal.
    EXPECT_TRUE(!live || e->willBeDestroyed()) << e->ToShortString() << " cleared with its row";
  }
}

TEST_P(SpecialGemShot, a_rainbow_converting_a_colour) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<SpecialGemShotGame>(GemLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto rainbow = grid->GetItem(2, 5);
  ASSERT_TRUE(Rainbow::IsRainbowGem(rainbow));
  // The rainbow is not really moved: swap.from is set by hand to the cell of the vertical line
  // gem, which is where OnTrigger looks for the partner.
  rainbow->swap.from = IntVector2(3, 5);
  Injector::Get<Events>()->Trigger(rainbow, TriggerType::Swap, nullptr);
  // This is the feature's own list, not a copy, so it stays right only while no other search runs.
  // The stripes hold twelve cells of colour 1 on this 7 by 8 board, well over the five asked for.
  const auto& targets = Injector::Get<Rainbow>()->items;
  ASSERT_GE(targets.size(), 5u);
  // The frames must end before the common hit. With thirteen targets, the line gem included, that
  // comes at 13 x 0.15 + 0.5 = 2.45.
  board.world.StepFrames(30);  // the particles have reached the first targets
  int converted = 0, particles = 0;
  for (const auto& t : targets) {
    // The partner is in the list too. It is never converted, but it is a vertical line gem
    // already, so the count can equal the list's size.
    converted += LineGem::IsLineGem(t) && t->lineGem.vertical ? 1 : 0;
    // Searches under each target's view, since the particles are made as its children.
    if (t->view) particles += Effects(t->view->gameObject(), "fx_specialexplosion_01");
  }
  EXPECT_EQ(converted, static_cast<int>(targets.size())) << "every red piece is a vertical line gem";
  EXPECT_GT(particles, 0);
  board.Shot("rainbow_converting_" + Orientation());
}

TEST_P(SpecialGemShot, a_line_gem_and_bomb_gem_combo_clearing_three_rows_and_columns) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<SpecialGemShotGame>(GemLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto line = grid->GetItem(3, 2), bomb = grid->GetItem(4, 2);
  // The level has no bomb gem beside the line gem, so the plain piece at (4,2) is made into one;
  // colour 4 is what the stripes give that cell, 1 + (4 + 4) % 5.
  BombGem::ConfigureEntity(bomb, IntVector2(4, 2), 4, BombGem::SMALL_RADIUS);
  // ConfigureEntity changes the piece's data, so the plain gem's view is replaced by hand.
  Injector::Get<Rainbow>()->RecreateView(bomb);
  ASSERT_TRUE(EntityViewExtensions::HasView(bomb));
  // Stands in for a real swap. Partners are linked both ways because CreateSwapResult follows the
  // link from whichever piece gets the event.
  line->swap.originator = true;
  line->swap.partner = bomb;
  bomb->swap.partner = line;
  board.world.StepFrames(2);
  // Sent to the bomb gem though the line gem began the swap: the combo must find its way back and
  // centre on (3,2).
  Injector::Get<Events>()->Trigger(bomb, TriggerType::Swap, nullptr);
  board.world.StepFrames(8);
  // Three rows reaching two cells each way make 3 x 5 = 15 cells, before the columns add theirs.
  EXPECT_GE(Effects(*board.boardView->entitiesContainer, "fx_exlosion"), 15) << "three rows and three columns under way";
  board.Shot("line_bomb_combo_" + Orientation());
}

TEST_P(SpecialGemShot, the_editor_special_gem_brushes_take_the_generated_pictures) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<SpecialGemShotGame>(GemLevel, 7, 8));
  auto configNode = engine::GameObject::Create("EditorViews");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  SpecialGemBlueprints::FillEditorViewConfig(*config);
  ASSERT_TRUE(config->lineGemHorizontalSpriteView && config->bombGemSpriteView && config->freeMoveGemSpriteView);
  EXPECT_TRUE(config->rainbowSprite);
  auto line = Injector::Get<LineGem>();
  // Set by hand, as no level editor is running here; configNode keeps the component behind the raw
  // pointer alive.
  line->levelEditorViewConfig = config.Get();
  std::vector<std::shared_ptr<BrushGroup>> groups;
  line->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  // Comes to 13 brushes in the one group.
  EXPECT_EQ(groups[0]->brushes.size(), 2u * 6u + 1u) << "both directions per colour, and the clear brush";
}

// True is portrait. The generator puts the word in each test's name, so a failure shows its
// orientation instead of an index.
INSTANTIATE_TEST_SUITE_P(Orientations, SpecialGemShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
