#pragma once
// A camera drawn once into a texture on the GPU and read back to the CPU (the modal
// background's blurred snapshot): the camera's draw list is drawn by the window's draw-list
// back-end into a target texture, whose pixels are then copied into a new engine texture.
// The window's picture is left as it was. When the renderer has no target textures the
// software capture takes the picture instead.
#include <SDL.h>

#include <memory>

#include "engine/desktop/sdl_draw_list_renderer.h"
#include "engine/render/screen_capture.h"

namespace engine {

class SdlScreenCapture final : public IScreenCapture {
 public:
  SdlScreenCapture(SDL_Renderer* renderer, SdlDrawListRenderer& drawer) : renderer_(renderer), drawer_(drawer) {}
  ~SdlScreenCapture() override;
  SdlScreenCapture(const SdlScreenCapture&) = delete;
  SdlScreenCapture& operator=(const SdlScreenCapture&) = delete;

  // Needs a running world.
  std::shared_ptr<Texture> Capture(const Camera& camera, int width, int height) override;
  // The target texture goes with a render device reset.
  void DropTarget();

 private:
  SDL_Renderer* renderer_;
  SdlDrawListRenderer& drawer_;
  Renderer lists_;
  DrawList list_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SoftwareScreenCapture software_;
};

}  // namespace engine
