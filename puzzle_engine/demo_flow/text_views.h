#pragma once
// Text parts of the demo flow's screen: the level's name and the tutorial step.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"
#include "puzzle_engine/kernel/view.h"

class LevelLabelView : public View {
 public:
  engine::Ref<engine::Label> textLabel;  // set in the scene
  void SetText(const std::string& text) {
    if (textLabel) textLabel->text = text;
  }
};

class TutorialView : public View {
 public:
  engine::Ref<engine::Label> textLabel;  // set in the scene
  void SetText(const std::string& text) {
    if (textLabel) textLabel->text = text;
  }
};

GAME_TYPE_NAME(LevelLabelView, "LevelLabelView")
GAME_TYPE_NAME(TutorialView, "TutorialView")
