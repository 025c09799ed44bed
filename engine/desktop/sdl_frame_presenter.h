#pragma once
// Shows a finished RGBA frame (the software rasterizer's) in the window: the frame goes
// into one streaming texture, made again only when the frame's size changes, and is
// stretched over the window.
#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

class SdlFramePresenter {
 public:
  explicit SdlFramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlFramePresenter();
  SdlFramePresenter(const SdlFramePresenter&) = delete;
  SdlFramePresenter& operator=(const SdlFramePresenter&) = delete;

  // Draws and presents; false when the frame could not be uploaded (the window is cleared).
  bool Present(const Texture& frame);
  // After a render device reset the texture is gone with the device.
  void DropTexture();

 private:
  bool Upload(const Texture& frame);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
