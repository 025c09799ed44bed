/*
 * Turns pointer events into callbacks and a scale animation. Each handler ignores events while
 * interactable is false, and the animation starts after the callback.
 */
#include "puzzle_engine/presentation/pointer_event_handler.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/yield_instruction.h"

// An object switched off while pressed would otherwise come back shrunk.
void PointerEventHandler::OnEnable() { transform().localScale = {1.f, 1.f, 1.f}; }

void PointerEventHandler::OnPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  if (onDown) onDown();
  // Checked after the callback, which may have deactivated the object.
  if (gameObject().activeInHierarchy()) StartCoroutine(AnimateScale(PressedScale, AnimationDuration));
}

void PointerEventHandler::OnPointerUp(engine::PointerEventData&) {
  if (!interactable) return;
  if (onUp) onUp();
  if (gameObject().activeInHierarchy()) StartCoroutine(AnimateScale(1.f, AnimationDuration));
}

void PointerEventHandler::OnPointerClick(engine::PointerEventData&) {
  if (!interactable) return;
  if (onClick) onClick();
}

engine::Coroutine PointerEventHandler::AnimateScale(float target, float duration) {
  // Starting from the current scale avoids a jump when the release comes mid-press.
  const float start = transform().localScale.x;
  float elapsed = 0.f;
  for (;;) {
    co_yield std::make_shared<engine::WaitForEndOfFrame>();
    elapsed += engine::Time::deltaTime();
    if (elapsed >= duration) break;
    const float s = start + (target - start) * (elapsed / duration);
    transform().localScale = {s, s, s};
  }
  // Sets the exact target, as the last frame usually oversteps the duration.
  transform().localScale = {target, target, target};
}
