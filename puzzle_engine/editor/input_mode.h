#pragma once
// The level editor's text-entry flag: on while a registered text field is selected, so
// that the editor's keyboard shortcuts (toolbar, undo and redo, brush panels) stand back.
#include <array>
#include <map>

#include "engine/core/subscription.h"
#include "engine/ui/input_field.h"

class InputMode {
 public:
  static bool TextEditMode() { return textEditMode; }

  // The field switches the flag on when selected and off when deselected or when its
  // edit ends. Registering a field again replaces its listeners, so it counts once.
  static void RegisterInputField(engine::InputField& field);

  // Back to the start state (tests).
  static void ResetForTests();

  static inline bool textEditMode = false;

 private:
  static inline std::map<const engine::InputField*, std::array<engine::Subscription, 3>> listeners_;
};
