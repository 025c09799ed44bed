#pragma once
// The UI of one world: its enabled canvases and, after each Refresh, every visible graphic
// in drawing order with what drawing and raycasts need (local-to-world map, rectangle,
// clip, alpha, raycast blocking, sorting canvas). Refresh walks each root canvas's tree
// once: it places root canvases over the screen, runs size fitters and layout groups,
// writes every rect transform's position and collects the graphics. A steady frame
// allocates nothing (the lists keep their capacity).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/affine2d.h"
#include "engine/core/rect.h"
#include "engine/core/subscription.h"

namespace engine {

class Canvas;
class Runtime;
class Graphic;
class GameObject;

struct UiElement {
  Graphic* graphic = nullptr;  // null once the graphic was disabled or destroyed
  Canvas* rootCanvas = nullptr;
  Canvas* sortingCanvas = nullptr;
  Affine2D localToWorld;     // rect-transform local units to the root canvas's world plane
  Affine2D worldToLocal;
  bool invertible = false;
  Rect rect;                 // local units
  Rect clip;                 // world plane; valid when clipped
  bool clipped = false;
  bool visible = true;       // false for a mask's hidden own graphic (it still hits)
  float alpha = 1.f;         // canvas groups' alpha
  bool blocksRaycasts = true;
  int depth = 0;             // drawing order over all canvases of the world
};

class UiWorld final {
 public:
  explicit UiWorld(Runtime& world);
  // The current world's UI (made on first use); InvalidOperationException without a world.
  static UiWorld& Current();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Drops a graphic that is going away from the element list (its entries stay, empty).
  void Forget(const Graphic& graphic);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Lays out every root canvas and rebuilds the element list.
  void Refresh();
  // Refresh, unless the world has not changed since the latest one (Runtime::Unchanged):
  // what the event system and drawing call every frame.
  void RefreshIfChanged();
  const std::vector<UiElement>& elements() const { return elements_; }
  // Refresh, once per frame, for drawing (canvases call it from Emit).
  void RefreshForDrawing();
  // Root canvases in drawing order (back to front) after Refresh.
  const std::vector<Canvas*>& rootCanvases() const { return roots_; }
  // Time::frameCount of the latest Refresh (-1 before the first).
  int refreshedFrame() const { return refreshedFrame_; }

 private:
  struct WalkState;
  void Walk(GameObject& object, const WalkState& parent);

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<UiElement> elements_;
  int refreshedFrame_ = -1;
  int drawnFrame_ = -1;
  bool laidOut_ = false;  // the latest refresh was a full one, nothing since
  std::uint64_t laidOutAt_ = 0;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
  Subscription beforeEvents_;
};

}  // namespace engine
