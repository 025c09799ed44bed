/*
 * Makes sprites from a texture region, a grid of cells, PNG data or a resource, with the
 * ready-made textures all passing through the first Create and its checks. Generate instead stores
 * a function and the declared size, leaving texture_ empty until MakeTexture runs it. Sprites cut
 * from one texture share it.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <utility>

#include "engine/core/resources.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/exceptions.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, RectInt rect, Vector2 pivot,
                                             float pixelsPerUnit) {
  if (!texture) throw ArgumentNullException("texture");
  // Comparing with the width minus the rectangle's width avoids the sum x + width, which could
  // overflow for a large x.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x > texture->width() - rect.width ||
      rect.y > texture->height() - rect.height)
    throw ArgumentException("The sprite's rectangle must be non-empty and lie within its texture.", "rect");
  // Written as a negated comparison so that NaN is refused too.
  if (!(pixelsPerUnit > 0.f) || std::isinf(pixelsPerUnit))
    throw ArgumentOutOfRangeException("pixelsPerUnit", "Pixels per unit must be a positive number.");
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw ArgumentException("The pivot must be finite.", "pivot");
  return std::make_shared<Sprite>(Key{}, std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Vector2 pivot,
                                             float pixelsPerUnit) {
  // Checked here as well, because the size is read before the other overload can test the pointer.
  if (!texture) throw ArgumentNullException("texture");
  const RectInt whole{0, 0, texture->width(), texture->height()};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(Texture texture, Vector2 pivot, float pixelsPerUnit) {
  return Create(std::make_shared<const Texture>(std::move(texture)), pivot, pixelsPerUnit);
}

std::vector<std::shared_ptr<Sprite>> Sprite::Slice(std::shared_ptr<const Texture> texture, int cellWidth,
                                                         int cellHeight, Vector2 pivot, float pixelsPerUnit) {
  if (!texture) throw ArgumentNullException("texture");
  if (cellWidth <= 0 || cellHeight <= 0)
    throw ArgumentOutOfRangeException("cellWidth, cellHeight", "Cells must be at least one pixel wide and high.");
  std::vector<std::shared_ptr<Sprite>> sprites;
  // Cells go row by row from y = 0, and incomplete ones at the far edges are left out: a width of
  // 100 with cells of 32 gives 3 columns and drops 4 pixels. A cell larger than the texture gives
  // an empty result.
  for (int y = 0; y + cellHeight <= texture->height(); y += cellHeight)
    for (int x = 0; x + cellWidth <= texture->width(); x += cellWidth)
      sprites.push_back(Create(texture, RectInt{x, y, cellWidth, cellHeight}, pivot, pixelsPerUnit));
  return sprites;
}

std::shared_ptr<Sprite> Sprite::Generate(int width, int height, std::function<Texture()> make, Vector2 pivot,
                                         float pixelsPerUnit) {
  if (!make) throw ArgumentNullException("make");
  if (width <= 0 || height <= 0) throw ArgumentException("A generated sprite must be at least one pixel.", "width, height");
  if (!(pixelsPerUnit > 0.f) || std::isinf(pixelsPerUnit))
    throw ArgumentOutOfRangeException("pixelsPerUnit", "Pixels per unit must be a positive number.");
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw ArgumentException("The pivot must be finite.", "pivot");
  // The arguments are checked now, so a bad one fails at the call rather than at first use of the
  // picture.
  auto sprite = std::make_shared<Sprite>(Key{}, nullptr, RectInt{0, 0, width, height}, pivot, pixelsPerUnit);
  sprite->pending_ = std::make_unique<Pending>();
  sprite->pending_->make = std::move(make);
  return sprite;
}

void Sprite::MakeTexture() const {
  // Call only while textureMade() is false, as make is emptied on success. If make throws or the
  // size is wrong, nothing is stored and a later call runs it again.
  auto texture = std::make_shared<const Texture>(pending_->make());
  if (texture->width() != rect_.width || texture->height() != rect_.height)
    throw InvalidOperationException("A generated sprite's picture is not the size it was declared with.");
  pending_->make = nullptr;  // the captured parameters are no longer needed
  texture_ = std::move(texture);
  pending_->made = true;
}

// A sprite without pending_ was given its texture at creation.
bool Sprite::textureMade() const { return !pending_ || pending_->made; }

std::shared_ptr<Sprite> Sprite::FromPng(std::span<const std::uint8_t> png, Vector2 pivot, float pixelsPerUnit) {
  return Create(PngCodec::Decode(png), pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, Vector2 pivot, float pixelsPerUnit) {
  auto bytes = Resources::LoadBytes(path);
  // Missing bytes give null, whereas bytes that are present go through FromPng and its checks.
  if (!bytes) return nullptr;
  auto sprite = FromPng(*bytes, pivot, pixelsPerUnit);
  sprite->name = std::string(path);
  return sprite;
}

}  // namespace engine
