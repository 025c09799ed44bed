#pragma once
// A button: onClick fires on a click (and on submit while selected) when interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Copyable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  // Clicks it as the pointer would (when interactable).
  void Press();
};

}  // namespace engine
