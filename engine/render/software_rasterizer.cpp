/*
 * Turns a draw list into pixels by splitting the requested areas into row bands that the calling
 * thread and the workers take in turn. Each band walks the entire command list in order but writes
 * only inside its own rectangle, so overlapping commands blend in list order without locking
 * pixels. Premultiplied texels are looked up before the bands start, and after that the threads
 * only read the shared draw state, apart from the band counter. Draw publishes that state under
 * the mutex by raising generation_, and returns once pending_ has fallen to zero.
 */
#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "engine/render/pixel_blend.h"
#include "engine/render/premultiplied_cache.h"

namespace engine {

namespace {

using namespace pixel;

RectInt ClipPixels(const ClipRect& clip, int width, int height) {
  // Pixels whose centres lie inside.
  const int x0 = ClampToInt(std::ceil(clip.x0 - 0.5f), 0, width);
  const int y0 = ClampToInt(std::ceil(clip.y0 - 0.5f), 0, height);
  const int x1 = ClampToInt(std::ceil(clip.x1 - 0.5f), 0, width);
  const int y1 = ClampToInt(std::ceil(clip.y1 - 0.5f), 0, height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The tolerance grows with the coordinate, as float rounding does: 0.001 around zero, about 1 at
// 1000.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-3f * (1.f + std::fabs(a)); }

Color ToColor(Color32 c) { return Color::FromColor32(c); }

// Texture coordinates far outside 0..1 only ever sample an edge; beyond this they are refused,
// so that no float overflows an int.
bool SaneUv(const DrawVertex& v) { return std::fabs(v.u) <= 1e4f && std::fabs(v.v) <= 1e4f; }

Lanes Sample(const Texture& texture, float u, float v) {
  const int w = texture.width(), h = texture.height();
  if (texture.filterMode == FilterMode::Point) {
    const int x = ClampToInt(std::floor(u * static_cast<float>(w)), 0, w - 1);
    const int y = ClampToInt(std::floor(v * static_cast<float>(h)), 0, h - 1);
    return Premultiply(texture.At(x, y));
  }
  // Within a texel of the edges; NaN (from a degenerate triangle) samples a corner.
  const float fu = std::clamp(u * static_cast<float>(w) - 0.5f, -1.f, static_cast<float>(w));
  const float fv = std::clamp(v * static_cast<float>(h) - 0.5f, -1.f, static_cast<float>(h));
  const float flu = std::floor(fu), flv = std::floor(fv);
  // Texel centres lie at half coordinates, hence the 0.5 taken off above. With u = 0.5 on a width
  // of 4, fu is 1.5, so texels 1 and 2 are mixed with weight 128. With u = 0, fu is -0.5 and both
  // neighbours clamp to texel 0, which repeats the edge.
  const int a = ClampToInt(flu, -1, w), b = ClampToInt(flv, -1, h);
  const int xa = std::clamp(a, 0, w - 1), xb = std::clamp(a + 1, 0, w - 1);
  const int ya = std::clamp(b, 0, h - 1), yb = std::clamp(b + 1, 0, h - 1);
  // Weights are in 256ths but stop at 255, since a fraction just below 1 would otherwise round up
  // to 256.
  const auto wx = static_cast<std::uint32_t>(ClampToInt((fu - flu) * 256.f + 0.5f, 0, 255));
  const auto wy = static_cast<std::uint32_t>(ClampToInt((fv - flv) * 256.f + 0.5f, 0, 255));
  return Bilinear(texture.At(xa, ya), texture.At(xb, ya), texture.At(xa, yb), texture.At(xb, yb), wx, wy);
}

// Rectangles that do not meet give a width or height of zero, never a negative one; callers test
// for that.
RectInt Intersect(RectInt a, RectInt b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Bands are worth their hand-over only on large targets.
constexpr std::int64_t kPixelsPerBand = 128 * 1024;

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int threads) : white_(1, 1, Color32{255, 255, 255, 255}) {
  white_.filterMode = FilterMode::Point;
  jobs_.reserve(128);  // a steady frame allocates nothing
  premultiplied_ = PremultipliedCache::Shared();
  if (threads <= 0) {
    const unsigned cores = std::thread::hardware_concurrency();
    // Half the cores, from one to four: 8 cores give 4 threads, and an unknown count, reported as
    // 0, gives 1.
    threads = static_cast<int>(std::clamp(cores / 2u, 1u, 4u));
  }
  // All bands exist before the first worker starts, because a worker indexes bands_ by itself.
  // Band 0 has no worker: it belongs to the thread that calls Draw.
  for (int i = 0; i < threads; ++i) bands_.push_back(std::make_unique<Band>());
  for (std::size_t i = 1; i < bands_.size(); ++i) workers_.emplace_back([this, i] { Work(i); });
}

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    // Set under the mutex so that a worker between testing its condition and falling asleep cannot
    // miss the wake-up, which would leave join waiting forever.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void SoftwareRasterizer::Work(std::size_t index) {
  std::uint64_t seen = 0;
  while (true) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing generations rather than relying on the notification covers spurious wake-ups and
      // a draw announced before this worker began to wait. Draw waits for every worker, so none
      // can skip a generation.
      start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    DrawBands(*bands_[index]);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --pending_;
    }
    done_.notify_one();
  }
}

void SoftwareRasterizer::DrawBands(Band& band) {
  const int count = static_cast<int>(jobs_.size());
  // The atomic counter hands each job to exactly one thread; a thread that finds none left simply
  // returns.
  for (int i = nextBand_.fetch_add(1); i < count; i = nextBand_.fetch_add(1)) {
    band.rows = jobs_[static_cast<std::size_t>(i)];
    DrawBand(band, *list_, *target_);
  }
}

void SoftwareRasterizer::PrepareTextures(const DrawList& list) {
  const std::size_t count = list.commands().size();
  commandTexels_.assign(count, nullptr);
  held_.assign(count, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    const DrawCommand& command = list.commands()[i];
    if (command.kind != DrawCommandKind::Triangles || !command.texture || command.texture->empty()) continue;
    // held_ keeps the handle beside the raw pointer taken from it, so the pixels stay available
    // while bands read them. Entries stay null for clears and for missing or empty textures.
    held_[i] = premultiplied_->For(*command.texture);
    if (held_[i]) commandTexels_[i] = held_[i]->data();
  }
  premultiplied_->EndDraw();
}

void SoftwareRasterizer::Draw(const DrawList& list, Texture& target) {
  target.Resize(list.width(), list.height());
  const RectInt whole{0, 0, target.width(), target.height()};
  Draw(list, target, std::span<const RectInt>(&whole, 1));
}

void SoftwareRasterizer::Draw(const DrawList& list, Texture& target, std::span<const RectInt> areas) {
  // Must come before any band starts: the bands read commandTexels_ without a lock.
  PrepareTextures(list);
  const RectInt bounds{0, 0, target.width(), target.height()};
  std::int64_t pixels = 0;
  for (const RectInt& area : areas) {
    const RectInt r = Intersect(area, bounds);
    if (r.width > 0 && r.height > 0) pixels += static_cast<std::int64_t>(r.width) * r.height;
  }
  // Several bands per thread, taken in turn, so that a busy part of the picture does not
  // leave the other threads waiting; each area is split in rows by its share of the pixels.
  const int threads = static_cast<int>(std::clamp<std::int64_t>(pixels / kPixelsPerBand, 1,
                                                                static_cast<std::int64_t>(bands_.size())));
  // A 1920 x 1080 target has 2073600 pixels, enough for 15 threads by size, so with four bands_ it
  // uses 4 threads and 16 jobs. Below 262144 pixels the caller draws alone.
  const std::int64_t bandCount = threads == 1 ? 1 : threads * 4;
  jobs_.clear();
  for (const RectInt& area : areas) {
    const RectInt r = Intersect(area, bounds);
    if (r.width <= 0 || r.height <= 0) continue;
    const std::int64_t share = static_cast<std::int64_t>(r.width) * r.height;
    // The share is rounded up, with at least one part and at most one per row. With 12 bands over
    // areas of 300000 and 100000 pixels, the parts are 9 and 3. pixels cannot be zero here, as
    // this area has counted towards it. Areas must not overlap, since their jobs may run at the
    // same time.
    const int parts = static_cast<int>(std::clamp<std::int64_t>((bandCount * share + pixels - 1) / pixels, 1, r.height));
    for (int i = 0; i < parts; ++i) {
      // Each part ends where the next begins, so rounding loses no row: 1080 rows in 16 parts
      // start at 0, 67, 135 and so on.
      const int y0 = r.y + static_cast<int>(static_cast<std::int64_t>(r.height) * i / parts);
      const int y1 = r.y + static_cast<int>(static_cast<std::int64_t>(r.height) * (i + 1) / parts);
      jobs_.push_back({r.x, y0, r.width, y1 - y0});
    }
  }
  list_ = &list;
  target_ = &target;
  nextBand_.store(0);
  const bool parallel = threads > 1 && jobs_.size() > 1;
  if (parallel) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Every worker is counted, even when fewer threads were chosen, because all of them wake and
      // report back.
      pending_ = workers_.size();
      ++generation_;
    }
    start_.notify_all();
  }
  DrawBands(*bands_[0]);
  if (parallel) {
    // Running out of jobs is not enough: a worker may still be drawing its last one, and the
    // caller is free to change the list and target after the return.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
  }
  target.MarkChanged();
}

void SoftwareRasterizer::DrawBand(Band& band, const DrawList& list, Texture& target) const {
  const auto commands = list.commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& command = commands[i];
    if (command.kind == DrawCommandKind::Clear) {
      const RectInt r = Intersect(ClipPixels(command.clip, target.width(), target.height()), band.rows);
      for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(&target.At(r.x, y), r.width, command.clearColor);
      continue;
    }
    DrawTriangles(band, list, i, target);
  }
}

void SoftwareRasterizer::DrawTriangles(Band& band, const DrawList& list, std::size_t commandIndex,
                                       Texture& target) const {
  const DrawCommand& command = list.commands()[commandIndex];
  const Color32* premultiplied = commandIndex < commandTexels_.size() ? commandTexels_[commandIndex] : nullptr;
  const RectInt clip = Intersect(ClipPixels(command.clip, target.width(), target.height()), band.rows);
  if (clip.width <= 0 || clip.height <= 0) return;
  // Without a texture the single white texel leaves the vertex colours as the picture.
  const Texture& texture = command.texture && !command.texture->empty() ? *command.texture : white_;
  const auto vertices = list.vertices();
  const auto indices = list.indices();
  const std::uint32_t end = command.firstIndex + command.indexCount;
  for (std::uint32_t i = command.firstIndex; i + 3 <= end;) {
    // Two triangles in AddQuad's pattern (a, a+1, a+2, a, a+2, a+3) make a quad.
    if (i + 6 <= end) {
      const std::uint32_t q = indices[i];
      if (indices[i + 1] == q + 1 && indices[i + 2] == q + 2 && indices[i + 3] == q && indices[i + 4] == q + 2 &&
          indices[i + 5] == q + 3 && DrawQuad(band, &vertices[q], texture, premultiplied, clip, command.blend, target)) {
        i += 6;
        continue;
      }
    }
    // When DrawQuad declines, only the first triangle is drawn here; the next round starts at the
    // second one.
    DrawTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], texture, clip, command.blend,
                 target);
    i += 3;
  }
}

// True means the quad is dealt with, even if nothing was drawn; false sends it to the triangle
// path. Corners run around the quad: 0 to 1 follows u, 0 to 3 follows v.
bool SoftwareRasterizer::DrawQuad(Band& band, const DrawVertex* v, const Texture& texture,
                                  const Color32* premultiplied, RectInt clip, BlendMode blend, Texture& target) const {
  for (int k = 0; k < 4; ++k)
    if (!SaneUv(v[k])) return true;  // nothing sensible to show
  // A parallelogram with one colour whose texture coordinates follow its edges.
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
  if (!Near(v[2].x, v[1].x + v[3].x - v[0].x) || !Near(v[2].y, v[1].y + v[3].y - v[0].y)) return false;
  if (v[1].v != v[0].v || v[3].u != v[0].u || v[2].u != v[1].u || v[2].v != v[3].v) return false;
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  const float tu0 = v[0].u * w, tu1 = v[1].u * w, tv0 = v[0].v * h, tv1 = v[3].v * h;
  if (tu0 == tu1 || tv0 == tv1) return true;  // nothing to show
  // The small nudges keep rounding errors from pulling in a neighbouring texel: edges computed as
  // 15.9995 and 32.0005 still give texels 16 to 31. At least one texel is always kept.
  const int rx0 = std::clamp(static_cast<int>(std::floor(std::min(tu0, tu1) + 1e-3f)), 0, texture.width() - 1);
  const int rx1 = std::clamp(static_cast<int>(std::ceil(std::max(tu0, tu1) - 1e-3f)), rx0 + 1, texture.width());
  const int ry0 = std::clamp(static_cast<int>(std::floor(std::min(tv0, tv1) + 1e-3f)), 0, texture.height() - 1);
  const int ry1 = std::clamp(static_cast<int>(std::ceil(std::max(tv0, tv1) - 1e-3f)), ry0 + 1, texture.height());
  const RectInt rect{rx0, ry0, rx1 - rx0, ry1 - ry0};
  const float m00 = (v[1].x - v[0].x) / (tu1 - tu0), m10 = (v[1].y - v[0].y) / (tu1 - tu0);
  const float m01 = (v[3].x - v[0].x) / (tv1 - tv0), m11 = (v[3].y - v[0].y) / (tv1 - tv0);
  const float du = static_cast<float>(rect.x) - tu0, dv = static_cast<float>(rect.y) - tv0;
  // Maps texels to pixels, starting at the rectangle's first texel. A mirrored quad from x 100 to
  // 200 with tu0 = 32 and tu1 = 0 has m00 = -3.125 and du = -32, so texel 0 lands at 200 and texel
  // 32 at 100.
  const TexelToPixel map{m00, m01, m10, m11, v[0].x + m00 * du + m01 * dv, v[0].y + m10 * du + m11 * dv};
  band.sprites.Draw(target, texture, rect, map, ToColor(v[0].color), clip, blend, premultiplied);
  return true;
}

void SoftwareRasterizer::DrawTriangle(const DrawVertex& a, const DrawVertex& b0, const DrawVertex& c0,
                                      const Texture& texture, RectInt clip, BlendMode blend, Texture& target) const {
  // Counter-clockwise in these y-down coordinates, so every edge function is positive inside.
  const float signedArea = (b0.x - a.x) * (c0.y - a.y) - (b0.y - a.y) * (c0.x - a.x);
  // Also keeps the later division by the area finite.
  if (!std::isfinite(signedArea) || std::fabs(signedArea) < 1e-8f) return;
  for (const DrawVertex* p : {&a, &b0, &c0})
    if (!SaneUv(*p)) return;
  // With one winding for all triangles, two neighbours run along their shared edge in opposite
  // directions, which the ownership rule below depends on.
  const DrawVertex& b = signedArea > 0.f ? b0 : c0;
  const DrawVertex& c = signedArea > 0.f ? c0 : b0;
  const float area = std::fabs(signedArea);

  const float x0f = std::min({a.x, b.x, c.x}), x1f = std::max({a.x, b.x, c.x});
  const float y0f = std::min({a.y, b.y, c.y}), y1f = std::max({a.y, b.y, c.y});
  // Bounds kept within a range an int holds before they are turned into pixels.
  auto pixel = [](float v) { return ClampToInt(v, -1, 1000000); };
  // Intersecting with the band's clip keeps each thread within its own rows.
  const int x0 = std::max(clip.x, pixel(std::floor(x0f)));
  const int x1 = std::min(clip.x + clip.width, pixel(std::ceil(x1f)));
  const int y0 = std::max(clip.y, pixel(std::floor(y0f)));
  const int y1 = std::min(clip.y + clip.height, pixel(std::ceil(y1f)));
  if (x0 >= x1 || y0 >= y1) return;

  // A pixel centre exactly on an edge belongs to one of the two triangles sharing it: the
  // one that runs along the edge upwards (or rightwards when level), so shared edges of a
  // mesh are blended once.
  struct Edge {
    float ax, ay, dx, dy;
    bool owns;
    float At(float px, float py) const { return dx * (py - ay) - dy * (px - ax); }
    bool Inside(float e) const { return e > 0.f || (e == 0.f && owns); }
  };
  auto edge = [](const DrawVertex& from, const DrawVertex& to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    return Edge{from.x, from.y, dx, dy, dy < 0.f || (dy == 0.f && dx > 0.f)};
  };
  const Edge ea = edge(b, c), eb = edge(c, a), ec = edge(a, b);  // opposite a, b and c

  const float inv = 1.f / area;
  const bool oneColour = a.color == b.color && a.color == c.color;
  const Tint flat = MakeTint(ToColor(a.color));
  const Color ca = ToColor(a.color), cb = ToColor(b.color), cc = ToColor(c.color);
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    Color32* row = &target.At(0, y);
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float fa = ea.At(px, py), fb = eb.At(px, py), fc = ec.At(px, py);
      if (!ea.Inside(fa) || !eb.Inside(fb) || !ec.Inside(fc)) continue;
      // Each edge value is the doubled area of the part opposite a corner, so dividing by the full
      // doubled area gives weights that add up to 1; at corner a, wa is 1 and the others 0.
      const float wa = fa * inv, wb = fb * inv, wc = fc * inv;
      const Lanes texel = Sample(texture, wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v);
      const Tint tint = oneColour ? flat : MakeTint(ca * wa + cb * wb + cc * wc);
      const Lanes p = Apply(tint, texel);
      if (blend == BlendMode::Additive)
        BlendAdd(row[x], p);
      else
        BlendOver(row[x], p);
    }
  }
}

}  // namespace engine
