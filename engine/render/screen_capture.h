#pragma once
// Renders one camera once into a texture (the modal background's blurred snapshot).
// SoftwareScreenCapture draws through the software rasterizer, headless too;
// NullScreenCapture answers nothing, for back-ends that cannot read pixels back.
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

class IScreenCapture {
 public:
  virtual ~IScreenCapture() = default;
  // What camera shows, drawn into a new width x height texture (bilinear); null when this
  // capture cannot take pictures or the size is empty.
  virtual std::shared_ptr<Texture> Capture(const Camera& camera, int width, int height) = 0;
  // Capture at half the screen's width and height.
  std::shared_ptr<Texture> CaptureHalfSize(const Camera& camera);
};

class NullScreenCapture final : public IScreenCapture {
 public:
  std::shared_ptr<Texture> Capture(const Camera&, int, int) override { return nullptr; }
};

class SoftwareScreenCapture final : public IScreenCapture {
 public:
  // Needs a running world.
  std::shared_ptr<Texture> Capture(const Camera& camera, int width, int height) override;

 private:
  Renderer renderer_;
  DrawList list_;
  SoftwareRasterizer rasterizer_;
};

}  // namespace engine
