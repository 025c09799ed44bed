// The brush panel on a live board: strokes from the frame's touches, keys, layer fading
// ids, and the group list with its buttons and letter keys.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/manual_input_source.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/editor/add_row_column.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/editor/testing/editor_board.h"

namespace {

// Drives the brush panel frame by frame with made-up touches and keys. PanelFrame advances the
// keys, hands over the touches and updates the panel, which rounds points to cells and paints them
// with the current brush of its group; the editor pieces record the painted cells. Release
// prepares key releases and must come before the frame that is to read them. The last test adds
// the group list, which gives the panel its group by button or by letter key.
class BrushPanel : public EditorBoard {
 protected:
  void StartPanel(const FeatureLevel& level) {
    StartEditor(level);
    panel = engine::GameObject::Create("Brush Panel")->AddComponent<BrushGroupPanel>();
    panel->boardView = boardView;
    panel->deleteEmptyRowsAndColumnsToggle = engine::GameObject::Create("Delete")->AddComponent<engine::Toggle>();
    // Off, so strokes through this panel keep rows and columns that they empty.
    panel->deleteEmptyRowsAndColumnsToggle->SetIsOnWithoutNotify(false);
  }
  // One editor frame: the touches become this frame's list, the panel reads them.
  void PanelFrame(const std::vector<TouchItem>& touches = {}) {
    // Advancing first turns releases left pending by Release into releases of this frame, before
    // the panel looks at the keys.
    keys->AdvanceFrame();
    TouchInput::touches = touches;
    panel->Update();
    // The list is shared state outside the fixture, so touches left in it would be there for
    // whatever reads it next.
    TouchInput::touches.clear();
  }
  // The last point is sent again as the Ended touch, so a stroke of one point is a Began and an
  // Ended on the same cell. The list must not be empty, because front() and back() are read.
  void Stroke(const std::vector<engine::Vector2>& points) {
    PanelFrame({TouchAt(points.front(), engine::TouchPhase::Began)});
    for (std::size_t i = 1; i < points.size(); ++i) PanelFrame({TouchAt(points[i], engine::TouchPhase::Moved)});
    PanelFrame({TouchAt(points.back(), engine::TouchPhase::Ended)});
  }
  // Pressed in one frame, released for the next one the panel reads.
  void Release(const std::vector<engine::KeyCode>& released) {
    for (auto k : released) keys->PressKey(k);
    // The press needs a frame of its own before the key goes up. The release then stays pending
    // until the next AdvanceFrame, which PanelFrame makes; code that reads the keys without
    // PanelFrame has to advance them itself.
    keys->AdvanceFrame();
    for (auto k : released) keys->ReleaseKey(k);
  }

  std::shared_ptr<engine::ManualInputSource> keys = std::make_shared<engine::ManualInputSource>();
  // Must stay below keys: members are initialised in the order of declaration, and the scope is
  // built from that pointer.
  engine::ScopedInputSource keyScope{keys};
  engine::Ref<BrushGroupPanel> panel;
};

std::shared_ptr<SimpleBrush> Gem(const std::string& configuration) {
  return std::make_shared<SimpleBrush>(Layer::Item, "Gem", "o", configuration, nullptr, FilterRules{});
}

TEST_F(BrushPanel, a_stroke_paints_each_cell_once_and_a_new_stroke_paints_again) {
  StartPanel(EditorLevel({"o1|o1|o1", "o1|o1|o1"}));
  panel->SetBrushGroup(std::make_shared<BrushGroup>("Gem BrushGroup", nullptr, std::vector<std::shared_ptr<ABrush>>{Gem("2")}));
  // Off-centre points round to the nearest cell; (1, 0) is reached twice in the stroke.
  Stroke({{0.f, 0.f}, {0.4f, 0.2f}, {1.f, 0.f}, {1.2f, -0.3f}, {1.f, 1.f}});
  // Six touches leave three entries: (0.4, 0.2) falls on (0, 0), (1.2, -0.3) on (1, 0), and the
  // Ended touch repeats (1, 1).
  EXPECT_EQ(pieces->painted, (std::vector<IntVector2>{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(Rows(Layer::Item)[1], "o1|o2|o1");
  EXPECT_EQ(Rows(Layer::Item)[2], "o2|o2|o1");
  EXPECT_TRUE(panel->lastPaintedGridPositions.empty()) << "the stroke ended";
  Stroke({{0.f, 0.f}});
  EXPECT_EQ(pieces->painted.size(), 4u) << "a new stroke paints the cell again";
  // Touches outside 0..15 do nothing.
  Stroke({{-2.f, 0.f}, {16.f, 3.f}});
  EXPECT_EQ(pieces->painted.size(), 4u);
}

TEST_F(BrushPanel, a_failed_cell_is_tried_again_within_the_stroke) {
  StartPanel(EditorLevel({"o1|o1"}, {"c|"}));
  // Keeps an ice (the paint fails there) and clears anything else.
  struct KeepIce : ABrush {
    KeepIce() : ABrush("Keep Ice", nullptr) {
      AddBrushComponents({std::make_shared<FilterBrushComponent>(
          FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {"Ice"}))});
    }
  };
  panel->SetBrushGroup(std::make_shared<BrushGroup>("Keep", nullptr, std::make_shared<KeepIce>()));
  PanelFrame({TouchAt({0.f, 0.f}, engine::TouchPhase::Began)});
  EXPECT_TRUE(pieces->painted.empty());
  const auto ice = grid->GetCover(0, 0);
  ASSERT_TRUE(ice);
  // The ice goes while the touch is still down, so the same stroke can succeed on a cell where it
  // failed before.
  pool->DestroyEntity(ice);
  grid->Update();
  PanelFrame({TouchAt({1.f, 0.f}, engine::TouchPhase::Moved)});
  // The earlier failure must not have marked (0, 0) as painted; otherwise the list would end up
  // holding (1, 0) alone.
  PanelFrame({TouchAt({0.f, 0.f}, engine::TouchPhase::Moved)});
  PanelFrame({TouchAt({0.f, 0.f}, engine::TouchPhase::Ended)});
  EXPECT_EQ(pieces->painted, (std::vector<IntVector2>{{1, 0}, {0, 0}}));
}

TEST_F(BrushPanel, digits_escape_and_arrows_select_brushes_in_their_order_and_not_while_typing) {
  StartPanel(EditorLevel({"o1"}));
  auto group = std::make_shared<BrushGroup>("Gem BrushGroup", nullptr,
                                            std::vector<std::shared_ptr<ABrush>>{Gem("1"), Gem("2"), Gem("3")});
  ASSERT_EQ(group->brushes.size(), 4u);  // + clear
  panel->SetBrushGroup(group);
  struct Case {
    std::vector<engine::KeyCode> keys;
    std::int32_t from, to;
  };
  using K = engine::KeyCode;
  // A digit is used as an index, so with four brushes 1 to 3 select and 4 is out of range. Keys
  // released together act in turn: Escape goes to the last brush, a digit overrides that, and the
  // arrows step from there. Alpha2 with both arrows goes from 0 to 2, one step away and back to 2.
  const Case cases[] = {
      {{K::Alpha0}, 1, 1},                  // 0 selects nothing
      {{K::Alpha2}, 0, 2},                  // the third brush
      {{K::Alpha4}, 0, 0},                  // 4 of 4 brushes: nothing
      {{K::Keypad3}, 0, 3},
      {{K::Alpha1, K::Keypad2}, 0, 1},      // main row first
      {{K::Escape}, 0, 3},                  // the clear brush
      {{K::Escape, K::Alpha1}, 0, 1},       // Escape, then the digit
      {{K::Escape, K::RightArrow}, 1, 0},   // last, then next wraps
      {{K::LeftArrow}, 0, 3},
      {{K::Alpha2, K::LeftArrow, K::RightArrow}, 0, 2},
  };
  for (const Case& c : cases) {
    group->index = c.from;
    Release(c.keys);
    PanelFrame();
    EXPECT_EQ(group->index, c.to) << "from " << c.from;
  }
  InputMode::textEditMode = true;
  group->index = 0;
  // The same release took the index from 0 to 2 in the table above, so the typing flag alone
  // accounts for it staying at 0.
  Release({K::Alpha2});
  PanelFrame();
  EXPECT_EQ(group->index, 0) << "typing in a text field";
  // The flag is global and would keep silencing the brush keys in later tests if left on.
  InputMode::textEditMode = false;
}

TEST_F(BrushPanel, sorting_ids_for_layer_fading) {
  struct Case {
    std::int32_t layer;
    int id;
  };
  // The ids follow no formula: layers 0 to 2 rise by 100, 3 jumps to 800, and 4 and -1 share 300.
  // Arithmetic on the layer number cannot replace the mapping.
  for (const Case c : {Case{0, 400}, Case{1, 500}, Case{2, 600}, Case{3, 800}, Case{4, 300}, Case{-1, 300}})
    EXPECT_EQ(BrushGroupPanel::GetSortingLayerIdForGridLayer(c.layer), c.id) << c.layer;
}

TEST_F(BrushPanel, the_group_list_builds_a_button_per_group_and_letters_cycle_through_matching_groups) {
  StartPanel(EditorLevel({"o1"}));
  auto config = engine::GameObject::Create("Editor Config")->AddComponent<LevelEditorViewConfig>();
  auto brushes = engine::GameObject::Create("Brushes")->AddComponent<Brushes>();
  brushes->brushGroupPanel = panel;
  auto list = engine::GameObject::Create("Group List");
  auto templateObject = engine::GameObject::Create("Template");
  // The buttons for the groups appear under the template's parent, where the lookup by name
  // further down finds them.
  templateObject->SetParent(list.Get(), false);
  auto button = templateObject->AddComponent<BrushGroupButton>();
  button->button = templateObject->AddComponent<engine::Button>();
  brushes->template_ = button;
  // The empty deleter matters: the component belongs to its game object, and a normal shared
  // pointer would delete it a second time.
  brushes->viewConfig = std::shared_ptr<LevelEditorViewConfig>(config.Get(), [](LevelEditorViewConfig*) {});
  // The gem feature is wired in the editor game; a game offering AddRowColumn subscribes it too.
  AddRowColumn addRowColumn;
  brushes->events = events;
  // Panel, template, view config and events are all assigned by now, as Init builds the groups and
  // their buttons from them.
  brushes->Init();
  addRowColumn.OnLevelEditorInitBrushes(brushes->brushGroups);
  ASSERT_GE(brushes->brushGroups.size(), 2u);
  EXPECT_EQ(brushes->brushGroups[0]->name, "Clear BrushGroup");
  EXPECT_EQ(brushes->brushGroups[1]->name, "Gem BrushGroup");
  EXPECT_EQ(brushes->brushGroups.back()->name, "Add Row/Column BrushGroup");
  EXPECT_EQ(brushes->brushGroups.back()->brushes[0]->name, "Add Row Brush");
  EXPECT_EQ(brushes->brushGroups.back()->brushes[1]->name, "Add Column Brush");
  // A button's object is named after its group plus " Button". Clicking it hands that group to the
  // panel.
  auto* gemButton = list->transform().Find("Gem BrushGroup Button");
  ASSERT_TRUE(gemButton);
  gemButton->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(panel->brushGroup, brushes->brushGroups[1]);

  // Empty groups are enough here, as the letter is compared with names alone. "Gem BrushGroup" and
  // "gold" both answer to 'g', so case does not count.
  const std::vector<std::shared_ptr<BrushGroup>> groups{
      std::make_shared<BrushGroup>("Gem BrushGroup", nullptr, std::vector<std::shared_ptr<ABrush>>{}),
      std::make_shared<BrushGroup>("Water", nullptr, std::vector<std::shared_ptr<ABrush>>{}),
      std::make_shared<BrushGroup>("gold", nullptr, std::vector<std::shared_ptr<ABrush>>{})};
  EXPECT_EQ(Brushes::NextGroupForLetter(groups, nullptr, 'g'), groups[0]);
  EXPECT_EQ(Brushes::NextGroupForLetter(groups, groups[0], 'g'), groups[2]);
  EXPECT_EQ(Brushes::NextGroupForLetter(groups, groups[2], 'g'), groups[0]) << "wraps";
  // Water does not match 'g' and so has no place in the cycle. The answer is the first match in
  // the list, Gem, and not gold, although gold is the next one after Water.
  EXPECT_EQ(Brushes::NextGroupForLetter(groups, groups[1], 'g'), groups[0]);
  EXPECT_EQ(Brushes::NextGroupForLetter(groups, groups[0], 'q'), nullptr);
  // Only the first released letter (a to z) counts.
  brushes->brushGroups.assign(groups.begin(), groups.end());
  // G wins because it comes earlier in the alphabet, not by its place in this list; W would have
  // chosen Water. The panel still holds a group from the replaced list, so the cycle starts at the
  // first match.
  Release({engine::KeyCode::W, engine::KeyCode::G});
  // Brushes::Update is called without PanelFrame, so the pending release has to be brought in
  // here.
  keys->AdvanceFrame();
  brushes->Update();
  EXPECT_EQ(panel->brushGroup, groups[0]);
}

}  // namespace
