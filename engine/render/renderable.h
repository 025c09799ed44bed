#pragma once
// A component that draws into the frame's draw list: sprite renderers, canvases, particle
// systems, lines. The Renderer collects the live ones every frame and calls Emit on each,
// per view, in drawing order:
//
//   for each camera, lowest depth first (equal depths in creation order):
//     clear its viewport (per its clear flags), then, sorted by sortingLayer, then
//     sortingOrder, then creation order: every World renderable whose object's layer the
//     camera's culling mask holds, and every Camera renderable whose renderCamera() it is;
//   then the Overlay renderables (and Camera ones without a live camera), sorted by
//   sortingLayer, sortingOrder and creation order, over the whole screen.
//
// A sorting group on an ancestor makes a renderable sort as part of the group (see
// sorting_group.h). Inside one Emit, what is added first is drawn first: a canvas emits its
// widgets in hierarchy order.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_view.h"

namespace engine {

class Camera;

enum class RenderSpace : int {
  World = 0,    // drawn by every camera whose culling mask holds the object's layer
  Camera = 1,   // drawn by renderCamera() only (a screen-space canvas with a camera)
  Overlay = 2,  // drawn after every camera over the whole screen
};

struct DrawContext {
  DrawList& list;
  const RenderView& view;
};

class Renderable : public Component {
 public:
  Renderable* renderable() override { return this; }
  // The numbered sorting layer (e.g. 500 for the board's items); higher draws in front.
  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual RenderSpace renderSpace() const { return RenderSpace::World; }
  // The camera of a Camera renderable; null (or a camera that is not live) draws it in the
  // overlay.
  virtual const Camera* renderCamera() const { return nullptr; }
  // Adds what it shows through the view; called once per view that draws it.
  virtual void Emit(DrawContext& context) = 0;
  // Whether what it emits moves with time alone (a fading trail), so an unchanged world
  // does not mean an unchanged list.
  virtual bool drawsOverTime() const { return false; }
};

}  // namespace engine
