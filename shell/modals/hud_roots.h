#pragma once
// What the HUD hub needs of the main-menu HUD and navigation bar roots; those screens
// derive from these and fill the hub's slots when they are constructed.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "shell/scenes/animated_scene_root.h"
#include "shell/types/resource_type.h"

class HudSceneRoot : public AnimatedSceneRoot {
 public:
  // Where a resource's icon sits on the HUD, or none.
  virtual engine::Ref<engine::RectTransform> GetResourcePosition(ResourceType type) = 0;
  virtual void UpdateView() = 0;
};

class NavBarSceneRoot : public AnimatedSceneRoot {
 public:
  virtual void SetPage(int page, bool animated) = 0;
};
