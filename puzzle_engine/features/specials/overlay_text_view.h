#pragma once
// A short text over the board ("Boom! x2"): Show sets the label, shows the overlay's node
// and hides it 2 s of board time later, destroying it (a paused board keeps it up).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"

class OverlayTextView : public engine::Copyable<OverlayTextView> {
 public:
  static constexpr float kShowTime = 2.f;

  engine::Ref<engine::Label> label;  // set in the scene
  float hideTime = 0;                // board time of the hide; 0 while not shown

  void Show(const std::string& text);
  void Hide();
  void Update() override;
};

GAME_TYPE_NAME(OverlayTextView, "OverlayTextView")
