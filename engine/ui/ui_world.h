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
#include "engine/ui/ui_walk_record.h"

namespace engine {

class Canvas;
class RectTransform;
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
  // After a change to `changed` or inside its subtree (and nowhere else since the latest
  // Refresh): lays out again only that subtree, widened to each layout group above it
  // that places it and whose reads of it changed, and rewrites those graphics' elements in
  // place: the same positions, sizes and elements as a Refresh. Falls back to Refresh
  // when the tree's shape changed (graphics, activation) or nothing recorded it yet.
  void Relayout(RectTransform& changed);
  // Notes a change made to `changed` or inside its subtree by frame code that reports no
  // other change to the world (an Update that then calls itself idle): while every change
  // counted since the latest layout was noted here, the frame's RefreshIfChanged lays out
  // only the noted subtrees (Relayout); anything else makes it a whole Refresh.
  void NoteChanged(RectTransform& changed);
  // Rect transforms the latest Refresh or Relayout laid out.
  std::size_t laidOutNodes() const { return laidOutNodes_; }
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
  void Walk(GameObject& object, const UiWalkState& parent);
  // Whether a walk since the latest Refresh visited it and its record still holds.
  bool Recorded(const RectTransform& rt) const;
  // Where a change at `changed` must be laid out from (null: only a Refresh will do).
  RectTransform* RelayoutRoot(RectTransform& changed) const;

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<UiElement> elements_;
  int refreshedFrame_ = -1;
  int drawnFrame_ = -1;
  bool laidOut_ = false;  // the latest refresh was a full one, nothing since
  std::uint64_t laidOutAt_ = 0;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
  // Walks so far (Refresh and Relayout; records keep the one that visited them), the
  // latest Refresh's, and the screen it laid out for.
  std::uint64_t walks_ = 0, fullWalk_ = 1;
  int walkedWidth_ = -1, walkedHeight_ = -1;
  std::size_t laidOutNodes_ = 0;
  // A Relayout's walk rewrites elements from cursor_ up to end_; a graphic that is not the
  // one there before (or one too many or too few) makes it a Refresh.
  bool inPlace_ = false;
  bool mismatch_ = false;
  std::size_t cursor_ = 0, end_ = 0;
  // Subtrees noted since the latest layout and the world changes noting them counted; past
  // kMaxNoted the frame lays out everything.
  static constexpr std::size_t kMaxNoted = 32;
  std::vector<RectTransform*> noted_, relaying_;
  std::uint64_t notedChanges_ = 0;
  Subscription beforeEvents_;
};

}  // namespace engine
