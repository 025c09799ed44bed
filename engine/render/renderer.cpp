/*
 * Turns the live world into a draw list once per Render and into pixels only when frame() is asked
 * for them. Render collects cameras and renderables, sorts both, lets the renderables emit per
 * camera and then for the overlay, and compares the result with the previous list. Differences
 * only mark the frame dirty and gather changed areas, so several renders can share one
 * rasterization. The collected cameras and items are scratch state, refilled by each build and
 * also by BuildCameraList.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_diff.h"
#include "engine/render/png_codec.h"
#include "engine/render/renderable.h"
#include "engine/render/render_view.h"
#include "engine/render/sorting_group.h"
#include "engine/runtime/exceptions.h"

namespace engine {

namespace {

// The search starts at the object itself and stops at the nearest active group, so with nested
// groups the inner one decides and the outer has no say.
const SortingGroup* GroupOf(const GameObject& go) {
  for (const GameObject* at = &go; at; at = at->parent())
    for (const auto& c : at->components())
      if (auto* group = ComponentAs<SortingGroup>(c.get()); group && group->isActiveAndEnabled()) return group;
  return nullptr;
}

}  // namespace

Renderer::Renderer(int rasterizerThreads) : rasterizer_(rasterizerThreads) {
  items_.reserve(256);
  changedAreas_.reserve(128);
  cameras_.reserve(8);
}

// The index in the component list breaks ties in depth. It is needed because std::sort does not
// keep equal elements in order. Cameras in the template scene are left out.
void Renderer::CollectCameras() {
  cameras_.clear();
  Runtime& world = Runtime::Require();
  const Scene templates = world.templateScene();
  const auto& components = world.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    const auto* camera = ComponentAs<Camera>(c);
    if (!camera || camera->gameObject().scene() == templates) continue;
    cameras_.push_back({camera->depth, i, camera});
  }
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraItem& a, const CameraItem& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });
}

// CollectCameras must run first: whether a renderable's camera is live is decided by looking it up
// in cameras_.
void Renderer::Collect() {
  items_.clear();
  Runtime& world = Runtime::Require();
  const Scene templates = world.templateScene();
  const auto& components = world.components();
  // Found once up front, so that a world without groups is spared the walk up the ancestors for
  // each renderable.
  bool anyGroup = false;
  for (Component* c : components)
    if (c && c->isActiveAndEnabled() && ComponentAs<SortingGroup>(c)) {
      anyGroup = true;
      break;
    }
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    Renderable* renderable = c->renderable();
    if (!renderable) continue;
    const GameObject& go = renderable->gameObject();
    if (go.scene() == templates) continue;
    // Only ever raised here; Render lowers it before it collects.
    overTime_ = overTime_ || renderable->drawsOverTime();
    // An ungrouped item uses its own keys as its group keys too, so grouped and ungrouped items
    // can be compared in one sort.
    DrawItem item{renderable->sortingLayer, renderable->sortingOrder, i, renderable->sortingLayer,
                  renderable->sortingOrder, i, renderable, nullptr, go.layer(),
                  static_cast<int>(renderable->renderSpace())};
    if (anyGroup)
      if (const SortingGroup* group = GroupOf(go)) {
        item.groupLayer = group->sortingLayer;
        item.groupOrder = group->sortingOrder;
        // Members share this key, which keeps two groups of equal layer and order from
        // interleaving.
        item.groupSequence = static_cast<std::size_t>(group->GetInstanceID());
      }
    if (item.space == static_cast<int>(RenderSpace::Camera)) {
      item.camera = renderable->renderCamera();
      const bool live = item.camera && std::any_of(cameras_.begin(), cameras_.end(), [&](const CameraItem& k) {
                          return k.camera == item.camera;
                        });
      if (!live) {
        item.camera = nullptr;
        item.space = static_cast<int>(RenderSpace::Overlay);
      }
    }
    items_.push_back(item);
  }
  // The group's keys come first, so a member with layer 900 in a group of layer 1 still draws
  // behind an ungrouped item of layer 2. The item's own keys only order it within equal group
  // keys.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.groupLayer != b.groupLayer) return a.groupLayer < b.groupLayer;
    if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
    if (a.groupSequence != b.groupSequence) return a.groupSequence < b.groupSequence;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

void Renderer::EmitCamera(const Camera& camera, DrawList& list, bool clear) {
  const RenderView view = RenderView::ForCamera(camera, list.width(), list.height());
  if (view.viewport.width <= 0 || view.viewport.height <= 0) return;
  if (clear && (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox))
    list.Clear(view.viewport, camera.backgroundColor.WithAlpha(1.f).ToColor32());
  // Without a usable scale nothing can be placed, but the viewport has been cleared by now, so no
  // old picture shows through.
  if (view.pixelsPerUnit <= 0.f) return;
  list.PushClip(view.viewportClip());
  DrawContext context{list, view};
  for (const DrawItem& item : items_) {
    // Overlay items carry either a null camera or one that is never compared for them as World, so
    // they fall to the pointer test.
    const bool mine = item.space == static_cast<int>(RenderSpace::World) ? view.Draws(item.objectLayer)
                                                                          : item.camera == &camera;
    if (!mine) continue;
    // Only a renderable that added indices counts as drawn; one seen by two cameras counts twice.
    const std::size_t before = list.indices().size();
    item.renderable->Emit(context);
    if (list.indices().size() != before) ++drawnCount_;
  }
  list.PopClip();
}

void Renderer::EmitOverlay(DrawList& list, int screenWidth, int screenHeight) {
  const RenderView view = RenderView::Overlay(list.width(), list.height(), screenWidth, screenHeight);
  DrawContext context{list, view};
  for (const DrawItem& item : items_) {
    if (item.space != static_cast<int>(RenderSpace::Overlay)) continue;
    const std::size_t before = list.indices().size();
    item.renderable->Emit(context);
    if (list.indices().size() != before) ++drawnCount_;
  }
}

void Renderer::Render() {
  Runtime& world = Runtime::Require();
  renderedFrameCount_ = world.time().frameCount;
  const int width = std::max(0, Screen::width()), height = std::max(0, Screen::height());
  // The list is kept only if the world and the size are the same, nothing has changed and the last
  // build met nothing that moves with time. dirty_ is left alone, so an earlier change that was
  // not rasterized yet still will be.
  if (builtFor_ == &world && !overTime_ && world.Unchanged(builtAt_) && list_.width() == width &&
      list_.height() == height) {
    changed_ = false;
    return;
  }
  builtFor_ = &world;
  builtAt_ = world.changeCount();
  overTime_ = false;
  ++world.work().drawListBuilds;
  drawnCount_ = 0;
  // The last list becomes previous_ for the comparison below, and the older one is reset and
  // filled anew.
  list_.swap(previous_);
  list_.Reset(width, height);

  CollectCameras();
  Collect();
  // Black under everything unless the first camera paints the whole screen.
  const bool covered = !cameras_.empty() && cameras_.front().camera->clearFlags != CameraClearFlags::Depth &&
                       cameras_.front().camera->clearFlags != CameraClearFlags::Nothing &&
                       RenderView::ForCamera(*cameras_.front().camera, width, height).viewport ==
                           RectInt{0, 0, width, height};
  if (!covered) list_.Clear({0, 0, width, height}, Color32{0, 0, 0, 255});
  for (const CameraItem& camera : cameras_) EmitCamera(*camera.camera, list_, true);
  EmitOverlay(list_, width, height);

  changed_ = !list_.SameDrawing(previous_);
  if (changed_) {
    // previous_ is what the frame shows when nothing changed since it was rasterized; the
    // areas of later changes add up until the next rasterization.
    if (!dirty_) changedAreas_.clear();
    // Once set, redrawAll_ holds until the next rasterization, and areas are no longer gathered.
    // AddChangedAreas answering false also leads to a full redraw.
    if (!dirtyRectangles_ || redrawAll_ || !AddChangedAreas(previous_, list_, changedAreas_)) redrawAll_ = true;
    dirty_ = true;
  }
}

// Builds the list of one camera into the caller's list, leaving list_ and the dirty state alone.
// It starts from transparent black, so what the camera neither clears nor draws stays see-through.
void Renderer::BuildCameraList(const Camera& camera, int width, int height, DrawList& out) {
  out.Reset(width, height);
  CollectCameras();
  Collect();
  out.Clear({0, 0, width, height}, Color32{0, 0, 0, 0});
  // Put back afterwards, so the count keeps describing the last Render.
  const std::size_t drawn = drawnCount_;
  EmitCamera(camera, out, true);
  drawnCount_ = drawn;
}

const Texture& Renderer::frame() {
  if (dirty_) {
    // Changed areas are only valid on top of the old pixels, so a frame of another size is drawn
    // whole.
    if (redrawAll_ || frame_.width() != list_.width() || frame_.height() != list_.height()) {
      rasterizer_.Draw(list_, frame_);
      rasterizedPixels_ += static_cast<std::int64_t>(frame_.width()) * frame_.height();
    } else {
      // Merged before both drawing and counting, so the pixel count follows the rectangles really
      // drawn.
      MergeAreas(changedAreas_);
      rasterizer_.Draw(list_, frame_, changedAreas_);
      for (const RectInt& r : changedAreas_) rasterizedPixels_ += static_cast<std::int64_t>(r.width) * r.height;
    }
    changedAreas_.clear();
    redrawAll_ = false;
    ++rasterizeCount_;
    // Current instead of Require, as the frame may be read when no world exists.
    if (Runtime* world = Runtime::Current()) ++world->work().rasters;
    dirty_ = false;
  }
  return frame_;
}

std::vector<std::uint8_t> Renderer::EncodePng() {
  // Render stores the world's frame number here, so a negative value means it has not run.
  if (renderedFrameCount_ < 0) throw InvalidOperationException("Nothing was rendered yet.");
  return PngCodec::Encode(frame());
}

void Renderer::WritePng(const std::filesystem::path& path) {
  if (renderedFrameCount_ < 0) throw InvalidOperationException("Nothing was rendered yet.");
  PngCodec::Write(frame(), path);
}

}  // namespace engine
