/*
 * Takes one-shot pictures of a camera: the renderer builds that camera's commands into the reused
 * list_, which is then rasterized into a fresh texture; an empty size, such as half of a one-pixel
 * screen, gives null.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/screen.h"

namespace engine {

std::shared_ptr<Texture> IScreenCapture::CaptureHalfSize(const Camera& camera) {
  return Capture(camera, Screen::width() / 2, Screen::height() / 2);
}

std::shared_ptr<Texture> SoftwareScreenCapture::Capture(const Camera& camera, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  renderer_.BuildCameraList(camera, width, height, list_);
  auto texture = std::make_shared<Texture>(width, height);
  texture->filterMode = FilterMode::Bilinear;
  rasterizer_.Draw(list_, *texture);
  return texture;
}

}  // namespace engine
