#pragma once
// The layer under the top modal: a blurred snapshot of the screen taken once (until
// Reset) and a dim, faded in when a modal needs it and out when none does.
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "shell/scenes/scene_root.h"
#include "shell/utilities/blured_raw_image.h"

class ModalBackgroundRoot : public SceneRoot {
  GAME_SCENE_ROOT(ModalBackgroundRoot)
 public:
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float BlurFactor = 0.1f;

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<BluredRawImage> _blurredImage;

  int SortingOrder() const { return _canvas ? _canvas->sortingOrder : 0; }
  void SetSortingOrder(int order) {
    if (_canvas) _canvas->sortingOrder = order;
  }
  bool active() const { return _active; }

  // Takes the sorting order and fades in when it was inactive.
  void SetZIndex(int sortOrder);
  // Fades out; once faded, the canvas's object goes inactive and the order back to 0.
  void Deactivate();
  void Blur();
  // Drops the snapshot and takes a new one.
  void Reset();

  void Awake() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_canvas", _canvas);
    visit("_canvasGroup", _canvasGroup);
    visit("_blurredImage", _blurredImage);
  }

 private:
  bool _active = false;
};

GAME_TYPE_NAME(ModalBackgroundRoot, "ModalBackgroundRoot")
