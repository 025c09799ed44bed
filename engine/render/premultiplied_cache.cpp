/*
 * Keeps one premultiplied copy per translucent texture, keyed by texture id and rebuilt when the
 * version differs. For stamps an entry with the current draw number and EndDraw advances that
 * number, so age is measured in draws, not in time. One mutex guards the entries and the counter.
 */
#include "engine/render/premultiplied_cache.h"

#include <bit>
#include <iterator>

#include "engine/render/pixel_blend.h"

namespace engine {

// The static weak pointer does not keep the cache alive, and the mutex stops two first callers
// from making two caches.
std::shared_ptr<PremultipliedCache> PremultipliedCache::Shared() {
  static std::mutex mutex;
  static std::weak_ptr<PremultipliedCache> shared;
  std::lock_guard<std::mutex> lock(mutex);
  auto cache = shared.lock();
  if (!cache) {
    cache = std::make_shared<PremultipliedCache>();
    shared = cache;
  }
  return cache;
}

PremultipliedCache::Pixels PremultipliedCache::For(const Texture& texture) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto [it, added] = entries_.try_emplace(texture.id());
  Entry& entry = it->second;
  if (added || entry.version != texture.version()) {
    entry.version = texture.version();
    // Drops only the cache's own reference; a rasterizer still holding the old pixels keeps them
    // intact.
    entry.pixels.reset();
    const auto source = texture.pixels();
    bool translucent = false;
    for (Color32 c : source)
      if (c.a != 255) {
        translucent = true;
        break;
      }
    if (translucent) {
      auto pixels = std::make_shared<std::vector<Color32>>(source.size());
      for (std::size_t t = 0; t < source.size(); ++t) {
        const pixel::Lanes l = pixel::Premultiply(source[t]);
        (*pixels)[t] = std::bit_cast<Color32>(l.rb | (l.ga << 8));
      }
      entry.pixels = std::move(pixels);
    }
  }
  entry.lastUsed = draws_;
  return entry.pixels;
}

void PremultipliedCache::EndDraw() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++draws_;
  // Textures not drawn for a while are forgotten (a rasterizer drawing holds its copies).
  constexpr std::uint64_t kKeepDraws = 300;
  // Sweeping on each 64th draw keeps the cost low: an entry last used at draw 10 survives the
  // sweep at 256 and goes at 320, being 310 draws old.
  if (draws_ % 64 == 0)
    for (auto it = entries_.begin(); it != entries_.end();)
      it = draws_ - it->second.lastUsed > kKeepDraws ? entries_.erase(it) : std::next(it);
}

std::size_t PremultipliedCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

std::size_t PremultipliedCache::bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t total = 0;
  for (const auto& [id, entry] : entries_)
    if (entry.pixels) total += entry.pixels->size() * sizeof(Color32);
  return total;
}

}  // namespace engine
