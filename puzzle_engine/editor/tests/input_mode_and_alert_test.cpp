/*
 * Checks two small editor helpers by calling their handlers directly, without a mouse or keyboard.
 * InputMode keeps one shared flag that registered text fields switch on when selected and off when
 * deselected or done editing. AlertView shows one message at a time in a box that it activates and
 * hides.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/ui_events/pointer_event_data.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/input_mode.h"

namespace {

TEST(InputMode, a_twice_registered_field_switches_the_flag_once_per_selection) {
  engine::TestWorld world;
  // The flag is shared by the whole program, so it is reset before and after, or one test's state
  // would reach the next.
  InputMode::ResetForTests();
  auto field = engine::GameObject::Create("Level Id")->AddComponent<engine::InputField>();
  InputMode::RegisterInputField(*field);
  InputMode::RegisterInputField(*field);
  // Registering twice must still leave one listener per event.
  EXPECT_EQ(field->onSelect.listenerCount(), 1u);
  EXPECT_EQ(field->onDeselect.listenerCount(), 1u);
  EXPECT_EQ(field->onEndEdit.listenerCount(), 1u);
  EXPECT_FALSE(InputMode::TextEditMode());
  engine::BaseEventData data;
  field->OnSelect(data);
  EXPECT_TRUE(InputMode::TextEditMode());
  field->OnDeselect(data);
  EXPECT_FALSE(InputMode::TextEditMode());
  field->OnSelect(data);
  field->onEndEdit.Invoke("7");
  EXPECT_FALSE(InputMode::TextEditMode()) << "the end of editing switches it off";
  InputMode::ResetForTests();
}

TEST(AlertView, a_later_message_replaces_the_shown_one_until_hidden) {
  engine::TestWorld world;
  auto box = engine::GameObject::Create("Alert");
  auto alert = box->AddComponent<AlertView>();
  alert->label = engine::GameObject::Create("Text")->AddComponent<engine::Label>();
  box->SetActive(false);
  alert->Show("Level saved");
  EXPECT_TRUE(box->activeSelf());
  alert->Show("Could not save");
  EXPECT_EQ(alert->label->text, "Could not save");
  alert->Hide();
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
