/*
 * Drives buttons, toggles, a slider, an input field and a dropdown through injected taps, drags
 * and keys, and compares what their listeners received with the widgets' own state. Each test
 * builds its widget on the fixture's canvas with the UI builder, records the events in local lists
 * and then acts at offsets from the screen's centre. Values set without notify must change the
 * widget while the recorded events stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/tests/ui_fixture.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"

namespace engine::ui_test {
namespace {

class WidgetsTest : public UiFixture {
 protected:
  UiNode root() { return UiNode(*canvasObject); }
};

TEST_F(WidgetsTest, button_clicks_only_while_it_and_its_groups_are_interactable) {
  int clicks = 0;
  UiNode panel = root().Child("Panel").Center(400, 400);
  UiNode ok = panel.Child("Ok").Center(200, 80).Button([&] { ++clicks; });
  auto* button = ok.Get<Button>().Get();
  input.Tap(At({}));
  EXPECT_EQ(clicks, 1);

  // Each of the two blocks is tried alone: first the button's own flag is off, then the flag is on
  // again but the panel's group is off. The count staying at 1 covers both taps.
  button->interactable = false;
  input.Tap(At({}));
  button->interactable = true;
  panel.Group(1.f, /*interactable=*/false);
  input.Tap(At({}));
  EXPECT_EQ(clicks, 1);
  world.StepFrames(10);  // the tint fades over 0.1 s
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(button->targetGraphic->crossFadeColor, button->colors.disabledColor);

  panel.Group(1.f, true);
  // Pressing only changes the state; the click is counted once the touch is released over the
  // button.
  input.TouchDown(At({}));
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  input.TouchUp();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, toggles_of_a_group_are_exclusive_and_set_without_notify_stays_quiet) {
  auto& group = canvasObject->AddComponent<ToggleGroup>().operator*();
  std::vector<std::string> changes;
  Toggle* toggles[3];
  std::vector<Subscription> subs;
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred at x = -200, 0 and 200 and are 80 wide, so a tap at 200 hits only
    // the third. Only the first starts on.
    UiNode t = root().Child("T" + std::to_string(i)).Center(80, 80, -200.f + 200.f * i).Toggle(i == 0);
    toggles[i] = t.Get<Toggle>().Get();
    toggles[i]->SetGroup(&group);
    subs.push_back(toggles[i]->onValueChanged.AddListener(
        [&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
  }
  input.Tap(At({200, 0}));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled());  // the check mark hides
  // The order matters here: the toggle that loses its place reports off before the tapped one
  // reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  input.Tap(At({200, 0}));  // the last one on stays on
  EXPECT_TRUE(toggles[2]->isOn());

  changes.clear();
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(WidgetsTest, slider_follows_a_press_and_drag_along_its_track) {
  UiNode s = root().Child("Volume").Center(400, 40).Slider(0, 10, 5);
  auto* slider = s.Get<Slider>().Get();
  slider->wholeNumbers = true;
  std::vector<float> values;
  auto sub = slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The track is 400 wide, from -200 to 200, so -100 is a quarter along: 2.5 on the range 0 to 10,
  // which whole numbers round up to 3. The drag to 200 gives the maximum, 10.
  input.TouchDown(At({-100, 0}));  // a quarter along
  input.TouchMove(At({200, 0}));   // past the end
  input.TouchUp();
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  world.Step();
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);
  // The handle moves to the start at once, without a step, and no third value is recorded.
  slider->SetValueWithoutNotify(0);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.f);
}

TEST_F(WidgetsTest, integer_field_takes_digits_up_to_its_limit_and_ends_its_edit) {
  UiNode f = root().Child("Count").Center(300, 70).InputField("Count");
  auto* field = f.Get<InputField>().Get();
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 4;
  std::vector<std::string> changed, ended;
  auto a = field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  auto b = field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  EXPECT_FALSE(InputField::IsAnyFocused());
  input.Tap(At({}));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(InputField::IsAnyFocused());
  // The letters are dropped and the minus sign counts towards the limit of four: -, 1, 2 and 3
  // fill it, so 4 and 5 are refused.
  input.TypeText("-1a2x345");
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(field->textComponent->text, "-123");
  EXPECT_FALSE(field->placeholder->enabled());
  input.PressKey(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "-12");
  // Return ends the edit, and the end listener gets the text as it stands after the Backspace.
  input.PressKey(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

  // Escape restores the text from before the edit; tapping elsewhere deselects.
  input.Tap(At({}));
  input.TypeText("9");
  input.PressKey(KeyCode::Escape);
  EXPECT_EQ(field->text(), "-12");
  input.Tap(At({}));
  input.Tap(At({0, 400}));
  EXPECT_FALSE(field->isFocused());
  // Losing focus isn't enough: the event system must also have let go of the field as its selected
  // object.
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(changed.front(), "-123");  // one change for what a frame typed
}

TEST_F(WidgetsTest, dropdown_opens_a_list_picks_an_option_and_a_tap_outside_closes_it) {
  // The sizes here fix the tap used further down: 35 is half the caption's height of 70, 60 passes
  // the first item and 30 reaches the middle of the second, so y = -125.
  UiNode d = root().Child("Language").Center(300, 70).Dropdown({"English", "Deutsch", "Français"}, 60, 200);
  auto* dropdown = d.Get<Dropdown>().Get();
  std::vector<int> picked;
  auto sub = dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  world.Step();
  EXPECT_EQ(dropdown->captionText->text, "English");

  input.Tap(At({}));
  // Asserted, not just expected, because the lines below index into the items, which must exist by
  // then.
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->items().size(), 3u);
  EXPECT_TRUE(dropdown->items()[0]->toggle->isOn());
  EXPECT_EQ(dropdown->items()[1]->text->text, "Deutsch");
  // The list hangs below the caption: its second item is 60 + 35 + 30 below the centre.
  input.Tap(At({0, -35 - 60 - 30}));
  EXPECT_EQ(picked, std::vector<int>{1});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->captionText->text, "Deutsch");

  input.Tap(At({}));
  ASSERT_TRUE(dropdown->IsExpanded());
  input.Tap(At({0, 500}));  // the blocker
  EXPECT_FALSE(dropdown->IsExpanded());
  // Closing the list from outside picks nothing, so the one earlier pick is still the only event.
  EXPECT_EQ(picked.size(), 1u);
  // The caption follows the new value although the listener isn't called.
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown->captionText->text, "Français");
  EXPECT_EQ(picked.size(), 1u);
}

}  // namespace
}  // namespace engine::ui_test
