// Hidden shapes: the "H" cells, the shape table, uncovering with the objective and its
// shown amount, the objective's target, and the editor keeping shapes whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/texture_generators.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/features/goals/hidden_shape_brush.h"
#include "puzzle_engine/features/goals/tests/goal_games.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/hit_entity.h"

namespace {

// Fixture that plays a real level built from text rows. Both StartShapes and the tests address
// cells as (x, y) with y = 0 at the bottom, so the last string of a board is row 0.
class HiddenShapes : public FeatureBoard {
 protected:
  // Visible rows top first; the objective (none when type is empty) joins the level.
  void StartShapes(const std::vector<std::string>& fields, bool autoAmount = false, std::int32_t target = 1,
                   bool withObjective = true) {
    // The item layer needs as many columns as the field layer but no items, so each field row is
    // reduced to its separators: "b1|H12b2" gives "|", two empty cells.
    std::vector<std::string> items;
    for (const auto& row : fields) items.push_back(std::string(std::count(row.begin(), row.end(), '|'), '|'));
    auto level = LevelOf(FeatureLevel{items, fields});
    if (withObjective) {
      auto objective = std::make_shared<Objective>();
      objective->type = HiddenShape::ObjectiveType;
      objective->targetAmount = target;
      objective->autoAmount = autoAmount;
      level->objectives.push_back(objective);
    }
    Start<HiddenShapeGame>(level, 0);
    events->AssetsLoaded();  // as the resources loader announces
    // A plain pointer that owns nothing. It has to be fetched again after each Start, which is why
    // a test that loops over boards goes through StartShapes every time.
    feature = Injector::Get<HiddenShape>().get();
  }
  // Reads the round's running copy of the goals rather than the level's list, and gives null for a
  // level started without an objective.
  std::shared_ptr<Objective> Goal() const { return round->objectiveProgress.empty() ? nullptr : round->objectiveProgress[0]; }
  void Break(int x, int y) {
    // Ten is far above the hit points of the fields broken here, so one call finishes a field
    // whatever it has left. The frame afterwards lets the destruction reach the feature before the
    // caller checks anything.
    Injector::Get<HitEntity>()->HitPosition(grid->GetField(x, y), 10);
    Frame();
  }
  // The event returns whether some feature claimed the field's text. A field without a shape id is
  // expected to be left unclaimed, and "(plain)" then stands out from any cell text.
  std::string Written(int x, int y) {
    std::string text;
    return events->LevelEditorSerializeEntity(grid->GetField(x, y), text) ? text : "(plain)";
  }
  HiddenShape* feature = nullptr;
};

// The cell text is "H", the id's digits, then an ordinary field cell whose letter and
// configuration go to the real field. The malformed cases lack the digits, lack the field part,
// carry a sign, or hold a number too large for 32 bits.
TEST_F(HiddenShapes, an_H_cell_gives_the_real_field_its_shape_id_and_malformed_ones_log_and_stay_unclaimed) {
  struct Case {
    const char* cell;
    bool claimed;
    const char* type;
    const char* configuration;
    std::int32_t id;
  };
  for (const Case& c : {Case{"H12b2", true, "BackgroundField", "2", 12}, Case{"H3b", true, "BackgroundField", "", 3},
                        Case{"H4x", true, "EmptyField", "", 4}, Case{"Hb1", false, "", "", 0},
                        Case{"H12", false, "", "", 0}, Case{"H-2b1", false, "", "", 0},
                        Case{"H99999999999b1", false, "", "", 0}}) {
    SCOPED_TRACE(c.cell);
    Prepare();
    // The complaints are counted per case, so warnings left from the pass before must go first.
    log().Clear();
    StartShapes({std::string("b1|") + c.cell}, false, 1, false);
    const auto field = grid->GetField(1, 0);
    ASSERT_EQ(static_cast<bool>(field), c.claimed);
    const auto warnings = log().Messages(engine::LogType::Warning);
    const auto complaints = std::count_if(warnings.begin(), warnings.end(), [](const std::string& m) {
      return m.find("Hidden shape field without a shape id") != std::string::npos;
    });
    EXPECT_EQ(complaints, c.claimed ? 0 : 1);
    if (field) {
      EXPECT_EQ(field->type, c.type);
      EXPECT_EQ(field->configuration, c.configuration);
      EXPECT_EQ(field->hiddenShape.id, c.id);
    }
    // Id 0 means that a field belongs to no shape; the plain neighbour must not pick up the id of
    // the cell next to it.
    EXPECT_EQ(grid->GetField(0, 0)->hiddenShape.id, 0);
    Release();
  }
  // Each pass ends in Release, so one more Prepare leaves the harness prepared when the test body
  // returns.
  Prepare();
}

// Getting back exactly i for each entry proves two things: the position on the board does not
// matter, and no two entries of the table describe the same cells.
TEST_F(HiddenShapes, every_table_shape_is_recognised_wherever_it_lies_and_other_cell_sets_are_not) {
  for (std::size_t i = 0; i < HiddenShape::possibleShapes.size(); ++i) {
    SCOPED_TRACE(i);
    HiddenShapeModel model(1);
    // The shift by (3, 2) moves each shape off the origin, so a lookup that compared raw positions
    // would fail.
    for (const IntVector2 offset : HiddenShape::possibleShapes[i]) model.hiddenPositions.push_back(offset + IntVector2(3, 2));
    EXPECT_EQ(HiddenShape::FindShapeIndex(model), static_cast<std::int32_t>(i));
  }
  const std::vector<std::vector<IntVector2>> none{
      {{0, 0}, {1, 1}},                  // a diagonal pair
      {{0, 0}, {1, 0}, {1, 1}},          // a corner of three
      {{1, 0}, {0, 0}},                  // a bar, but not sorted row by row
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
      {},
  };
  for (const auto& cells : none) {
    HiddenShapeModel model(1);
    model.hiddenPositions = cells;
    EXPECT_EQ(HiddenShape::FindShapeIndex(model), -1);
  }
  // The corners come from the smallest and largest x and y, not from the first and last cell: (4,
  // 1) is no cell of this shape. The centre is the middle of both corners, (4 + 5) / 2 = 4.5 and
  // (1 + 3) / 2 = 2.
  HiddenShapeModel square(7);
  square.hiddenPositions = {{5, 1}, {4, 2}, {5, 2}, {5, 3}};
  EXPECT_EQ(HiddenShape::FindShapeIndex(square), 13);
  EXPECT_EQ(square.BottomLeft(), IntVector2(4, 1));
  EXPECT_EQ(square.TopRight(), IntVector2(5, 3));
  EXPECT_EQ(square.Center(), engine::Vector2(4.5f, 2.f));
}

TEST_F(HiddenShapes, the_level_start_builds_one_model_per_id_with_its_cells_sorted_row_by_row) {
  // The ids 2 and 7 leave a gap on purpose, as they are keys and not indices. Shape 2 lies in the
  // top row, y = 2, and shape 7 fills the two rows below it.
  StartShapes({"b1|b1|b1|b1|H2b1|H2b1", "b1|b1|b1|b1|H7b1|H7b1", "b1|b1|b1|b1|H7b1|H7b1"});
  ASSERT_EQ(feature->hiddenShapes.Count(), 2u);
  const auto* square = feature->hiddenShapes.Find(7);
  ASSERT_TRUE(square);
  // Row by row means by y first and then by x. The shape lookup compares cells in this order, so
  // an unsorted model would not be recognised.
  EXPECT_EQ((*square)->hiddenPositions, (std::vector<IntVector2>{{4, 0}, {5, 0}, {4, 1}, {5, 1}}));
  EXPECT_EQ(HiddenShape::FindShapeIndex(**square), 8);
  EXPECT_EQ(HiddenShape::FindShapeIndex(**feature->hiddenShapes.Find(2)), 0);
  EXPECT_FALSE((*square)->view) << "headless: no picture";
}

TEST_F(HiddenShapes, the_last_covered_field_advances_the_objective_at_once_and_its_shown_amount_later) {
  // Shape 7 covers (0, 0), (1, 0), (0, 1) and (1, 1). The last of these is the "b2" cell of the
  // top row and is left for the end.
  StartShapes({"H7b1|H7b2|b1", "H7b1|H7b1|b1"}, false, 1);
  const auto goal = Goal();
  ASSERT_TRUE(goal);
  Break(0, 0);
  Break(1, 0);
  Break(0, 1);
  Break(2, 0);  // no shape
  EXPECT_EQ(goal->currentAmount, 0);
  EXPECT_EQ(grid->GetField(1, 1)->hitpoints, 2);
  // Without a strength the hit takes one point, so the field goes from 2 to 1 and must still count
  // as cover.
  Injector::Get<HitEntity>()->HitPosition(grid->GetField(1, 1));
  Frame();
  EXPECT_EQ(goal->currentAmount, 0) << "a field with a hit point left still covers";
  Break(1, 1);
  EXPECT_EQ(goal->currentAmount, 1);
  EXPECT_EQ(goal->currentAmountVisual, 0);
  EXPECT_TRUE(feature->hiddenShapes.Find(7)) << "the model stays, empty";
  // The wait stops two frames short of 1.5 seconds because Break has already run a frame of its
  // own. The four frames that follow carry the clock past the mark, so the two checks bracket the
  // delay.
  Seconds(1.5f - 2 * kFrame);
  EXPECT_EQ(goal->currentAmountVisual, 0);
  Seconds(4 * kFrame);
  EXPECT_EQ(goal->currentAmountVisual, 1) << "after uncoverLength + flyingLength";
  // Three more seconds are enough for a repeated timer to show itself in either amount.
  Seconds(3.f);
  EXPECT_EQ(goal->currentAmount, 1) << "fires once";
  EXPECT_EQ(goal->currentAmountVisual, 1);

  // A destroyed field whose id has no model is ignored.
  auto stray = std::make_shared<Entity>();
  stray->hiddenShape.id = 99;
  feature->OnEntityDestroyed(stray);
  EXPECT_EQ(goal->currentAmount, 1);
}

TEST_F(HiddenShapes, without_an_objective_nothing_is_counted) {
  StartShapes({"H1b1|H1b1"}, false, 1, false);
  Break(0, 0);
  Break(1, 0);
  EXPECT_FALSE(feature->objective);
  // Both fields are gone by now, yet the model still lists two cells: the uncovering is tracked
  // only while there is an objective to advance.
  EXPECT_EQ((*feature->hiddenShapes.Find(1))->hiddenPositions.size(), 2u) << "not followed without the goal";
}

// The board holds two shapes, 1 across the top row and 4 down the right column. An automatic
// target becomes 2 whatever was set; a fixed one becomes the smaller of itself and 2, so 5 drops
// to 2 while 1 stays.
TEST_F(HiddenShapes, the_objective_target_follows_the_shape_count_only_downward_unless_automatic) {
  struct Case {
    bool autoAmount;
    std::int32_t target, expected;
  };
  for (const Case& c : {Case{true, 0, 2}, Case{true, 9, 2}, Case{false, 5, 2}, Case{false, 1, 1}, Case{false, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.autoAmount << " " << c.target);
    Prepare();
    StartShapes({"H1b1|H1b1|H4b1", "b1|b1|H4b1"}, c.autoAmount, c.target);
    EXPECT_EQ(Goal()->targetAmount, c.expected);
    // Compares pointers: the feature must hold the round's own objective, since progress written
    // to a copy would never be seen.
    EXPECT_EQ(feature->objective, Goal());
    Release();
  }
  Prepare();
}

// The editor on the harness: the level initialiser paints, a fake view configuration
// holds the shape pictures.
class HiddenShapeEditor : public HiddenShapes {
 protected:
  // Starts the board with an automatic objective, then stops play and supplies what the editor
  // would. The order counts: the creator and the pictures must be in place before the brushes are
  // requested and used.
  void StartEditor(const std::vector<std::string>& fields) {
    StartShapes(fields, true, 0);
    round->playing = false;
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    auto node = engine::GameObject::Create("ViewConfig");
    config = node->AddComponent<LevelEditorViewConfig>();
    auto spriteNode = engine::GameObject::Create("Shapes");
    auto sprites = spriteNode->AddComponent<SpriteView>();
    for (std::size_t i = 0; i < HiddenShape::possibleShapes.size(); ++i) {
      auto sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(2, 2, engine::Color::white()));
      sprite->name = "shape " + std::to_string(i);
      // The null entry keeps its slot, so picture i still belongs to shape i for the entries after
      // it.
      sprites->sprites.push_back(i == 3 ? nullptr : sprite);  // a missing picture has no brush
    }
    config->hiddenShapesSpriteView = sprites;
    feature->levelEditorViewConfig = config.Get();
    std::vector<std::shared_ptr<BrushGroup>> groups;
    // Other features of the game may answer this event as well, so the shape group is picked out
    // by name below.
    events->LevelEditorInitBrushes(groups);
    for (const auto& g : groups)
      if (g->name == "HiddenShape BrushGroup") group = g;
  }
  // Brushes carry the name of their picture, which is how a shape's table index leads to its
  // brush. Gives null for a shape without one; the group itself must have been found.
  std::shared_ptr<ABrush> ShapeBrush(std::size_t index) const {
    const std::string name = "shape " + std::to_string(index);
    for (const auto& b : group->brushes)
      if (b->name == name) return b;
    return nullptr;
  }
  // As the brush panel paints: the brush, the grid and view, then the painted event.
  void PaintWith(ABrush& brush, IntVector2 cell) {
    // A failed ASSERT in a helper only leaves the helper, so the test would carry on with its
    // later checks.
    ASSERT_TRUE(brush.Paint(cell));
    // The grid is refreshed before the painted event, since the feature judges its shapes by the
    // fields it then finds there.
    brush.UpdateGridAndView({cell}, false);
    events->LevelEditorPainted(cell);
  }
  std::vector<std::int32_t> Ids() const { return feature->hiddenShapes.Keys(); }
  // The models taken off the board but still able to return, in the order in which they are held.
  std::vector<std::int32_t> Removed() const {
    std::vector<std::int32_t> ids;
    for (const auto& m : feature->hiddenShapesToRemove) ids.push_back(m->id);
    return ids;
  }

  engine::Ref<LevelEditorViewConfig> config;
  std::shared_ptr<BrushGroup> group;
};

TEST_F(HiddenShapeEditor, one_brush_per_pictured_shape_and_the_objective_offered_automatic) {
  StartEditor({"|"});
  ASSERT_TRUE(group);
  EXPECT_EQ(group->sprite, config->hiddenShapesSpriteView->sprites[0]) << "no group picture set: the first sprite";
  EXPECT_FALSE(ShapeBrush(3));
  ASSERT_TRUE(ShapeBrush(16));
  // The cast is unchecked and relies on the shape component being the first one of the brush.
  const auto& component = static_cast<HiddenShapeBrushComponent&>(*ShapeBrush(16)->brushComponents.at(0));
  EXPECT_EQ(component.shape, HiddenShape::possibleShapes[16]);
  EXPECT_EQ(component.layer, static_cast<std::int32_t>(Layer::Field));
  EXPECT_EQ(component.layerIdForFadeSortingLayers, -1);
  EXPECT_FALSE(component.spawnable);

  std::vector<std::shared_ptr<Objective>> offered;
  events->LevelEditorInitPossibleObjectives(offered);
  // The background field goal is offered on the same board, so it is dropped before the count is
  // checked.
  std::erase_if(offered, [](const auto& o) { return o->type == "BackgroundField"; });
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]->type, "HiddenShape");
  EXPECT_EQ(offered[0]->color, EntityColor::None);
  EXPECT_TRUE(offered[0]->autoAmount);
}

TEST_F(HiddenShapeEditor, the_first_open_id_fills_the_first_gap_from_one) {
  StartEditor({"|"});
  // The component is given the feature's own table by pointer, so each change made in the loop
  // below is visible to it without building a new one.
  HiddenShapeBrushComponent component(HiddenShape::possibleShapes[0], &feature->hiddenShapes);
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t expected;
  };
  // The ids 1, 2 and 4 give 3 in either order, so the search must not depend on the order of
  // insertion; with 1, 2 and 3 there is no gap and the next number, 4, is taken.
  for (const Case& c : {Case{{}, 1}, Case{{2}, 1}, Case{{1, 2, 4}, 3}, Case{{4, 1, 2}, 3}, Case{{1, 2, 3}, 4}}) {
    feature->hiddenShapes.Clear();
    for (const auto id : c.ids) feature->hiddenShapes.Set(id, std::make_shared<HiddenShapeModel>(id));
    EXPECT_EQ(component.GetFirstOpenId(), c.expected);
  }
}

TEST_F(HiddenShapeEditor, painting_shapes_writes_their_cells_and_keeps_painted_hit_points) {
  // Five separators make six columns. The "b3" cell is in the second row from the bottom, at (3,
  // 1), exactly where the middle of the plus will land.
  StartEditor({"|||||", "|||||", "|||||", "|||b3||", "|||||"});
  PaintWith(*ShapeBrush(16), {2, 0});  // the plus, bottom-left corner at (2, 0)
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1}));
  for (const IntVector2 p : std::vector<IntVector2>{{3, 0}, {2, 1}, {4, 1}, {3, 2}})
    EXPECT_EQ(Written(p.x, p.y), "H1b1") << p.x << "," << p.y;
  EXPECT_EQ(Written(3, 1), "H1b3") << "a background field keeps its hit points";
  EXPECT_EQ(grid->GetField(3, 1)->type, "BackgroundField");
  EXPECT_EQ(Written(0, 0), "(plain)");
  // The corner at which the brush was applied is not part of the plus, so no field may be created
  // there.
  EXPECT_FALSE(grid->GetField(2, 0));

  PaintWith(*ShapeBrush(0), {0, 4});
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Written(1, 4), "H2b1");
  EXPECT_EQ(round->objectiveProgress[0]->targetAmount, 2) << "the automatic target follows";
}

TEST_F(HiddenShapeEditor, a_shape_is_removed_restored_or_gone_as_its_fields_are_repainted) {
  StartEditor({"b1|b1|b1|b1", "b1|b1|b1|b1"});
  // Paints "b2" rather than the board's "b1", so the written text shows which cells were
  // repainted.
  SimpleBrush background(Layer::Field, "BackgroundField", "b", "2", nullptr, {});
  SimpleBrush hole(Layer::Field, "EmptyField", "x", "", nullptr, {});
  PaintWith(*ShapeBrush(2), {0, 0});  // shape 1: a bar of three along the bottom
  PaintWith(*ShapeBrush(0), {0, 1});  // shape 2: a bar of two above it
  ASSERT_EQ(Ids(), (std::vector<std::int32_t>{1, 2}));

  PaintWith(background, {1, 1});
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2})) << "a plain background field keeps the shape";
  EXPECT_EQ(Written(1, 1), "H2b2");

  PaintWith(hole, {1, 1});
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Removed(), (std::vector<std::int32_t>{2})) << "removed but restorable";
  // (0, 1) was never repainted itself; losing one cell has to clear the id from the whole shape.
  EXPECT_EQ(grid->GetField(0, 1)->hiddenShape.id, 0) << "its other fields lose the id";

  PaintWith(background, {1, 1});
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2})) << "all its cells are plain background fields again";
  EXPECT_TRUE(Removed().empty());
  EXPECT_EQ(Written(0, 1), "H2b1");
  EXPECT_EQ(Written(1, 1), "H2b2");

  // Removed, then the next paint on its cells while one is still a hole: gone for good.
  PaintWith(hole, {0, 0});
  EXPECT_EQ(Removed(), (std::vector<std::int32_t>{1}));
  // (2, 0) belongs to the removed shape 1 while (0, 0) is still a hole, so the shape cannot be
  // restored and is forgotten.
  PaintWith(background, {2, 0});
  EXPECT_TRUE(Removed().empty());
  // All three cells are background fields once more, but nothing remembers shape 1 any longer.
  PaintWith(background, {0, 0});
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(Written(1, 0), "(plain)");
}

TEST_F(HiddenShapeEditor, a_shape_painted_over_a_removed_one_ends_its_return) {
  StartEditor({"b1|b1|b1|b1", "b1|b1|b1|b1"});
  SimpleBrush hole(Layer::Field, "EmptyField", "x", "", nullptr, {});
  PaintWith(*ShapeBrush(2), {0, 0});  // shape 1 on (0..2, 0)
  // (3, 1) belongs to no shape, so this hole leaves shape 1 in place.
  PaintWith(hole, {3, 1});
  PaintWith(*ShapeBrush(0), {1, 0});  // shape 2 over two of its cells: shape 1 comes off
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{2})) << "shape 1 taken off; its id was free again";
  EXPECT_TRUE(Removed().empty()) << "no return for shape 1";
  EXPECT_EQ(Written(0, 0), "(plain)");
  // The new shape got id 2 and not 1, so its id was chosen while shape 1 still held the first one.
  EXPECT_EQ(Written(1, 0), "H2b1");
}

TEST_F(HiddenShapeEditor, a_board_rebuilt_after_a_column_insert_moves_the_shape_with_its_fields) {
  StartEditor({"b1|b1|b1|b1", "b1|b1|b1|b1"});
  PaintWith(*ShapeBrush(8), {1, 0});  // the 2 by 2 square
  // Imitates a column inserted at x = 1: entities from there on move one to the right, while the
  // model still holds the old cells until the event.
  for (const auto& e : pool->entities)
    if (e->move.target.x >= 1) ABrush::UpdateEntityPosition(e, e->move.target + IntVector2(1, 0));
  events->LevelEditorBoardViewCreated();
  // The reference is taken before the second event and read after it, so the rebuild must update
  // this model in place and not replace it.
  const auto& model = **feature->hiddenShapes.Find(1);
  EXPECT_EQ(model.hiddenPositions, (std::vector<IntVector2>{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
  // Nothing has moved since the last event. The cells must be read from the fields, as adding an
  // offset again would push the shape to x = 3.
  events->LevelEditorBoardViewCreated();
  EXPECT_EQ(model.BottomLeft(), IntVector2(2, 0)) << "no second shift";
}

TEST_F(HiddenShapeEditor, the_automatic_amount_is_the_shape_count_and_other_objectives_are_not_taken) {
  StartEditor({"H1b1|H1b1|H2b1|H2b1"});
  auto shapes = std::make_shared<Objective>();
  shapes->type = "HiddenShape";
  // The returned flag tells the editor that a feature has set the amount; false for "Gem" leaves
  // that objective to others.
  EXPECT_TRUE(events->LevelEditorUpdateAutoAmountObjective(shapes));
  EXPECT_EQ(shapes->targetAmount, 2);
  auto gems = std::make_shared<Objective>();
  gems->type = "Gem";
  EXPECT_FALSE(events->LevelEditorUpdateAutoAmountObjective(gems));
  events->LevelEditorInitField(grid->GetField(0, 0));
  // Answering for the separate objective above must not make the feature adopt it; it keeps the
  // one of the round.
  EXPECT_EQ(feature->objective, round->objectiveProgress[0]);
}

}  // namespace
