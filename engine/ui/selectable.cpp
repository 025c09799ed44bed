/*
 * Reduces pointer, press and selection flags to one state and shows it on the target graphic as a
 * tint or a swapped sprite. Event handlers set their flag and ask for an evaluation, which does
 * nothing while the state stays the same. Update repeats the check, since interactability can
 * change without an event, and advances a running fade. Enabling shows the current state at once.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui_events/event_system.h"

namespace engine {

void Selectable::VisitReferences(ReferenceVisitor& visit) { visit("targetGraphic", targetGraphic, false); }

void Selectable::Awake() {
  // A graphic assigned beforehand wins; the one on this object is only the fallback.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  shownOnce_ = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // The matching exit, release or deselect event may not arrive while disabled, and a stale flag
  // would bring the control back looking pressed.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  if (auto* g = targetGraphic.Get()) g->crossFadeColor = Color::white();
}

bool Selectable::IsInteractable() const {
  return interactable && attached() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority: a control that is both selected and hovered shows
  // Selected, and one that cannot be used shows Disabled whatever its flags say.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* system = EventSystem::current();
  // Skipped while the event system is in the middle of a selection change, so a handler of that
  // change cannot start another inside it.
  if (system && !system->alreadySelecting()) system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when the control cannot be used. Disabled still wins in the state, but the control
  // turns Pressed if it becomes usable while the button is held.
  pointerDown_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
  const SelectionState state = currentSelectionState();
  // An instant request goes through even for an unchanged state, so that it can be applied again
  // without a fade.
  if (shownOnce_ && state == shown_ && !instant) return;
  shown_ = state;
  shownOnce_ = true;
  if (transition == Transition::ColorTint) {
    Color c;
    switch (state) {
      case SelectionState::Normal: c = colors.normalColor; break;
      case SelectionState::Highlighted: c = colors.highlightedColor; break;
      case SelectionState::Pressed: c = colors.pressedColor; break;
      case SelectionState::Selected: c = colors.selectedColor; break;
      case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    StartColorTween(c * colors.colorMultiplier, instant);
  } else if (transition == Transition::SpriteSwap) {
    // A target that is not an Image has no sprite to swap, so the state leaves it unchanged.
    if (auto* image = dynamic_cast<Image*>(targetGraphic.Get())) {
      switch (state) {
        case SelectionState::Normal: image->overrideSprite = nullptr; break;
        case SelectionState::Highlighted: image->overrideSprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: image->overrideSprite = spriteState.pressedSprite; break;
        case SelectionState::Selected: image->overrideSprite = spriteState.selectedSprite; break;
        case SelectionState::Disabled: image->overrideSprite = spriteState.disabledSprite; break;
      }
    }
  }
}

void Selectable::StartColorTween(Color target, bool instant) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (instant || colors.fadeDuration <= 0.f) {
    g->crossFadeColor = target;
    // A duration of 0 means that no fade is running, so this also cancels one that was under way.
    tintDuration_ = 0.f;
    return;
  }
  // Starts from the colour now on show, so a fade interrupted by a new state goes on without a
  // jump.
  tintFrom_ = g->crossFadeColor;
  tintTo_ = target;
  tintTime_ = 0.f;
  tintDuration_ = colors.fadeDuration;
}

void Selectable::Update() {
  updateChanged_ = false;
  // Interaction can change from outside (a canvas group, interactable): show it.
  if (shownOnce_ && currentSelectionState() != shown_) {
    EvaluateAndTransition(false);
    updateChanged_ = true;
  }
  if (tintDuration_ <= 0.f) return;
  updateChanged_ = true;
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  tintTime_ += Time::unscaledDeltaTime();
  // After 0.025 of a 0.1 second fade, t is 0.25. The cap makes a long frame land on the target
  // instead of going beyond it.
  const float t = std::min(1.f, tintTime_ / tintDuration_);
  g->crossFadeColor = Color::Lerp(tintFrom_, tintTo_, t);
  if (t >= 1.f) tintDuration_ = 0.f;
}

}  // namespace engine
