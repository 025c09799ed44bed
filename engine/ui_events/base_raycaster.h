#pragma once
// Finds what lies under a screen point for the event system: one per canvas (graphics) or
// per camera (sprites). Enabled raycasters register with their world's event system list.
#include <climits>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui_events/pointer_event_data.h"
#include "engine/ui_events/raycast_result.h"

namespace engine {

class Camera;

class BaseRaycaster : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Appends the hits under data.position (in any order; the event system sorts them).
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
  // The camera screen points go through; null for screen-space overlays.
  virtual Camera* eventCamera() const = 0;
  // Between raycasters of different cameras' depths being equal: higher goes first.
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }
  // Raycasters under the same root compare their hits by depth.
  virtual const void* rootRaycaster() const { return this; }
};

}  // namespace engine
