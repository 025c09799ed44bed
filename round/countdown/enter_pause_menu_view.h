/*
 * Declares the view that holds the pause button and forwards its click to the injected events.
 * Awake connects the two, so the button must be assigned before it runs.
 */
#pragma once
// The round screen's pause button: its click asks the flow to pause.
#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/view.h"

class EnterPauseMenuView : public engine::Copyable<EnterPauseMenuView, View> {
 public:
  void Awake() override;
  void PauseButtonClicked();
  void SetInteractable(bool interactable);

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("pauseButton", _pauseButton); }

  engine::Ref<engine::Button> _pauseButton;

 private:
  // Null until injected; a click before then does nothing.
  Events* _events = nullptr;
  GAME_INJECT(View, _events)
};

GAME_TYPE_NAME(EnterPauseMenuView, "EnterPauseMenuView")
