// Holes, background fields and the border: cell set-up, hits through the pieces above a
// background field counted for its goal, the editor hooks, and the border tiles over a
// table of boards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "puzzle_engine/features/fields/background_field.h"
#include "puzzle_engine/features/fields/background_with_border.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/fields/entity_empty_field_extensions.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/hit_entity.h"

// Each X(type, name) pair is a feature and its field. The order is the one in which the features
// hear an event: the probe stands before the features under test, the border after them.
#define FIELDS_GAME(X)                                                                                     \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(BackgroundField, backgroundField) X(Gem, gem)         \
  X(Spawner, spawner) X(TestPieces, pieces) X(BackgroundWithBorder, border)
GAME_FEATURE_LIST(FieldsGameFeatures, FIELDS_GAME)
class FieldsGame : public LibraryEvents<FieldsGameFeatures> {};
GAME_TYPE_NAME(FieldsGame, "FieldsGame")

namespace {

class Fields : public FeatureBoard {};

TEST_F(Fields, holes_and_background_fields_take_their_flags_and_hit_points_from_the_cell) {
  struct Case {
    const char* cell;
    const char* type;
    std::int32_t hitpoints;
    bool blocking, hitable;
  };
  // A plain b has 0 hit points and b3 has 3. A negative number (b-2) and a letter in place of the
  // number (bz) both end at 0, not in an error. A hole has 1 hit point, yet it blocks and cannot
  // be hit.
  for (const Case& c : {Case{"x", "EmptyField", 1, true, false}, Case{"b", "BackgroundField", 0, false, true},
                        Case{"b3", "BackgroundField", 3, false, true}, Case{"b-2", "BackgroundField", 0, false, true},
                        Case{"bz", "BackgroundField", 0, false, true}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // The first list holds the item rows, the second the field rows, and the last string is row y
    // = 0. That is why the cell from the second string is read back at (0, 0).
    Start<FieldsGame>(FeatureLevel{{"", ""}, {"", c.cell}});
    const auto field = grid->GetField(0, 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type, c.type);
    EXPECT_EQ(field->hitpoints, c.hitpoints);
    EXPECT_EQ(field->blocking, c.blocking);
    EXPECT_TRUE(field->blockWater);
    EXPECT_EQ(field->hitable, c.hitable);
    EXPECT_FALSE(field->hittableByNeighbors);
    EXPECT_EQ(EntityEmptyFieldExtensions::IsEmpty(field), std::string(c.cell) == "x");
    Release();
  }
  // The loop's last turn released the fixture, so it is prepared again before the test ends.
  Prepare();
  EXPECT_FALSE(EntityEmptyFieldExtensions::IsEmpty(nullptr));
}

TEST_F(Fields, a_background_field_is_hit_through_the_gem_above_and_each_hit_point_counts) {
  Start<FieldsGame>(FeatureLevel{{"g1|x"}, {"b2|x"}});
  auto objective = std::make_shared<Objective>();
  objective->type = "BackgroundField";
  objective->targetAmount = 2;
  // The goal has to be in the round before the first hit, or that hit would not be counted and
  // currentAmount would trail by one.
  round->objectiveProgress.push_back(objective);
  auto hitEntity = Injector::Get<HitEntity>();
  const auto gem = Item(0, 0), field = grid->GetField(0, 0);
  // Aimed at the gem, yet both layers take the hit: the gem is marked for destruction and the
  // field drops from 2 to 1. The next hit goes to the field itself and takes it from 1 to 0, and
  // only then is the field marked too.
  hitEntity->HitPosition(gem);
  EXPECT_TRUE(gem->willBeDestroyed());
  EXPECT_EQ(field->hitpoints, 1);
  EXPECT_FALSE(field->willBeDestroyed());
  EXPECT_EQ(objective->currentAmount, 1);
  hitEntity->HitPosition(field);
  EXPECT_EQ(field->hitpoints, 0);
  EXPECT_TRUE(field->willBeDestroyed()) << "broken by the second hit";
  EXPECT_EQ(objective->currentAmount, 2);
  EXPECT_TRUE(objective->IsCompleted());
  const auto hole = grid->GetField(1, 0);
  hitEntity->HitPosition(hole);
  EXPECT_EQ(hole->hitpoints, 1) << "a hole is never hit";
  EXPECT_FALSE(hole->willBeDestroyed());
}

TEST_F(Fields, the_editor_hooks_give_the_hole_brush_its_view_and_the_background_goal) {
  Start<FieldsGame>(FeatureLevel{{"g1|"}, {"|x"}});
  auto configNode = engine::GameObject::Create("ViewConfig");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  auto holeNode = engine::GameObject::Create("Hole");
  auto renderer = holeNode->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(4, 4, engine::Color::black()));
  config->emptyFieldBlueprint = holeNode->AddComponent<BoardEntityView>();
  auto emptyField = Injector::Get<EmptyField>();
  // The config must be set before the brushes are asked for, since the hole's brush group is
  // expected to carry the very sprite of this blueprint's renderer.
  emptyField->levelEditorViewConfig = config.Get();

  std::vector<std::shared_ptr<BrushGroup>> groups;
  events->LevelEditorInitBrushes(groups);
  // Searched by name, because other listed features may add groups of their own and the position
  // is not fixed.
  const auto hole = std::find_if(groups.begin(), groups.end(), [](const auto& g) {
    return g && g->name == "EmptyField BrushGroup";
  });
  ASSERT_NE(hole, groups.end());
  EXPECT_EQ((*hole)->sprite, renderer->sprite);
  ASSERT_FALSE((*hole)->brushes.empty());
  const auto brush = std::dynamic_pointer_cast<SimpleBrush>((*hole)->brushes[0]);
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->Component().layer, static_cast<std::int32_t>(Layer::Field));
  EXPECT_EQ(brush->Component().definition, "x");
  const auto filters = brush->Filters();
  ASSERT_EQ(filters.size(), 2u) << "painting a hole clears the item and the cover";
  EXPECT_EQ(filters[0]->filterRule->layer, Layer::Item);
  EXPECT_EQ(filters[1]->filterRule->layer, Layer::Cover);
  for (const auto* component : filters) {
    const auto& rule = component->filterRule;
    EXPECT_EQ(rule->filterType, FilterRule::Type::Allowed);
    EXPECT_FALSE(rule->replaceWith);
    EXPECT_TRUE(rule->entityTypes.empty());
  }

  std::vector<std::shared_ptr<Objective>> objectives;
  events->LevelEditorInitPossibleObjectives(objectives);
  // Exactly one: a feature added to FIELDS_GAME that offers a goal of its own would change this
  // count.
  ASSERT_EQ(objectives.size(), 1u);
  EXPECT_EQ(objectives[0]->type, "BackgroundField");
  EXPECT_TRUE(objectives[0]->autoAmount);

  const auto field = grid->GetField(1, 0);
  events->LevelEditorInitField(field);
  ASSERT_TRUE(EntityViewExtensions::HasView(field));
  // The hole is in column 1 and its view lands at x = 1, so a cell is one unit wide.
  EXPECT_EQ(field->view->transform().localPosition.x, 1.f);
  // No expectation follows: the call only has to get through for a field that is not a hole.
  events->LevelEditorInitField(grid->GetField(0, 1));  // a spawner: not the hole's
}

TEST_F(Fields, border_tiles_follow_the_open_neighbours_over_a_table_of_boards) {
  using Tiles = std::map<std::pair<int, int>, int>;
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    IntVector2 size;  // the part of the grid outlined
    Tiles expected;   // a selection of tiles
    std::vector<IntVector2> untiled;
  };
  // In "a hole in a corner" the closed cell (0, 0) has open cells to its right and above, which
  // gives type 9. Cell (-1, 0) then has only its diagonal (0, 1) open, hence the corner type 6,
  // and (-1, -1) touches the board only at the hole, so it gets no tile. The middle hole is open
  // on all four sides and still gets a single tile, type 8.
  const std::vector<Case> cases{
      {"open", {"||", "||", "||"}, {3, 3},
       Tiles{{{-1, 1}, 7}, {{3, 1}, 3}, {{1, -1}, 5}, {{1, 3}, 1}, {{-1, -1}, 6}, {{3, -1}, 4}, {{-1, 3}, 0},
             {{3, 3}, 2}},
       {{0, 0}, {1, 1}, {2, 2}}},
      {"a hole in the middle", {"||", "|x|", "||"}, {3, 3}, Tiles{{{1, 1}, 8}, {{-1, 1}, 7}}, {{0, 1}, {2, 1}}},
      {"a hole in a corner", {"||", "||", "x||"}, {3, 3}, Tiles{{{0, 0}, 9}, {{-1, 0}, 6}, {{0, -1}, 6}, {{-1, 1}, 7}},
       {{-1, -1}}},
      {"the spawner row", {"||", "||", "||"}, {3, 4}, Tiles{{{0, 3}, 1}, {{2, 3}, 1}, {{-1, 3}, 0}, {{-1, 2}, 7}},
       {{0, 4}, {-1, 4}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    std::vector<std::string> items(c.fields.size(), "||");
    Start<FieldsGame>(FeatureLevel{items, c.fields});
    Tiles tiles;
    for (const auto& t : BackgroundWithBorder::BorderTiles(c.size, *grid)) {
      // Checked before the store, because the map would silently overwrite the first of two tiles
      // for one cell.
      EXPECT_FALSE(tiles.count({t.cell.x, t.cell.y})) << "one tile a cell";
      tiles[{t.cell.x, t.cell.y}] = t.type;
      const bool onBoard = t.cell.x >= 0 && t.cell.y >= 0 && t.cell.x < c.size.x && t.cell.y < c.size.y;
      // Most tiles here lie one cell outside the board, where there is no field to check. On the
      // board a spawning field counts as closed, so the fourth case expects tiles in row 3.
      if (onBoard) {
        const auto& field = grid->GetField(t.cell);
        EXPECT_TRUE(field && (field->blocking || field->spawning)) << "an open cell gets no tile " << t.cell.ToString();
      }
    }
    for (const auto& [cell, type] : c.expected) {
      ASSERT_TRUE(tiles.count(cell)) << cell.first << "," << cell.second;
      EXPECT_EQ(tiles[cell], type) << cell.first << "," << cell.second;
    }
    for (const auto& cell : c.untiled) EXPECT_FALSE(tiles.count({cell.x, cell.y})) << cell.ToString();
    Release();
  }
  Prepare();
}

}  // namespace
