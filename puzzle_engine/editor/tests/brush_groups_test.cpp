// Brush groups: clear-brush names and components, the current brush and its moves.
#include <gtest/gtest.h>

#include "puzzle_engine/editor/add_row_or_column_brush.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/editor/testing/editor_board.h"

namespace {

// Checks brush groups and brushes as plain objects, with no board started. A group built from
// painting brushes appends a clear brush of its own, so two Gem brushes make a list of three, and
// the counts and indexes expected here include it. That clear brush takes its name from the group
// and its layer from the group's brushes, at once or later through TrySetComponent. The index
// picks the current brush and is changed by the moves or by direct assignment.
std::shared_ptr<SimpleBrush> Gem(const std::string& configuration) {
  return std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", configuration, nullptr, FilterRules{});
}

TEST(BrushGroups, clear_brush_names_drop_the_last_brushgroup_in_any_case) {
  struct Case {
    const char* group;
    const char* clear;
  };
  // One match is cut, the last: "brushgroup of BRUSHGROUPs" keeps its first word and the final
  // "s". The blank before the cut word stays, hence "Clear Gem " with a space at the end.
  for (const Case c : {Case{"Gem BrushGroup", "Clear Gem "}, Case{"Water", "Clear Water"},
                       Case{"brushgroup of BRUSHGROUPs", "Clear brushgroup of s"}, Case{"Spawner brushGroup", "Clear Spawner "}})
    EXPECT_EQ(BrushGroupClearBrush::NameFor(c.group), c.clear) << c.group;
}

TEST(BrushGroups, a_group_gets_a_clear_brush_only_when_a_brush_paints_something) {
  BrushGroup gems("Gem BrushGroup", nullptr, {Gem("1"), Gem("2")});
  ASSERT_EQ(gems.brushes.size(), 3u);
  auto clear = std::dynamic_pointer_cast<BrushGroupClearBrush>(gems.brushes.back());
  ASSERT_TRUE(clear);
  ASSERT_EQ(clear->brushComponents.size(), 1u);
  EXPECT_EQ(clear->brushComponents[0]->GetLayer(), Layer::Item);
  auto filter = std::dynamic_pointer_cast<FilterBrushComponent>(clear->brushComponents[0]);
  ASSERT_TRUE(filter);
  // Allowed names the types that may stay. With an empty list nothing may, so this filter clears
  // the layer the Gem brushes paint.
  EXPECT_EQ(filter->filterRule->filterType, FilterRule::Type::Allowed);
  EXPECT_TRUE(filter->filterRule->entityTypes.empty());

  // Brushes that merely clear or insert give the group no layer to clear, so the counts stay at 1
  // and 2.
  BrushGroup clearGroup("Clear BrushGroup", nullptr, std::make_shared<ClearBrush>(nullptr));
  EXPECT_EQ(clearGroup.brushes.size(), 1u);
  EXPECT_EQ(clearGroup.brushes[0]->name, "ClearBrush");
  BrushGroup rows("Add Row/Column BrushGroup", nullptr,
                  {std::make_shared<AddRowOrColumnBrush>(AddRowOrColumnBrush::Dimension::Row, nullptr),
                   std::make_shared<AddRowOrColumnBrush>(AddRowOrColumnBrush::Dimension::Column, nullptr)});
  EXPECT_EQ(rows.brushes.size(), 2u);
}

TEST(BrushGroups, a_clear_brush_built_early_finds_its_component_when_it_paints) {
  BrushGroup spawners("Spawner BrushGroup", nullptr, std::vector<std::shared_ptr<ABrush>>{});
  EXPECT_TRUE(spawners.brushes.empty());
  BrushGroupClearBrush clear(spawners);
  EXPECT_TRUE(clear.brushComponents.empty());
  // The clear brush found no layer at construction. This brush, pushed later, supplies Field on
  // the next TrySetComponent.
  spawners.brushes.push_back(std::make_shared<SimpleBrush>(Layer::Field, "Spawner", "s", "0", nullptr, FilterRules{}));
  clear.TrySetComponent();
  ASSERT_EQ(clear.brushComponents.size(), 1u);
  EXPECT_EQ(clear.brushComponents[0]->GetLayer(), Layer::Field);
  clear.TrySetComponent();
  EXPECT_EQ(clear.brushComponents.size(), 1u) << "set once";
}

TEST(BrushGroups, moves_wrap_and_a_zero_move_repairs_the_index) {
  BrushGroup group("Gem BrushGroup", nullptr, {Gem("1"), Gem("2")});  // + clear: 3
  EXPECT_EQ(group.CurrentBrush(), group.brushes[0]);
  group.MovePrevious();
  EXPECT_EQ(group.index, 2);
  group.MoveNext();
  EXPECT_EQ(group.index, 0);
  group.MoveToLast();
  EXPECT_EQ(group.index, 2);
  group.MoveToFirst();
  EXPECT_EQ(group.index, 0);
  // 7 lies past the three brushes. The repair resets it to 0 and does not wrap it, which would
  // give 7 % 3 = 1.
  group.index = 7;
  group.MoveDelta(0);
  EXPECT_EQ(group.index, 0);
  group.index = 1;
  // Index 1 still fits the new list of two and is kept, so it now points at the clear brush.
  group.SetBrushes({Gem("5")});  // rebuilt: 1 brush + clear
  EXPECT_EQ(group.brushes.size(), 2u);
  EXPECT_EQ(group.index, 1);
  group.SetBrushes({});
  EXPECT_EQ(group.CurrentBrush(), nullptr) << "an empty group has no current brush";
}

TEST(BrushGroups, layer_fading_ids_follow_the_component_and_a_simple_brush_names_its_configuration) {
  SimpleBrush plain(Layer::Cover, "Ice", "c", "", nullptr, {FilterRule::Create(Layer::Item, std::nullopt)});
  // The name joins type, a space and configuration, so an empty configuration leaves the trailing
  // space.
  EXPECT_EQ(plain.name, "Ice ");
  EXPECT_FALSE(plain.Component().spawnable);
  ASSERT_EQ(plain.Filters().size(), 1u);
  EXPECT_FALSE(plain.Filters()[0]->spawnable);
  // The fading id comes from the layer of the filter's own rule, Item, and not from Cover, which
  // the brush paints.
  EXPECT_EQ(plain.Filters()[0]->layerIdForFadeSortingLayers, static_cast<int>(Layer::Item));
  SimpleBrush spawnable(Layer::Item, "Gem", "o", "4", nullptr, true, {nullptr});
  EXPECT_TRUE(spawnable.Component().spawnable);
  EXPECT_EQ(spawnable.brushComponents.size(), 1u) << "a null rule counts as none";
  EXPECT_EQ(spawnable.Component().ToString(), "o4");
}

}  // namespace
