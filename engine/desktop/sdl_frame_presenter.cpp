/*
 * Copies a CPU frame into a cached streaming texture and from there over the whole render target,
 * clearing to black first so that a failed upload or copy presents black.
 */
#include "engine/desktop/sdl_frame_presenter.h"

namespace engine {

SdlFramePresenter::~SdlFramePresenter() { DropTexture(); }

void SdlFramePresenter::DropTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  // Zero sizes go with the null texture, so the next Upload creates a new one.
  width_ = height_ = 0;
}

bool SdlFramePresenter::Upload(const Texture& frame) {
  if (frame.empty()) return false;
  if (!texture_ || width_ != frame.width() || height_ != frame.height()) {
    DropTexture();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = frame.width();
    height_ = frame.height();
  }
  return SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), frame.pitch()) == 0;
}

bool SdlFramePresenter::Present(const Texture& frame) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Upload must succeed before the copy, as it may leave texture_ null.
  const bool shown = Upload(frame) && SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0;
  SDL_RenderPresent(renderer_);
  return shown;
}

}  // namespace engine
