// Painting with the brush model on a live board: components, filter rules, clear brushes,
// grid growth and shrinking, row and column insertion.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle_engine/editor/add_row_or_column_brush.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/testing/editor_board.h"

namespace {

// Paints with brushes on a started board and reads the result back as text rows per layer, top row
// first, so back() is y = 0 and ".." an empty cell. Paint changes the entities at a cell and
// answers whether it succeeded; UpdateGridAndView then fits the grid to what stands on it and
// rebuilds the board view if the size changed. Stroke runs both for its cells, and a failed cell
// is skipped. The add row and column brush differs: its Paint resizes the grid and rebuilds the
// view by itself.
class BrushPainting : public EditorBoard {
 protected:
  // Paints each cell once, in order, updating the grid after each successful paint as the
  // brush panel does; answers the cells that painted.
  std::vector<IntVector2> Stroke(ABrush& brush, const std::vector<IntVector2>& cells, bool deleteEmpty = false) {
    std::vector<IntVector2> painted;
    for (const IntVector2 cell : cells) {
      if (!brush.Paint(cell)) continue;
      painted.push_back(cell);
      // Runs inside the loop so that a resize is in place before the next cell is painted. The
      // list passed holds the successes so far: one cell on the first call, two on the second.
      brush.UpdateGridAndView(painted, deleteEmpty);
    }
    return painted;
  }
};

TEST_F(BrushPainting, a_simple_brush_replaces_the_entity_and_reports_each_removed_one) {
  StartEditor({{"o1|o2"}, {"f|f"}});
  SimpleBrush brush(Layer::Item, "Gem", "o", "3", nullptr, {});
  EXPECT_EQ(brush.name, "Gem 3");
  // Taken before the paint, since afterwards the cell answers the new item and the old one could
  // not be compared with the recorded pair.
  const auto old = grid->GetItem(0, 0);
  EXPECT_TRUE(brush.Paint({0, 0}));
  brush.UpdateGridAndView({{0, 0}}, false);
  EXPECT_EQ(Rows(Layer::Item).back(), "o3|o2");
  ASSERT_EQ(pieces->replaced.size(), 1u);
  EXPECT_EQ(pieces->replaced[0].first, old);
  EXPECT_EQ(pieces->replaced[0].second, grid->GetItem(0, 0));
  EXPECT_EQ(viewFactory->boardViews, 0) << "no size change, no rebuild";
}

TEST_F(BrushPainting, an_unknown_text_removes_the_old_entity_and_creates_nothing) {
  StartEditor({{"o1|o2"}, {"f|f"}});
  SimpleBrush brush(Layer::Item, "Nothing", "?", "", nullptr, {});
  // Succeeds although "?" yields no entity: o2 is removed and reported with a null replacement.
  EXPECT_TRUE(brush.Paint({1, 0}));
  EXPECT_EQ(Rows(Layer::Item).back(), "o1|..");
  ASSERT_EQ(pieces->replaced.size(), 1u);
  EXPECT_EQ(pieces->replaced[0].second, nullptr);
}

TEST_F(BrushPainting, filter_rules_keep_clear_or_replace_by_type) {
  struct Case {
    FilterRule::Type type;
    std::vector<std::string> types;
    std::optional<std::string> replacement;
    const char* coverBefore;  // "" for none
    const char* coverAfter;
    bool painted;
  };
  using T = FilterRule::Type;
  // Allowed lists the types that may stay, NotAllowed the types that must go, and IsEmpty acts on
  // an empty cell alone. The last column is false where an entity was kept; an empty cell with
  // nothing to clear still counts as painted.
  const Case cases[] = {
      {T::Allowed, {}, std::nullopt, "c", "..", true},         // no types: clears
      {T::Allowed, {}, std::nullopt, "", "..", true},          // ... and succeeds on an empty cell
      {T::Allowed, {"Ice"}, std::nullopt, "c", "c", false},    // listed: kept
      {T::Allowed, {"Ice"}, std::nullopt, "h", "..", true},    // not listed: removed
      {T::NotAllowed, {"Ice"}, std::string("h"), "c", "h", true},  // listed: replaced
      {T::NotAllowed, {"Ice"}, std::string("h"), "h", "h", false},
      {T::NotAllowed, {"Ice"}, std::string("h"), "", "h", true},   // empty cell: replaced too
      {T::IsEmpty, {}, std::string("c"), "", "c", true},            // fills an empty cell
      {T::IsEmpty, {}, std::string("c"), "h", "h", false},
  };
  for (const Case& c : cases) {
    // Each case gets a board of its own, so a cover left or placed by one case cannot decide the
    // next.
    Release();
    Prepare();
    StartEditor({{"o1"}, {"f"}, {std::string(c.coverBefore)}});
    FilterBrushComponent filter(FilterRule::Create(Layer::Cover, c.replacement, c.type, c.types));
    EXPECT_EQ(filter.Paint({0, 0}), c.painted) << c.coverBefore << " -> " << c.coverAfter;
    EXPECT_EQ(Rows(Layer::Cover).back(), c.coverAfter) << c.coverBefore;
  }
}

TEST_F(BrushPainting, a_simple_item_brush_removes_the_cover_and_places_the_item) {
  StartEditor({{"o1|o1"}, {"f|f"}, {"c|"}});
  // No blueprint on this board: Create reports it and makes no brush.
  EXPECT_EQ(SimpleBrush::CreateSimpleItem("Stone", "x"), nullptr);
  const auto errors = log().Messages(engine::LogType::Error);
  // The path is "Entities/" plus the first argument. Searching the list lets other errors be
  // logged as well.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Could not load Entities/Stone"), errors.end());
  // Built directly, with a cover rule that has no replacement and so just clears. The first cell
  // has an Ice, the second has no cover.
  SimpleBrush brush(Layer::Item, "Stone", "x", "", nullptr, {FilterRule::Create(Layer::Cover, std::nullopt)});
  EXPECT_EQ(Stroke(brush, {{0, 0}, {1, 0}}).size(), 2u) << "a cell without cover still succeeds";
  EXPECT_EQ(Rows(Layer::Item).back(), "x|x");
  EXPECT_EQ(Rows(Layer::Cover).back(), "..|..");
}

TEST_F(BrushPainting, definitions_match_with_the_zero_configuration_rule) {
  Entity plain;
  plain.definition = "o";
  Entity one;
  one.definition = "o";
  one.configuration = "1";
  // A missing configuration counts as 0, so a bare "o" matches both "o0" and "o", while an entity
  // configured "1" does not match "o0".
  EXPECT_TRUE(ABrushComponent::MatchesDefinition(plain, "o0"));
  EXPECT_TRUE(ABrushComponent::MatchesDefinition(plain, "o"));
  EXPECT_FALSE(ABrushComponent::MatchesDefinition(one, "o0"));
  EXPECT_TRUE(ABrushComponent::MatchesDefinition(one, "o1"));
  Entity wide;
  wide.definition = "é";  // two bytes, one code point
  wide.configuration = "2";
  // The text has to be split after a whole code point. A cut after the first byte would halve the
  // "é" and leave a configuration other than "2".
  EXPECT_TRUE(ABrushComponent::MatchesDefinition(wide, "é2"));
}

TEST_F(BrushPainting, painting_outside_the_grid_grows_it_only_when_an_entity_stands_there) {
  StartEditor(EditorLevel({"o1|o1|o1|o1|o1|o1|o1", "o1|o1|o1|o1|o1|o1|o1"}));  // 7 x 3 with the spawners
  ASSERT_EQ(grid->size, IntVector2(7, 3));
  SimpleBrush nothing(Layer::Item, "Nothing", "?", "", nullptr, {});
  // Columns run from 0 to 6, so x = 7 is the first one outside. The "?" brush makes no entity
  // there, and the update has nothing to grow for.
  Stroke(nothing, {{7, 1}});
  EXPECT_EQ(grid->size, IntVector2(7, 3)) << "nothing stands there";
  EXPECT_EQ(viewFactory->boardViews, 0);
  SimpleBrush gem(Layer::Item, "Gem", "o", "2", nullptr, {});
  Stroke(gem, {{7, 1}});
  EXPECT_EQ(grid->size, IntVector2(8, 3));
  // Growing also writes the new width into the level record, whereas removing a column leaves that
  // record alone.
  EXPECT_EQ(round->currentLevel->width, 8);
  EXPECT_EQ(viewFactory->boardViews, 1);
  EXPECT_EQ(viewFactory->lastSize, grid->size);
  EXPECT_EQ(Rows(Layer::Item)[1], "o1|o1|o1|o1|o1|o1|o1|o2");
}

TEST_F(BrushPainting, clearing_a_middle_column_removes_it_and_shifts_the_rest_left_only_with_the_flag) {
  for (const bool deleteEmpty : {false, true}) {
    Release();
    Prepare();
    StartEditor(EditorLevel({"o1|o2|o3", "o1|o2|o3"}));
    ClearBrush clear(nullptr);
    EXPECT_EQ(clear.name, "ClearBrush");
    // The third cell, (1, 2), is the spawner in the top row. Column 1 is empty once that is gone
    // too, so the removal can happen no earlier than the last update of the stroke.
    EXPECT_EQ(Stroke(clear, {{1, 0}, {1, 1}, {1, 2}}, deleteEmpty).size(), 3u);
    if (!deleteEmpty) {
      EXPECT_EQ(grid->size, IntVector2(3, 3));
      EXPECT_EQ(Rows(Layer::Item).back(), "o1|..|o3");
      continue;
    }
    // With column 1 gone, o3 and its spawner move from x = 2 to x = 1, and the grid is 2 wide.
    EXPECT_EQ(grid->size, IntVector2(2, 3));
    EXPECT_EQ(round->currentLevel->width, 3) << "the level's size is the save's business";
    EXPECT_EQ(Rows(Layer::Item).back(), "o1|o3");
    EXPECT_EQ(Rows(Layer::Field).front(), "s|s");
    EXPECT_EQ(viewFactory->boardViews, 1);
  }
}

TEST_F(BrushPainting, the_add_column_brush_shifts_entities_right_or_fails_when_none_stand_beyond) {
  StartEditor(EditorLevel({"o1|o2|o3"}));
  AddRowOrColumnBrush add(AddRowOrColumnBrush::Dimension::Column, nullptr);
  EXPECT_EQ(add.name, "Add Column Brush");
  EXPECT_FALSE(add.Paint({3, 0})) << "nothing at or right of the column";
  EXPECT_EQ(grid->size, IntVector2(3, 2));
  EXPECT_EQ(viewFactory->boardViews, 0);
  // Inserting at x = 1 leaves o1 in place and moves o2 and o3 one cell right, their spawners with
  // them. The new column is empty on both layers, which shows as ".." in each row.
  EXPECT_TRUE(add.Paint({1, 0}));
  EXPECT_EQ(grid->size, IntVector2(4, 2));
  EXPECT_EQ(viewFactory->boardViews, 1);
  EXPECT_EQ(Rows(Layer::Item).back(), "o1|..|o2|o3");
  EXPECT_EQ(Rows(Layer::Field).front(), "s|..|s|s");
}

TEST_F(BrushPainting, dragging_the_add_row_brush_over_three_cells_inserts_three_rows) {
  StartEditor(EditorLevel({"o1|o2|o3"}));
  AddRowOrColumnBrush add(AddRowOrColumnBrush::Dimension::Row, nullptr);
  EXPECT_EQ(add.name, "Add Row Brush");
  // All three cells have y = 0, so each paint inserts a row at the bottom. The height goes from 2
  // to 5 and the gems climb from y = 0 to y = 3, which is row 1 counted from the top.
  EXPECT_EQ(Stroke(add, {{0, 0}, {1, 0}, {2, 0}}).size(), 3u);
  EXPECT_EQ(grid->size, IntVector2(3, 5));
  EXPECT_EQ(Rows(Layer::Item)[1], "o1|o2|o3");
  EXPECT_EQ(Rows(Layer::Item).back(), "..|..|..");
}

TEST_F(BrushPainting, insertion_stops_at_the_largest_board) {
  std::string row = "o1";
  // Starts at 1 because the first gem is already in the string, which makes the row exactly
  // maxSize.x wide.
  for (int i = 1; i < Grid::maxSize.x; ++i) row += "|o1";
  StartEditor(EditorLevel({row}));
  ASSERT_EQ(grid->size.x, Grid::maxSize.x);
  AddRowOrColumnBrush add(AddRowOrColumnBrush::Dimension::Column, nullptr);
  // Entities stand at and right of column 0, so the lack of anything to shift cannot be the reason
  // for this refusal; the size limit is.
  EXPECT_FALSE(add.Paint({0, 0}));
  EXPECT_EQ(grid->size.x, Grid::maxSize.x);
  EXPECT_EQ(grid->GetItem(0, 0)->configuration, "1") << "nothing moved";
}

}  // namespace
