#include "engine/render/texture.h"

#include <algorithm>
#include <string>

#include "engine/runtime/exceptions.h"

namespace engine {

void Texture::CheckSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::int64_t>(width) * height > kMaxPixels)
    throw ArgumentOutOfRangeException(
        "size", "A texture cannot be " + std::to_string(width) + " x " + std::to_string(height) + " pixels.");
}

Texture::Texture(int width, int height, Color32 fill) {
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw ArgumentOutOfRangeException("x, y", "The pixel is outside the texture.");
  return At(x, y);
}

void Texture::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw ArgumentOutOfRangeException("x, y", "The pixel is outside the texture.");
  At(x, y) = color;
}

void Texture::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void Texture::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

}  // namespace engine
