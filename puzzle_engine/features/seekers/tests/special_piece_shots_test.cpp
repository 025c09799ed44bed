// The special pieces on the presented board, portrait and landscape: a radius-5 bomb's blast
// mid-explosion, a cross remover's waves half-way out, and a climbing gem rising and fading
// off the top of the board. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (bomb_blast_<orientation>.png, cross_waves_..., climbing_gem_leaving_...).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "puzzle_engine/features/bombs/bomb.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/games/swappable_gems.h"
#include "puzzle_engine/features/goals/climbing_gem_with_cap_no_loss.h"
#include "puzzle_engine/features/gravity/trickling_system.h"
#include "puzzle_engine/features/art/piece_blueprints.h"
#include "puzzle_engine/features/seekers/cross_remover.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/systems/trigger_type.h"

// Runs special pieces on a board with real views, once upright and once lying, and inspects the
// sprite nodes at chosen frames. Each test hands a level builder and a size of 7 by 8 to the
// board, then fetches the game's services from the injector, which has to follow the start. It
// sets a piece off through the events or calls its feature directly, steps frames to the moment of
// interest, and there counts effects, reads positions or takes a shot. Most tests then step on
// until the effect or view should have changed or gone.
#define PIECE_SHOT_GAME(X)                                                                                 \
  X(Gem, gem) X(Spawner, spawner) X(SwappableGems, swappableGems) X(ResourcesLoader, resourcesLoader)      \
  X(ClimbingGemWithCapNoLoss, climbingGems) X(SwappableObjectiveRemover, swappableRemover)                 \
  X(CrossRemover, crossRemover) X(Bomb, bomb) X(TricklingSystem, trickling)
GAME_FEATURE_LIST(PieceShotGameFeatures, PIECE_SHOT_GAME)
class PieceShotGame : public LibraryEvents<PieceShotGameFeatures> {};
GAME_TYPE_NAME(PieceShotGame, "PieceShotGame")

namespace {

// Gems everywhere, a radius-5 bomb in the middle and a climbing gem in the top row.
std::shared_ptr<Level> PieceLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> items;
  // Counts down because the first string is the top row. At 7 by 8 the climbing gem, at (5,7),
  // therefore lands in the first string, and the bomb at (3,3) in the fifth.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // Carries no colour number, unlike the gems in RemoverLevel, so tests on this level do not
      // rely on a gem's colour.
      std::string cell = "o";
      if (x == 3 && y == 3) cell = "b5";
      if (x == 5 && y == height - 1) cell = "C4";
      row += (x ? "|" : "") + cell;
    }
    items.push_back(row);
  }
  level->items = items;
  return level;
}

// The effect nodes of that name under the board's entity container.
int Effects(const BoardView& view, const std::string& name) {
  // Matches the start of the node name, so nodes with anything after the effect's name are counted
  // too.
  int count = 0;
  for (const auto& r : view.entitiesContainer->GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().name().rfind(name, 0) == 0) ++count;
  return count;
}

// The parameter is true for portrait. The same word ends each shot's name, so the two runs do not
// write over each other.
class PieceShot : public ::testing::TestWithParam<bool> {
 protected:
  std::string Orientation() const { return GetParam() ? "portrait" : "landscape"; }
};

// The bomb sits at (3,3) on a board of 56 cells, and at least 40 of them must show a blast at the
// same time.
TEST_P(PieceShot, a_radius_5_blast_mid_explosion) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(PieceLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto bomb = grid->GetItem(3, 3);
  ASSERT_TRUE(bomb && bomb->bomb.radius == 5);
  ASSERT_TRUE(EntityViewExtensions::HasView(bomb)) << "the radius-5 view";
  bomb->triggered = true;
  Injector::Get<Events>()->Trigger(bomb, TriggerType::Tap, nullptr);
  board.world.StepFrames(8);
  EXPECT_GE(Effects(*board.boardView, "fx_exlosion"), 40) << "a blast on every pattern cell that holds a piece";
  board.Shot("bomb_blast_" + Orientation());
  // Long enough for all the blasts to play out; a count above 0 would mean that effect nodes pile
  // up on the board.
  board.world.StepFrames(120);
  EXPECT_EQ(Effects(*board.boardView, "fx_exlosion"), 0) << "the effects remove themselves";
}

TEST_P(PieceShot, a_cross_removers_waves_half_way_out) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(PieceLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  auto cross = Injector::Get<CrossRemover>();
  // Has at least two cells on each side: columns 0 and 1 to the left and rows 6 and 7 above. All
  // four waves can thus show two cells, and 4 times 2 gives the 8 expected below, even without the
  // centre.
  const IntVector2 cell(2, 5);
  // The gem is destroyed first, so the cell ends up with one piece and one view and not two on top
  // of each other.
  Injector::Get<Pool>()->DestroyEntity(grid->GetItem(cell));
  const auto piece = cross->Create(cell);
  grid->SetItem(cell, piece);
  ASSERT_TRUE(EntityViewExtensions::HasView(piece));
  piece->triggered = true;
  Injector::Get<Events>()->Trigger(piece, TriggerType::Tap, nullptr);
  board.world.StepFrames(14);  // about two cells out
  const int shown = Effects(*board.boardView, "fx_exlosion");
  EXPECT_GE(shown, 8) << "four waves, two cells each, and the centre";
  board.Shot("cross_waves_" + Orientation());
}

TEST_P(PieceShot, a_climbing_gem_leaving_the_board) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(PieceLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto gem = grid->GetItem(5, 7);
  ASSERT_TRUE(gem && gem->type == "ClimbingGem");
  // Taken before the gem leaves, because the reference turns false once the view is destroyed; the
  // last check relies on that.
  const engine::Ref<EntityView> view = gem->view;
  ASSERT_TRUE(view);
  const float restY = view->transform().localPosition.y;
  auto climbing = Injector::Get<ClimbingGemWithCapNoLoss>();
  // The gem leaves when the board settles after a move, so both handlers are called by hand and in
  // this order.
  climbing->OnMoveMade();
  climbing->OnEntitiesSettled();
  board.world.StepFrames(9);  // about half of the 0.24 s rise
  // Still alive half-way, so the position and colour can be read.
  ASSERT_TRUE(view);
  EXPECT_GT(view->transform().localPosition.y, restY + 0.3f);
  auto renderer = view->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  ASSERT_TRUE(renderer);
  // Both bounds together show a fade in progress: neither still opaque nor already invisible.
  EXPECT_LT(renderer->color.a, 0.9f);
  EXPECT_GT(renderer->color.a, 0.2f);
  board.Shot("climbing_gem_leaving_" + Orientation());
  board.world.StepFrames(30);
  EXPECT_FALSE(view) << "destroyed when the fade completes";
}

// Colours (x + 2y) mod 5 + 1 (no yellow in column 0), a blue swappable remover at (0, 3).
std::shared_ptr<Level> RemoverLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> items;
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // A step to the right changes the value by 1 and a step up by 2, so neighbours in the plain
      // pattern differ. For (1,3) it is (1 + 6) mod 5 + 1 = 3.
      int color = (x + 2 * y) % 5 + 1;
      // The cell (0,4) gives 8 mod 5 + 1 = 4, which is yellow, and becomes 1. With no yellow left
      // in the remover's column, each possible target lies to its right, as the mirroring check
      // needs.
      if (x == 0 && color == 4) color = 1;
      row += (x ? "|" : "") + (x == 0 && y == 3 ? std::string("#3") : "o" + std::to_string(color));
    }
    items.push_back(row);
  }
  level->items = items;
  return level;
}

// Follows one launch through its stages: the flier is there at once, the remover's view goes
// within a frame, the blast comes at 1 s and the callback at 1.7 s.
TEST_P(PieceShot, a_swappable_removers_flier_carries_its_picture_mirrored_toward_a_target_on_its_right) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(RemoverLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  auto round = Injector::Get<Round>();
  auto objective = std::make_shared<Objective>();
  objective->type = "Gem";
  objective->color = EntityColor::Yellow;
  objective->targetAmount = 3;
  round->objectiveProgress.push_back(objective);
  const auto remover = grid->GetItem(0, 3);
  ASSERT_TRUE(remover && EntityViewExtensions::HasView(remover));
  // Read before the launch, since the remover's view is gone a frame later and the sprite is
  // needed for comparison with the flier's.
  const auto removerSprite = remover->view->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)->sprite;
  std::shared_ptr<Entity> reached;
  Injector::Get<SwappableObjectiveRemover>()->RemoveObjective(remover, false,
                                                              [&](const std::shared_ptr<Entity>& t) { reached = t; });
  const auto targets = Injector::Get<SwappableObjectiveRemover>()->Targets();
  // One launch reserves one target, and its colour must be the one the objective asks for.
  ASSERT_EQ(targets.size(), 1u);
  const auto target = targets.front();
  EXPECT_EQ(target->color, EntityColor::Yellow);
  ASSERT_TRUE(EntityViewExtensions::HasView(target));
  // The flier hangs under the target's view and not under the remover's, so it is looked up there
  // by the start of its name.
  engine::Ref<engine::GameObject> flier;
  for (const auto& r : target->view->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (r->gameObject().name().rfind("FlyingSwappableObjectiveRemover", 0) == 0)
      flier = engine::Ref<engine::GameObject>(&r->gameObject());
  ASSERT_TRUE(flier);
  EXPECT_LT(flier->transform().localScale.x, 0.f) << "mirrored: the target lies to the right";
  EXPECT_EQ(flier->GetComponent<engine::SpriteRenderer>()->sprite, removerSprite);
  board.world.StepFrames(1);
  EXPECT_FALSE(EntityViewExtensions::HasView(remover)) << "its view went at the launch";
  board.world.StepFrames(47);  // 0.75 s: under way
  board.Shot("swappable_remover_flight_" + Orientation());
  board.world.StepFrames(20);  // past the arrival at 1 s: its blast under the flier
  // The flier outlives its arrival and stays until the target is removed, so it must still exist
  // while the blast plays and the callback has not yet run.
  ASSERT_TRUE(flier);
  EXPECT_EQ(Effects(*board.boardView, "fx_SwOR_explosion"), 1);
  EXPECT_FALSE(reached);
  board.world.StepFrames(60);
  EXPECT_EQ(reached, target) << "removed 1.7 s after the launch";
  EXPECT_FALSE(flier);
}

// Gems over a row of climbing-gem spawners.
std::shared_ptr<Level> SpawnerLevel(std::int32_t width, std::int32_t height) {
  // Takes the gem level and replaces its bottom row, so the bomb and the climbing gem stay where
  // they were.
  auto level = PieceLevel(width, height);
  std::vector<std::string> fields(static_cast<std::size_t>(height));
  auto items = *level->items;
  // The last string is the bottom row and gets a spawner in each column. The rows above get
  // separators alone: at width 3 the result is "&|&|&" under rows of "||".
  for (int x = 0; x < width; ++x) {
    fields.back() += std::string(x ? "|" : "") + "&";
    for (int y = 0; y < height - 1; ++y) fields[static_cast<std::size_t>(y)] += x ? "|" : "";
  }
  // A row without items still needs its separators, one fewer than the width, so 6 of them at
  // width 7.
  std::string empty;
  for (int x = 1; x < width; ++x) empty += "|";
  items.back() = empty;
  level->fields = fields;
  level->items = items;
  return level;
}

// The gem at (1,1) stands right above the spawner at (1,0), out of which its new view has to rise.
TEST_P(PieceShot, a_converted_gem_gets_the_climbing_view_rising_out_of_its_spawner) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(SpawnerLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  const auto gem = grid->GetItem(1, 1);
  ASSERT_TRUE(gem && gem->type == "Gem");
  const engine::Ref<EntityView> before = gem->view;
  auto climbing = Injector::Get<ClimbingGemWithCapNoLoss>();
  // Comes before the conversion, so that the spawners are already chosen when the gem is
  // converted.
  climbing->SelectActiveSpawners();
  climbing->ConvertToClimbingGem(gem);
  EXPECT_EQ(gem->type, "ClimbingGem");
  ASSERT_TRUE(EntityViewExtensions::HasView(gem));
  EXPECT_NE(gem->view, before) << "a new view of the climbing gem";
  // The cell's own height is 1, so 0 is exactly one cell lower, level with the spawner.
  EXPECT_NEAR(gem->view->transform().localPosition.y, 0.f, 1e-4) << "starts a cell low";
  // The glow belongs to the new view, so it is counted among the gem's children and not across the
  // whole board.
  int glows = 0;
  for (const auto& r : gem->view->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    glows += r->gameObject().name().rfind("fx_climbinggem_spawn", 0) == 0 ? 1 : 0;
  EXPECT_EQ(glows, 1);
  board.world.StepFrames(12);
  EXPECT_NEAR(gem->view->transform().localPosition.y, 1.f, 1e-4) << "risen to its cell in 0.12 s";
}

TEST_P(PieceShot, the_editor_climbing_gem_brushes_take_the_generated_pictures) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PieceShotGame>(PieceLevel, 7, 8));
  auto configNode = engine::GameObject::Create("EditorViews");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  // The pictures go into the configuration before the feature receives it, and the feature has it
  // before its brushes are built.
  PieceBlueprints::FillEditorViewConfig(*config);
  ASSERT_TRUE(config->climbingGem.spriteView && config->climbingGem.spawnerBlueprint);
  auto climbing = Injector::Get<ClimbingGemWithCapNoLoss>();
  climbing->levelEditorViewConfig = config.Get();
  std::vector<std::shared_ptr<BrushGroup>> groups;
  climbing->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  // One brush for each colour in the piece art, plus the two named in the message.
  EXPECT_EQ(groups[0]->brushes.size(), static_cast<std::size_t>(PieceArt::kColors) + 2) << "colours, spawner, clear";
  std::vector<std::shared_ptr<BrushGroup>> bombs;
  Injector::Get<Bomb>()->OnLevelEditorInitBrushes(bombs);
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0]->name, "Bomb");
  EXPECT_EQ(bombs[0]->brushes.size(), 6u) << "b1 to b5 and the clear brush";
  EXPECT_TRUE(bombs[0]->sprite);
}

// The lambda names the runs by orientation, so a failed test reads as portrait or landscape and
// not as a number.
INSTANTIATE_TEST_SUITE_P(Orientations, PieceShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
