#pragma once
// The level editor's message box: shows results and errors until its own button hides it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"

class AlertView : public engine::Component {
 public:
  engine::Ref<engine::Label> label;

  // Activates the box with this text (a later message replaces the shown one).
  void Show(const std::string& text);
  // Deactivates the box (bound to the box's own button).
  void Hide();
};

GAME_TYPE_NAME(AlertView, "AlertView")
