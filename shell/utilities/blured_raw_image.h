#pragma once
// The modal background's blurred picture of the screen behind it: the canvas's camera is
// captured once at half the screen size, blurred, and shown on the raw image until
// Dispose. Without a screen capture (headless) the image stays empty and hidden.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"

class BluredRawImage : public engine::Copyable<BluredRawImage> {
 public:
  static constexpr int TextureFormat = 4;          // RGB565
  static constexpr int FallbackTextureFormat = 0;  // ARGB32

  engine::Ref<engine::RawImage> image;
  std::shared_ptr<engine::Texture> renderTexture;
  engine::Ref<engine::Canvas> canvas;

  // Takes the raw image of its object, hides it and activates the object.
  void Init();
  // Captures and blurs once; does nothing while a picture is shown.
  void Blur(float factor);
  void Dispose();
  // Our textures are always 32-bit.
  static int GetTextureFormat() { return FallbackTextureFormat; }
};
