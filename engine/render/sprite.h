#pragma once
// A sprite: a rectangle of a texture shown in the world. Its size in world units is its
// rectangle in pixels divided by pixelsPerUnit; its pivot (0..1 across the rectangle,
// (0, 0) the bottom-left corner) is the point that sits on the object's position.
// Sprites are shared assets whose picture never changes once made (only the name can be
// set); several renderers and the frames of an animation can share one texture.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/render/rect_int.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.f;

  // ArgumentNullException without a texture; ArgumentException when the rectangle is empty
  // or leaves the texture; ArgumentOutOfRangeException unless pixelsPerUnit is positive.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, RectInt rect,
                                              Vector2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = kDefaultPixelsPerUnit);
  static std::shared_ptr<Sprite> Create(Texture texture, Vector2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = kDefaultPixelsPerUnit);
  // A sprite array: the texture cut into cells of cellWidth x cellHeight, row by row from
  // the top-left; a partial cell at the right or bottom edge is left out.
  static std::vector<std::shared_ptr<Sprite>> Slice(std::shared_ptr<const Texture> texture, int cellWidth,
                                                          int cellHeight, Vector2 pivot = {0.5f, 0.5f},
                                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
  // A generated sprite of the whole width x height picture that `make` draws, made on first
  // use of its texture (any thread) and kept: art that no screen shows costs nothing, and
  // start-up does not pay for the art of screens to come. InvalidOperationException from
  // the first use when `make` draws another size.
  static std::shared_ptr<Sprite> Generate(int width, int height, std::function<Texture()> make,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
  // A sprite from PNG bytes; FormatException when they do not decode.
  static std::shared_ptr<Sprite> FromPng(std::span<const std::uint8_t> png, Vector2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);
  // A PNG from the resources by path ("Sprites/Logo" finds Sprites/Logo.png); null when
  // there is none, FormatException when it does not decode.
  static std::shared_ptr<Sprite> Load(std::string_view path, Vector2 pivot = {0.5f, 0.5f},
                                            float pixelsPerUnit = kDefaultPixelsPerUnit);

  const Texture& texture() const { return *textureRef(); }
  const std::shared_ptr<const Texture>& textureRef() const {
    if (pending_) std::call_once(pending_->once, [this] { MakeTexture(); });
    return texture_;
  }
  // Whether the texture exists yet (a generated sprite's is made on first use); ask from the
  // thread that uses the sprite.
  bool textureMade() const;
  RectInt rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Width and height in world units.
  Vector2 size() const {
    return {static_cast<float>(rect_.width) / pixelsPerUnit_, static_cast<float>(rect_.height) / pixelsPerUnit_};
  }

  std::string name;

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  // Made only through Create (which checks the arguments).
  Sprite(Key, std::shared_ptr<const Texture> texture, RectInt rect, Vector2 pivot, float pixelsPerUnit)
      : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

 private:
  struct Pending {
    std::once_flag once;
    std::function<Texture()> make;
    bool made = false;
  };
  void MakeTexture() const;

  // Set for a generated sprite; never changed after Generate, so reading it is race-free.
  std::unique_ptr<Pending> pending_;
  mutable std::shared_ptr<const Texture> texture_;
  RectInt rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
