#pragma once
// The editor panels over the editor board: the panels built as the editor scene lays
// them out, widgets clicked and typed into through the input injector.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_injector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/editor/testing/editor_board.h"
#include "puzzle_engine/editor/testing/editor_panels.h"

class EditorPanelsBoard : public EditorBoard {
 protected:
  void SetUp() override {
    EditorBoard::SetUp();
    InputMode::ResetForTests();
    input.SetScreenSize(1088, 612);
  }
  void TearDown() override {
    InputMode::ResetForTests();
    EditorBoard::TearDown();
  }
  void StartPanels(const FeatureLevel& level) {
    StartEditor(level);
    panels = EditorPanels::Build(/*landscape=*/true);
    world.StepFrames(1);  // lays the canvas out
  }

  // The screen point at the centre of a widget.
  template <class T>
  engine::Vector2 CentreOf(const engine::Ref<T>& widget) {
    auto rect = widget->gameObject().template GetComponent<engine::RectTransform>();
    return engine::WorldToScreenPoint(*rect, rect->transform().position());
  }
  template <class T>
  void Click(const engine::Ref<T>& widget) {
    world.StepFrames(1);
    input.Click(CentreOf(widget));
  }
  // Clicks the field, erases its text, types the text and presses Return.
  void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
    Click(field);
    for (std::size_t i = field->text().size(); i > 0; --i) input.PressKey(engine::KeyCode::Backspace);
    input.TypeText(text);
    input.PressKey(engine::KeyCode::Return);
  }

  engine::InputInjector input{world.stepper()};
  EditorPanels panels;
};
