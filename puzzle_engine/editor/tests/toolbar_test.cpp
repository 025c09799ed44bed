// The toolbar: what each mode shows, the level list by arrow keys (stepping or moving),
// Space between the modes, and board touches becoming de-bounced editor clicks.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/editor/tests/panels_fixture.h"

namespace {

// Runs the toolbar against a two-by-two board and records what it raises: level moves, dropdown
// selections and mode button clicks land in vectors that the tests compare. Each test drives it by
// keys, clicks or touches, starting in edit mode at the first of three levels.
class Toolbar : public EditorPanelsBoard {
 protected:
  void SetUp() override {
    EditorPanelsBoard::SetUp();
    StartPanels(EditorLevel({"o1|o2", "o3|o4"}));
    actions = panels.actions.Get();
    actions->Board = boardView;
    // Filled before the listeners below are attached, so nothing this first fill might raise ends
    // up in the recorded selections.
    actions->UpdateLevelDropdown({"Level 1", "Level 2", "Level 3"}, 0);
    actions->moveLevel = [this](int delta) { moves.push_back(delta); };
    actions->levelDropdown->onValueChanged.AddPersistentListener([this](int v) { selected.push_back(v); });
    actions->playButton->onClick.AddPersistentListener([this] { modes.push_back("play"); });
    actions->editButton->onClick.AddPersistentListener([this] { modes.push_back("edit"); });
    // Edit mode shows the play button, which is why the first Space in a test is recorded as
    // "play".
    actions->UpdateVisibility(true);
  }
  void Release(engine::KeyCode key) { input.PressKey(key); }

  LevelEditorActions* actions = nullptr;
  std::vector<int> moves, selected;
  std::vector<std::string> modes;
};

bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }

TEST_F(Toolbar, each_mode_shows_its_buttons_and_clears_the_brush_group) {
  // The first field is the mode to set, the rest are the expected results; save is checked by
  // whether it can be pressed, the others by whether they are shown.
  struct Case {
    bool edit;
    bool play, editShown, save, share;
  };
  // Gives the panel a group to lose; without it the last check in the loop would pass on a panel
  // that never had one.
  panels.brushPanel->SetBrushGroup(std::make_shared<BrushGroup>("Gem BrushGroup", nullptr, std::vector<std::shared_ptr<ABrush>>{}));
  for (const Case& c : {Case{true, true, false, true, true}, Case{false, false, true, false, false}}) {
    actions->UpdateVisibility(c.edit);
    SCOPED_TRACE(c.edit ? "edit" : "play");
    EXPECT_EQ(Shown(actions->playButton), c.play);
    EXPECT_EQ(Shown(actions->editButton), c.editShown);
    EXPECT_EQ(actions->saveButton->interactable, c.save);
    EXPECT_EQ(Shown(actions->shareButton), c.share);
    EXPECT_FALSE(Shown(actions->saveAsButton));
    EXPECT_FALSE(Shown(actions->loadFromButton));
    EXPECT_FALSE(panels.brushPanel->brushGroup);
  }
}

TEST_F(Toolbar, the_dropdown_takes_the_ids_and_the_id_field_opens_from_its_button) {
  actions->UpdateLevelDropdown({"a", "b"}, 1);
  EXPECT_EQ(actions->levelDropdown->options.size(), 2u);
  EXPECT_EQ(actions->levelDropdown->value(), 1);
  EXPECT_EQ(actions->inputField->text(), "b");
  EXPECT_FALSE(actions->inputField->gameObject().activeSelf());
  Click(actions->editLevelIdButton);
  EXPECT_TRUE(actions->inputField->gameObject().activeSelf());
  EXPECT_TRUE(InputMode::TextEditMode()) << "opened and selected";
  Release(engine::KeyCode::DownArrow);
  EXPECT_TRUE(selected.empty()) << "no shortcut while typing";
  input.PressKey(engine::KeyCode::Return);
  EXPECT_FALSE(actions->inputField->gameObject().activeSelf());
  EXPECT_FALSE(InputMode::TextEditMode());
}

TEST_F(Toolbar, arrows_select_within_the_list_while_closed_and_move_the_level_while_open) {
  Release(engine::KeyCode::UpArrow);
  EXPECT_TRUE(selected.empty()) << "no level before the first";
  // From index 0 the three presses go to 1, to 2, and then nowhere, so only two selections are
  // recorded.
  Release(engine::KeyCode::DownArrow);
  Release(engine::KeyCode::DownArrow);
  Release(engine::KeyCode::DownArrow);
  EXPECT_EQ(selected, (std::vector<int>{1, 2})) << "none after the last";
  EXPECT_TRUE(moves.empty());
  // With the list open the same arrow keys go to moveLevel instead, and Up arrives as -1.
  Click(actions->levelDropdown);
  ASSERT_TRUE(actions->levelDropdown->IsExpanded());
  Release(engine::KeyCode::UpArrow);
  EXPECT_EQ(moves, std::vector<int>{-1});
  EXPECT_EQ(selected.size(), 2u) << "moving keeps the selection";
}

TEST_F(Toolbar, the_open_list_starts_at_the_current_level_and_reopens_where_it_was_left) {
  std::vector<std::string> ids;
  for (int i = 1; i <= 20; ++i) ids.push_back("Level " + std::to_string(i));
  actions->UpdateLevelDropdown(ids, 5);
  Click(actions->levelDropdown);
  ASSERT_TRUE(actions->scrollbar);
  // The scroll value runs from 1 downwards as the index grows: index 5 of 20 gives 0.75.
  EXPECT_FLOAT_EQ(actions->scrollTo, 1.f - 5.f / 20.f);
  EXPECT_FLOAT_EQ(actions->scrollbar->value(), 1.f - 5.f / 20.f);
  actions->scrollbar->SetValue(0.4f);
  // The toolbar picks up the new scrollbar position during a frame, so one must pass before
  // scrollTo is read.
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(actions->scrollTo, 0.4f) << "remembered while open";
  actions->levelDropdown->Hide();
  world.StepFrames(2);
  Click(actions->levelDropdown);
  ASSERT_TRUE(actions->scrollbar);
  EXPECT_FLOAT_EQ(actions->scrollbar->value(), 0.4f) << "reopens where it was left";
}

TEST_F(Toolbar, space_toggles_the_mode_unless_a_text_field_is_selected) {
  Release(engine::KeyCode::Space);
  EXPECT_EQ(modes, std::vector<std::string>{"play"});
  // Sets play mode by hand so that the next Space has the edit button to press.
  actions->UpdateVisibility(false);
  Release(engine::KeyCode::Space);
  EXPECT_EQ(modes, (std::vector<std::string>{"play", "edit"}));
  Click(panels.moves->input);  // a text field not registered with the flag
  Release(engine::KeyCode::Space);
  EXPECT_EQ(modes.size(), 2u);
}

TEST_F(Toolbar, touches_ending_on_the_board_become_clicks_at_most_once_per_fifty_milliseconds) {
  std::vector<IntVector2> clicks;
  actions->OnLevelEditorClick = [&](IntVector2 cell) { clicks.push_back(cell); };
  auto end = [&](engine::Vector2 at) {
    TouchInput::touches = {TouchAt(at, engine::TouchPhase::Ended)};
    actions->Update();
    // Cleared at once, or the frames stepped afterwards would see the same ended touch again.
    TouchInput::touches.clear();
  };
  struct Case {
    float gap;
    std::size_t clicks;
  };
  // The gaps lie on either side of 0.05 s: at 0.03 the second touch is dropped, at 0.06 both
  // count.
  for (const Case& c : {Case{0.03f, 1}, Case{0.06f, 2}}) {
    clicks.clear();
    // Lets 0.8 s pass, so the previous case's last click cannot suppress this case's first touch.
    world.StepFrames(8, 0.1);
    end({1.f, 0.f});
    world.StepFrames(1, c.gap);
    end({0.f, 1.f});
    EXPECT_EQ(clicks.size(), c.clicks) << c.gap << " s apart";
    // The earlier touch is the one kept, not replaced by the later.
    EXPECT_EQ(clicks[0], IntVector2(1, 0));
  }
  TouchInput::touches = {TouchAt({0.f, 0.f}, engine::TouchPhase::Moved)};
  // Waits out the de-bounce time, so only the touch's phase can explain the missing click; the two
  // clicks are left from the last case.
  world.StepFrames(8, 0.1);
  actions->Update();
  EXPECT_EQ(clicks.size(), 2u) << "only ended touches click";
  // The touch list is static and would otherwise carry over into later tests.
  TouchInput::touches.clear();
}

}  // namespace
