#pragma once
// The raycaster of a canvas: it hits the canvas's graphics under a screen point, front
// first, honouring each graphic's raycastTarget, the canvas groups' blocksRaycasts and
// the masks over it (outside a mask nothing below it is hit). Add it to a root canvas.
#include "engine/ui_events/base_raycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster final : public Copyable<GraphicRaycaster, BaseRaycaster> {
 public:
  // Hits of graphics that face away (a mirrored scale) are skipped unless this is off.
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;
  const void* rootRaycaster() const override;

 private:
  Canvas* canvas() const;
};

}  // namespace engine
