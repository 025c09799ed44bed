/*
 * Keeps a texture's pixels, size and identity consistent through construction, copy, move and
 * edits. An id and version pair stands for one state of the pixels, so a draw back-end can tell
 * when to upload again. Copies and edits therefore give a new id or a higher version, and a move
 * carries both along.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "engine/runtime/exceptions.h"

namespace engine {

std::uint64_t Texture::NextId() {
  // Ids only name textures to draw back-ends; they never repeat in a process.
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough, since only uniqueness matters and no other data is published through
  // the counter.
  return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture() : id_(NextId()) {}

Texture::Texture(const Texture& other)
    : filterMode(other.filterMode), id_(NextId()), width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

// The source gets a fresh id, so two live textures never share one.
Texture::Texture(Texture&& other) noexcept
    : filterMode(other.filterMode),
      id_(std::exchange(other.id_, NextId())),
      version_(std::exchange(other.version_, 1)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)) {
  other.pixels_.clear();
}

Texture& Texture::operator=(const Texture& other) {
  // Assigning to itself changes nothing, so the version stays.
  if (this == &other) return *this;
  filterMode = other.filterMode;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  ++version_;
  return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Without this check a self-move would clear its own pixels.
  if (this == &other) return *this;
  filterMode = other.filterMode;
  id_ = std::exchange(other.id_, NextId());
  version_ = std::exchange(other.version_, 1);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::move(other.pixels_);
  other.pixels_.clear();
  return *this;
}

void Texture::CheckSize(int width, int height) {
  // Both limits apply: 16384 x 1024 is exactly the largest pixel count, 16384 x 1025 is refused.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::int64_t>(width) * height > kMaxPixels)
    throw ArgumentOutOfRangeException(
        "size", "A texture cannot be " + std::to_string(width) + " x " + std::to_string(height) + " pixels.");
}

Texture::Texture(int width, int height, Color32 fill) : id_(NextId()) {
  // Must come before the casts below, which would turn a negative side into a huge count.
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
  ++version_;
}

void Texture::Fill(Color32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  ++version_;
}

void Texture::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  // Pixels keep their index, not their place: going from width 4 to 2, old (0, 1) at index 4
  // becomes (0, 2).
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ++version_;
}

}  // namespace engine
