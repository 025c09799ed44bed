#pragma once
// The 2D renderer: builds the frame's draw list from the current world and keeps the
// software-rasterized frame of it.
//
// Render builds the list (see renderable.h for the order): every live camera by depth, each
// clearing its viewport per its clear flags and drawing its renderables sorted by sorting
// group, sorting layer, sorting order and creation order; then the overlay. Without any
// camera the frame is black under the overlay. frame() rasterizes the list on first use
// after it changed, so an unchanged frame is not drawn again and headless runs draw only
// the frames they read or write out; a list that differs from the last one rasterized in a
// few places is redrawn only there, over the kept frame. A window back-end draws drawList()
// itself.
//
// The frame buffer and the lists are reused: a steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Renderable;
class Runtime;

class Renderer {
 public:
  // rasterizerThreads: bands drawn at once by the software rasterizer (0: a few, by cores).
  explicit Renderer(int rasterizerThreads = 0);

  // Builds the current world's draw list; InvalidOperationException when no world runs.
  // Where the world allows it (Runtime::SetSkipUnchangedWork) and nothing changed since the
  // latest build, the list is kept as it is: nothing is emitted again.
  void Render();
  // The list of the latest Render (empty before the first).
  const DrawList& drawList() const { return list_; }
  // Whether the latest Render's list draws differently from the one before it.
  bool drawListChanged() const { return changed_; }

  // The latest frame, rasterized now when its list changed since the last rasterization;
  // empty before the first Render.
  const Texture& frame();
  // How many times a frame was rasterized, and the pixels drawn in all (a frame that
  // changed in a few places is redrawn only there, unless dirty rectangles are off).
  int rasterizeCount() const { return rasterizeCount_; }
  std::int64_t rasterizedPixels() const { return rasterizedPixels_; }
  void SetDirtyRectangles(bool on) { dirtyRectangles_ = on; }
  // Time::frameCount when the list was built (-1 before the first Render).
  int renderedFrameCount() const { return renderedFrameCount_; }
  // Renderables that added something to the latest list (off-screen ones do not count).
  std::size_t drawnCount() const { return drawnCount_; }

  // InvalidOperationException before the first Render.
  std::vector<std::uint8_t> EncodePng();
  void WritePng(const std::filesystem::path& path);

  // The list of one camera alone (its clear and its renderables) for a target of
  // width x height pixels: what a render-to-texture of that camera shows.
  void BuildCameraList(const Camera& camera, int width, int height, DrawList& out);

 private:
  struct DrawItem {
    int groupLayer, groupOrder;
    std::size_t groupSequence;
    int layer, order;
    std::size_t sequence;  // creation order: the world keeps components in that order
    Renderable* renderable;
    const Camera* camera;  // the camera of a Camera renderable, else null
    int objectLayer;
    int space;
  };

  void Collect();
  void CollectCameras();
  void EmitCamera(const Camera& camera, DrawList& list, bool clear);
  void EmitOverlay(DrawList& list, int screenWidth, int screenHeight);

  DrawList list_;
  DrawList previous_;
  std::vector<DrawItem> items_;
  struct CameraItem {
    float depth;
    std::size_t sequence;
    const Camera* camera;
  };
  std::vector<CameraItem> cameras_;
  SoftwareRasterizer rasterizer_;
  Texture frame_;
  bool changed_ = false;
  bool dirty_ = false;
  bool dirtyRectangles_ = true;
  bool redrawAll_ = true;
  std::vector<RectInt> changedAreas_;  // since the last rasterization, unless redrawAll_
  std::int64_t rasterizedPixels_ = 0;
  int rasterizeCount_ = 0;
  int renderedFrameCount_ = -1;
  std::size_t drawnCount_ = 0;
  // The world and its change count at the latest build, for keeping an unchanged list.
  const Runtime* builtFor_ = nullptr;
  std::uint64_t builtAt_ = 0;
  bool overTime_ = false;  // a renderable of the latest build draws over time
};

}  // namespace engine
