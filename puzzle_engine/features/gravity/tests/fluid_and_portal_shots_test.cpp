// Portals and fluid paths on the presented board, portrait and landscape: a teleport
// mid-flight (the copy sliding into entrance 1 while the piece itself comes out of exit 2
// with its own view) and a board of fluid paths with their gizmos drawn, as the developer
// scenes show them. With GAME_FEATURE_SHOTS=<folder> the frames are written there
// (portal_teleport_<orientation>.png, fluid_paths_<orientation>.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_engine/features/gravity/fluid_path_gizmo.h"
#include "puzzle_engine/features/gravity/gravity_art.h"
#include "puzzle_engine/features/gravity/gravity_blueprints.h"
#include "puzzle_engine/features/gravity/tests/gravity_games.h"
#include "puzzle_engine/features/testing/presented_library_board.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/hit_entity.h"

#define PORTAL_SHOT_GAME(X)                                                                               \
  X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField) X(ResourcesLoader, resourcesLoader)           \
  X(Portal, portal) X(TricklingSystem, trickling)
GAME_FEATURE_LIST(PortalShotGameFeatures, PORTAL_SHOT_GAME)
class PortalShotGame : public LibraryEvents<PortalShotGameFeatures> {};
GAME_TYPE_NAME(PortalShotGame, "PortalShotGame")

#define FLUID_SHOT_GAME(X)                                                                                \
  X(Gem, gem) X(Spawner, spawner) X(EmptyField, emptyField) X(ResourcesLoader, resourcesLoader)           \
  X(FluidSpawnerReceiver, receiver) X(Portal, portal) X(FluidTrickling, trickling)
GAME_FEATURE_LIST(FluidShotGameFeatures, FLUID_SHOT_GAME)
class FluidShotGame : public LibraryEvents<FluidShotGameFeatures> {};
GAME_TYPE_NAME(FluidShotGame, "FluidShotGame")

namespace {

std::shared_ptr<Level> RowsLevel(const std::vector<std::string>& fields, const std::vector<std::string>& items) {
  auto level = std::make_shared<Level>();
  level->height = static_cast<std::int32_t>(fields.size());
  level->width = static_cast<std::int32_t>(std::count(fields[0].begin(), fields[0].end(), '|') + 1);
  level->fields = fields;
  level->items = items;
  return level;
}

// Seven by eight: spawners on top but over column 4, which exit 2 (pair 1) feeds from
// under its hole; entrance 1 at the foot of column 1; pair 2 stands on the right, unfed.
std::shared_ptr<Level> PortalLevel(std::int32_t, std::int32_t) {
  return RowsLevel({"s0|s0|s0|s0|x|s0|s0", "||||P2||", "||||||", "||||||P4", "||||||", "||||||", "||||||P3", "|P1|||||"},
                   {"||||||", "o|o|o|o||o|o", "o|o|o|o|o|o|o", "o|o|o|o|o|o|", "o|o|o|o|o|o|o", "o|o|o|o|o|o|o",
                    "o|o|o|o|o|o|", "o||o|o|o|o|o"});
}

// Four L-shaped paths: down the left, then right to the receivers of the right column.
std::shared_ptr<Level> FluidLevel(std::int32_t, std::int32_t) {
  return RowsLevel({"s0|s0|s0|s0|x|x|x", "||||x|x|x", "||||x|x|x", "||||x|x|x", "||||||r0", "||||||r0:r", "||||||r0",
                    "||||||r0:l"},
                   {"||||||", "o|o|o|o|||", "o|o|o|o|||", "o|o|o|o|||", "o|o|o|o|o|o|", "o|o|o|o|o|o|",
                    "o|o|o|o|o|o|", "o|o|o|o|o|o|"});
}

class FluidAndPortalShots : public ::testing::TestWithParam<bool> {
 protected:
  static std::string Orientation() { return GetParam() ? "portrait" : "landscape"; }
};

TEST_P(FluidAndPortalShots, a_teleport_mid_flight) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<PortalShotGame>(PortalLevel, 7, 8));
  auto grid = Injector::Get<Grid>();
  auto pool = Injector::Get<Pool>();
  const auto entrance = grid->GetField(1, 0), exit = grid->GetField(4, 6);
  ASSERT_TRUE(EntityViewExtensions::HasView(entrance) && EntityViewExtensions::HasView(exit));
  auto* exitSprite = exit->view->GetComponent<SpriteView>().Get();
  ASSERT_TRUE(exitSprite);
  EXPECT_EQ(exit->spriteIndex, 1) << "the exit shows pair 1's picture";
  EXPECT_EQ(grid->GetField(6, 1)->spriteIndex, 2);

  // The editor's portal views are the generated ones; the exit's carries its line.
  auto config = engine::GameObject::Create("EditorViews")->AddComponent<LevelEditorViewConfig>();
  GravityBlueprints::FillEditorViewConfig(*config, GravityArt::Make());
  ASSERT_TRUE(config->portalEntrance && config->portalExit && config->fluidSpawnerReceiverBlueprint);
  EXPECT_TRUE(config->portalBrushGroupSprite);
  EXPECT_TRUE(config->portalExit->GetComponentInChildren<engine::LineRenderer>(true));
  EXPECT_FALSE(config->portalEntrance->GetComponentInChildren<engine::LineRenderer>(true));

  // Clear the foot of the exit's column: the exit asks for the piece above entrance 1.
  for (int y = 0; y < 3; ++y) Injector::Get<HitEntity>()->HitPosition(grid->GetItem(4, y));
  std::shared_ptr<Entity> copy, piece;
  engine::Ref<EntityView> pieceView;
  for (int i = 0; i < 200 && !copy; ++i) {
    piece = grid->GetItem(1, 1);
    pieceView = piece ? piece->view : engine::Ref<EntityView>();
    board.world.Step();
    for (const auto& e : pool->entities)
      if (e->type == "PortalDisappearingItem") copy = e;
  }
  ASSERT_TRUE(copy) << "a piece went through";
  ASSERT_TRUE(piece && pieceView);
  EXPECT_EQ(piece->view, pieceView) << "it keeps its view";
  EXPECT_EQ(piece->move.target.x, 4) << "out of the exit";
  ASSERT_TRUE(EntityViewExtensions::HasView(copy));
  EXPECT_NE(copy->view, pieceView) << "the copy has a view of its own";
  board.world.StepFrames(3);
  EXPECT_TRUE(copy->move.active) << "mid-slide into the entrance";
  board.Shot("portal_teleport_" + Orientation());
  board.world.StepFrames(120);
  for (const auto& e : pool->entities) EXPECT_NE(e->type, "PortalDisappearingItem");
  EXPECT_FALSE(copy->view) << "its view went with it";
}

TEST_P(FluidAndPortalShots, fluid_paths_with_their_gizmos) {
  PresentedLibraryBoard board(GetParam());
  ASSERT_TRUE(board.Start<FluidShotGame>(FluidLevel, 7, 8));
  auto fluid = Injector::Get<FluidTrickling>();
  ASSERT_EQ(fluid->FluidPaths().size(), 4u);
  fluid->ShowGizmos(true);
  board.world.Step();
  std::vector<engine::Color> colours;
  for (const auto& path : fluid->FluidPaths()) {
    ASSERT_TRUE(EntityViewExtensions::HasView(path->spawner));
    auto gizmo = path->spawner->view->gameObject().GetComponent<FluidPathGizmo>();
    ASSERT_TRUE(gizmo && gizmo->line);
    EXPECT_TRUE(gizmo->line->gameObject().activeInHierarchy());
    EXPECT_EQ(gizmo->line->points.size(), path->points.size());
    EXPECT_EQ(gizmo->line->startColor, FluidTrickling::COLORS[static_cast<std::size_t>(path->id)]);
    colours.push_back(gizmo->line->startColor);
  }
  EXPECT_NE(colours[0], colours[1]);
  auto grid = Injector::Get<Grid>();
  const auto receiver = grid->GetField(6, 2);
  ASSERT_TRUE(EntityViewExtensions::HasView(receiver));
  EXPECT_EQ(receiver->view->transform().localRotation, engine::Quaternion::Euler(0.f, 0.f, 90.f)) << "faces Right";
  board.Shot("fluid_paths_" + Orientation());
  fluid->ShowGizmos(false);
  board.world.Step();
  EXPECT_FALSE(fluid->FluidPaths()[0]->spawner->view->GetComponentInChildren<engine::LineRenderer>()) << "hidden in play";
}

INSTANTIATE_TEST_SUITE_P(Orientations, FluidAndPortalShots, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "portrait" : "landscape"; });

}  // namespace
