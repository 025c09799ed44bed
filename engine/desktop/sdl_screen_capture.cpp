/*
 * Draws a camera's list into a cached target texture, reads the pixels back into a new engine
 * texture and returns it. The target is kept between calls and made again when the size differs.
 * Where SDL cannot provide, bind or read the target, software_ takes the picture; a size that is
 * not positive gives null.
 */
#include "engine/desktop/sdl_screen_capture.h"

namespace engine {

SdlScreenCapture::~SdlScreenCapture() { DropTarget(); }

void SdlScreenCapture::DropTarget() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  width_ = height_ = 0;
}

std::shared_ptr<Texture> SdlScreenCapture::Capture(const Camera& camera, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (!SDL_RenderTargetSupported(renderer_)) return software_.Capture(camera, width, height);
  if (!target_ || width_ != width || height_ != height) {
    DropTarget();
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) return software_.Capture(camera, width, height);
    width_ = width;
    height_ = height;
  }
  lists_.BuildCameraList(camera, width, height, list_);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target_) != 0) return software_.Capture(camera, width, height);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  drawer_.Draw(list_);
  auto texture = std::make_shared<Texture>(width, height);
  texture->filterMode = FilterMode::Bilinear;
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, texture->pixels().data(),
                                         texture->pitch()) == 0;
  // Restored before the read result is checked, so the software path too leaves the caller's
  // render target in place.
  SDL_SetRenderTarget(renderer_, previous);
  if (!read) return software_.Capture(camera, width, height);
  // The pixels were written straight through the data pointer, so the change is reported by hand.
  texture->MarkChanged();
  return texture;
}

}  // namespace engine
