/*
 * Fades the layer under the modals in and out and takes the snapshot it shows. SetZIndex and
 * Deactivate share one flag, and each kills the running fade before starting its own, so the later
 * call decides whether the canvas ends up shown or inactive. Blur does not look at the flag.
 */
#include "shell/modals/modal_background_root.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"

void ModalBackgroundRoot::Awake() {
  SceneRoot::Awake();
  if (_blurredImage) _blurredImage->Init();
  // Deactivate returns early on an inactive layer, so the flag is raised first to let the initial
  // fade-out run and switch the canvas's object off.
  _active = true;
  Deactivate();
}

void ModalBackgroundRoot::SetZIndex(int sortOrder) {
  SetSortingOrder(sortOrder);
  if (_active) return;
  _active = true;
  if (!_canvasGroup || !_canvas) return;
  // A fade-out left running would complete later, switching the object off and resetting the order
  // under a modal just shown.
  engine::tweens::Kill(_canvasGroup.Get());
  _canvas->gameObject().SetActive(true);
  engine::tweens::Fade(*_canvasGroup, 1.f, FadeSeconds).SetUpdate(true);
}

void ModalBackgroundRoot::Deactivate() {
  if (!_active) return;
  _active = false;
  if (!_canvasGroup || !_canvas) return;
  engine::tweens::Kill(_canvasGroup.Get());
  auto self = engine::Ref<ModalBackgroundRoot>(this);
  engine::tweens::Fade(*_canvasGroup, 0.f, FadeSeconds).SetUpdate(true).OnComplete([self] {
    if (!self || !self->_canvas) return;
    self->_canvas->gameObject().SetActive(false);
    self->SetSortingOrder(0);
  });
}

void ModalBackgroundRoot::Blur() {
  if (!_canvas || !_blurredImage) return;
  auto& object = _canvas->gameObject();
  // The snapshot must not show the background itself; afterwards the object keeps the
  // state it had, so a hidden background stays hidden (and lets touches through).
  const bool wasActive = object.activeSelf();
  object.SetActive(false);
  _blurredImage->Blur(BlurFactor);
  object.SetActive(wasActive);
}

void ModalBackgroundRoot::Reset() {
  Deactivate();
  if (_blurredImage) _blurredImage->Dispose();
  Blur();
}
