/*
 * Ties a text field's select, deselect and end-edit events to one shared flag, holding three
 * subscriptions per field address.
 */
#include "puzzle_engine/editor/input_mode.h"

void InputMode::RegisterInputField(engine::InputField& field) {
  // Indexing creates three empty subscriptions for a new field.
  auto& subscriptions = listeners_[&field];
  for (auto& s : subscriptions) s.Reset();  // removed before added: a second call adds nothing more
  subscriptions[0] = field.onSelect.AddListener([](const std::string&) { textEditMode = true; });
  subscriptions[1] = field.onDeselect.AddListener([](const std::string&) { textEditMode = false; });
  subscriptions[2] = field.onEndEdit.AddListener([](const std::string&) { textEditMode = false; });
}

void InputMode::ResetForTests() {
  listeners_.clear();
  textEditMode = false;
}
