#pragma once
// An RGBA image in memory (straight alpha), row 0 at the top as in PNG files. Textures are
// made by the generators, decoded from PNG bytes, or are the renderer's frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/color.h"

namespace engine {

enum class FilterMode : int { Point = 0, Bilinear = 1 };

class Texture {
 public:
  Texture();
  // ArgumentOutOfRangeException when a side is negative or the image is too large.
  Texture(int width, int height, Color32 fill = {});
  // A copy is another texture (a new id); a move keeps the id and leaves a new empty one.
  Texture(const Texture& other);
  Texture(Texture&& other) noexcept;
  Texture& operator=(const Texture& other);
  Texture& operator=(Texture&& other) noexcept;
  ~Texture() = default;

  // Identity for draw back-ends: an id unique in the process, and a version that grows with
  // every change through Fill, SetPixel, Resize and MarkChanged. Code that writes through
  // At or pixels() calls MarkChanged when done, so back-ends upload the pixels again.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // ArgumentOutOfRangeException outside the image.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // Unchecked access for loops that already clip.
  Color32& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Color32& At(int x, int y) const { return pixels_[Index(x, y)]; }

  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }
  // Bytes per row of pixels().
  int pitch() const { return width_ * 4; }

  void Fill(Color32 color);
  // Changes the size, keeping the memory when it is large enough (the contents are then
  // unspecified until filled).
  void Resize(int width, int height);

  // How sprites of this texture are sampled when drawn scaled.
  FilterMode filterMode = FilterMode::Bilinear;

  // The largest side and pixel count a texture may have.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  static void CheckSize(int width, int height);

  static std::uint64_t NextId();

  std::uint64_t id_;
  std::uint64_t version_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
