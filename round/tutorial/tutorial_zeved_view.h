#pragma once
// The tutorial character's speech over the board ("FirstTutorial"): one text at a time.
#include <string>

#include "engine/core/reference_visitor.h"
#include "engine/ui/label.h"
#include "puzzle_engine/kernel/view.h"

class TutorialZevedView : public engine::Copyable<TutorialZevedView, View> {
 public:
  engine::Ref<engine::Label> _textField;
  void SetText(const std::string& text) {
    if (_textField) _textField->text = text;
  }
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_textField", _textField); }
};

GAME_TYPE_NAME(TutorialZevedView, "TutorialZevedView")
