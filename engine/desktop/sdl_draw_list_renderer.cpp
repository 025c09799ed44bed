/*
 * Turns a draw list into as few SDL geometry calls as its order allows. Draw walks the commands,
 * asks SourceFor for the texture and coordinate mapping of each, and appends the expanded vertices
 * to one batch; Flush sends that batch whenever the texture, blend mode or clip changes, before a
 * clear, and at the end. SourceFor picks between an atlas page and a texture of the command's own,
 * uploading only when the version, size or filter differs from what the copy holds. Copies refer
 * to pages by index, so a page keeps its slot for as long as a copy lies in it.
 */
#include "engine/desktop/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// The pixels whose centres lie in [x0, x1) x [y0, y1).
SDL_Rect PixelRect(const ClipRect& clip) {
  // Pixel n has its centre at n + 0.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3. Both ends
  // round alike, so clips that share an edge neither overlap nor leave a gap.
  const int x0 = static_cast<int>(std::ceil(clip.x0 - 0.5f));
  const int y0 = static_cast<int>(std::ceil(clip.y0 - 0.5f));
  const int x1 = static_cast<int>(std::ceil(clip.x1 - 0.5f));
  const int y1 = static_cast<int>(std::ceil(clip.y1 - 0.5f));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_BlendMode SdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_ScaleMode SdlScale(FilterMode filter) {
  return filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Whether every texture coordinate of the command lies in 0..1, so that an atlas region
// (which clamps by its border only) samples as the texture itself would.
bool InUnitRange(const DrawList& list, const DrawCommand& command) {
  // Forgives rounding in the coordinates: on a 256-texel side it is about 0.03 of a texel, well
  // inside the one-texel border. The test is written as a negated range so that NaN fails it too.
  constexpr float kSlack = 1e-4f;
  const auto vertices = list.vertices();
  const auto indices = list.indices().subspan(command.firstIndex, command.indexCount);
  for (std::uint32_t i : indices) {
    const DrawVertex& v = vertices[i];
    if (!(v.u >= -kSlack && v.u <= 1.f + kSlack && v.v >= -kSlack && v.v <= 1.f + kSlack)) return false;
  }
  return true;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // If the query fails the limits stay 0, which SourceFor takes as no limit.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
}

SdlDrawListRenderer::~SdlDrawListRenderer() { DropTextures(); }

void SdlDrawListRenderer::DropTextures() {
  for (auto& [id, copy] : textures_)
    if (copy.own) SDL_DestroyTexture(copy.own);
  textures_.clear();
  for (Page& page : pages_)
    if (page.texture) SDL_DestroyTexture(page.texture);
  pages_.clear();
}

// Returns the copy's separate texture, brought up to date, or null when SDL cannot make one. An
// SDL texture's size is fixed, so a new size means a new texture, while a new version or filter
// mode rewrites the existing one in place.
SDL_Texture* SdlDrawListRenderer::OwnTexture(const Texture& texture, Copy& copy, std::uint64_t version) {
  if (copy.own && copy.ownVersion == version && copy.width == texture.width() && copy.height == texture.height() &&
      copy.filter == texture.filterMode)
    return copy.own;
  if (copy.own && (copy.width != texture.width() || copy.height != texture.height())) {
    SDL_DestroyTexture(copy.own);
    copy.own = nullptr;
  }
  if (!copy.own) {
    copy.own = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                 texture.height());
    if (!copy.own) return nullptr;
  }
  SDL_UpdateTexture(copy.own, nullptr, texture.pixels().data(), texture.pitch());
  SDL_SetTextureScaleMode(copy.own, SdlScale(texture.filterMode));
  copy.ownVersion = version;
  copy.width = texture.width();
  copy.height = texture.height();
  copy.filter = texture.filterMode;
  ++uploads_;
  return copy.own;
}

// Finds room for a width x height block and returns its page index, with the position in place, or
// -1 when no page can be made. Shelves only advance, so room left by a departed copy is not filled
// again while its page lives. A 256-texel texture needs 258 with its border: three fit across 1024
// (774), and a fourth would reach 1032, so it starts the next row.
int SdlDrawListRenderer::PageWithRoom(FilterMode filter, int width, int height, SDL_Rect& place) {
  // Shelves: left to right along a row as high as its tallest, then the next row.
  auto fit = [&](Page& page) {
    if (page.shelfX + width > kAtlasPageSide) {
      page.shelfY += page.shelfHeight;
      page.shelfX = 0;
      page.shelfHeight = 0;
    }
    if (page.shelfY + height > kAtlasPageSide) return false;
    place = {page.shelfX, page.shelfY, width, height};
    page.shelfX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
  };
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].texture && pages_[i].filter == filter && fit(pages_[i])) return static_cast<int>(i);
  auto empty = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
  // Growing the vector may move the pages, which is harmless because copies store indexes, not
  // pointers.
  if (empty == pages_.end()) empty = pages_.insert(pages_.end(), Page{});
  Page& page = *empty;
  // Starts the slot afresh with its shelves at the origin; if creation fails below, the slot has
  // no texture and can be taken again later.
  page = Page{};
  page.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasPageSide, kAtlasPageSide);
  if (!page.texture) return -1;
  page.filter = filter;
  SDL_SetTextureScaleMode(page.texture, SdlScale(filter));
  if (!fit(page)) return -1;
  return static_cast<int>(empty - pages_.begin());
}

// Makes sure the texture's current pixels lie in a page; false means no room was found and the
// caller must use another source. A copy with the same size and filter keeps its place and is only
// rewritten when its version changed. A different filter mode forces a move, because scaling is
// set for a whole page.
bool SdlDrawListRenderer::PlaceInAtlas(const Texture& texture, Copy& copy, std::uint64_t version) {
  const bool placed = copy.page >= 0 && copy.width == texture.width() && copy.height == texture.height() &&
                      copy.filter == texture.filterMode;
  if (!placed) {
    // The old place counts as gone at once, so that ReleaseUnused can free the page when its last
    // copy leaves.
    if (copy.page >= 0) --pages_[static_cast<std::size_t>(copy.page)].copies;
    copy.page = -1;
    SDL_Rect place{};
    // Two more texels each way leave room for the border on both sides; region then starts one
    // texel in.
    const int page = PageWithRoom(texture.filterMode, texture.width() + 2, texture.height() + 2, place);
    if (page < 0) return false;
    copy.page = page;
    ++pages_[static_cast<std::size_t>(page)].copies;
    copy.region = {place.x + 1, place.y + 1, texture.width(), texture.height()};
    copy.width = texture.width();
    copy.height = texture.height();
    copy.filter = texture.filterMode;
  } else if (copy.pageVersion == version) {
    return true;
  }
  // The texels with a border that repeats the edge ones.
  const int w = texture.width(), h = texture.height();
  // A 2 x 2 texture fills 4 x 4 entries here: entry 0 stands for (-1, -1) and is clamped to texel
  // (0, 0).
  border_.resize(static_cast<std::size_t>((w + 2) * (h + 2)));
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x)
      border_[static_cast<std::size_t>((y + 1) * (w + 2) + (x + 1))] =
          texture.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
  const SDL_Rect outer{copy.region.x - 1, copy.region.y - 1, w + 2, h + 2};
  // The pitch is in bytes, four to an RGBA32 texel, and spans the bordered row rather than the
  // texture's own width.
  SDL_UpdateTexture(pages_[static_cast<std::size_t>(copy.page)].texture, &outer, border_.data(), (w + 2) * 4);
  copy.pageVersion = version;
  ++uploads_;
  return true;
}

// Answers false when the command must be skipped. True with a null source texture means untextured
// drawing in the vertex colours.
bool SdlDrawListRenderer::SourceFor(const DrawCommand& command, bool inUnitRange, Source& source) {
  source = {};
  const Texture* texture = command.texture;
  if (!texture || texture->empty()) return true;  // solid colour
  Copy& copy = textures_[command.textureId];
  // Marked even when the texture turns out too large, so the entry, and with it the record that
  // the warning was given, lives while the texture is in use.
  copy.lastUsed = listsDrawn_;
  if ((maxTextureWidth_ > 0 && texture->width() > maxTextureWidth_) ||
      (maxTextureHeight_ > 0 && texture->height() > maxTextureHeight_)) {
    if (!copy.tooLarge)
      Log::Warning("A " + std::to_string(texture->width()) + " x " + std::to_string(texture->height()) +
                   " texture is larger than the renderer takes; not drawn");
    copy.tooLarge = true;
    return false;
  }
  const bool small = texture->width() <= kAtlasMaxSide && texture->height() <= kAtlasMaxSide;
  // When the atlas cannot take it, the command falls through to a texture of its own. One copy may
  // hold both forms, which is why each has its own version.
  if (small && inUnitRange && PlaceInAtlas(*texture, copy, command.textureVersion)) {
    const float side = static_cast<float>(kAtlasPageSide);
    source.texture = pages_[static_cast<std::size_t>(copy.page)].texture;
    // The mapping covers the texels without their border: a 64-wide region at x = 1 gives u0 =
    // 1/1024 and du = 64/1024, so u = 1 lands on 65/1024.
    source.u0 = static_cast<float>(copy.region.x) / side;
    source.v0 = static_cast<float>(copy.region.y) / side;
    source.du = static_cast<float>(copy.region.w) / side;
    source.dv = static_cast<float>(copy.region.h) / side;
    return true;
  }
  source.texture = OwnTexture(*texture, copy, command.textureVersion);
  return source.texture != nullptr;
}

bool SdlDrawListRenderer::SetClip(const ClipRect& clip) {
  if (clip.empty()) return false;
  const SDL_Rect rect = PixelRect(clip);
  // A clip that is not empty can still cover no pixel centre, such as 2.6 to 3.4; false tells the
  // caller to draw nothing.
  if (rect.w <= 0 || rect.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &rect);
  return true;
}

void SdlDrawListRenderer::Flush() {
  if (batch_.empty()) return;
  if (SetClip(batchClip_)) {
    // SDL keeps the blend mode on the texture, and a page serves commands of either mode, so it is
    // set for each call.
    if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, SdlBlend(batchBlend_));
    // Without a texture SDL takes the blend mode of plain drawing.
    SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(batchBlend_));
    const auto* bytes = reinterpret_cast<const char*>(batch_.data());
    // The attributes are interleaved in DrawVertex, so each pointer starts at its field and steps
    // by the whole vertex. No indices are passed, since Draw has already expanded them.
    SDL_RenderGeometryRaw(renderer_, batchTexture_, reinterpret_cast<const float*>(bytes + offsetof(DrawVertex, x)),
                          sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(bytes + offsetof(DrawVertex, color)),
                          sizeof(DrawVertex), reinterpret_cast<const float*>(bytes + offsetof(DrawVertex, u)),
                          sizeof(DrawVertex), static_cast<int>(batch_.size()), nullptr, 0, 0);
    ++drawCalls_;
  }
  // Emptied even when the clip left nothing to draw, so these vertices cannot join the next batch.
  batch_.clear();
}

void SdlDrawListRenderer::Draw(const DrawList& list) {
  ++listsDrawn_;
  drawCalls_ = 0;
  batch_.clear();
  const std::span<const DrawVertex> vertices = list.vertices();
  const std::span<const std::uint32_t> indices = list.indices();
  for (const DrawCommand& command : list.commands()) {
    if (command.clip.empty()) continue;
    if (command.kind == DrawCommandKind::Clear) {
      // Earlier commands are still waiting in the batch and must reach the target before the clear
      // covers them.
      Flush();
      if (!SetClip(command.clip)) continue;
      const SDL_Rect rect = PixelRect(command.clip);
      // With no blending the fill replaces the pixels, alpha included, as a clear should.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, command.clearColor.r, command.clearColor.g, command.clearColor.b,
                             command.clearColor.a);
      // A clear of the whole target is the device's own clear, much cheaper than a fill.
      if (rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= list.width() && rect.y + rect.h >= list.height())
        SDL_RenderClear(renderer_);
      else
        SDL_RenderFillRect(renderer_, &rect);
      continue;
    }
    if (command.indexCount == 0 || command.firstIndex + command.indexCount > indices.size()) continue;
    Source source;
    if (!SourceFor(command, InUnitRange(list, command), source)) continue;
    // Compared before the batch fields change below, because Flush still needs the old texture,
    // blend mode and clip.
    if (!batch_.empty() &&
        (source.texture != batchTexture_ || command.blend != batchBlend_ || !(command.clip == batchClip_)))
      Flush();
    batchTexture_ = source.texture;
    batchBlend_ = command.blend;
    batchClip_ = command.clip;
    for (std::uint32_t i : indices.subspan(command.firstIndex, command.indexCount)) {
      if (i >= vertices.size()) continue;
      DrawVertex v = vertices[i];
      // Moves the coordinates into the page; a source with its own texture keeps the default 0 and
      // 1, which change nothing.
      v.u = source.u0 + v.u * source.du;
      v.v = source.v0 + v.v * source.dv;
      batch_.push_back(v);
    }
    batch_.resize(batch_.size() - batch_.size() % 3);  // whole triangles only
  }
  Flush();
  // The clip is renderer state and would otherwise confine whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Runs after the last Flush, so no waiting batch refers to a texture being destroyed. Checking
  // every 60th list means a copy goes after 600 to 659 lists without use.
  if (listsDrawn_ % 60 == 0) ReleaseUnused();
}

void SdlDrawListRenderer::ReleaseCopy(Copy& copy) {
  if (copy.own) SDL_DestroyTexture(copy.own);
  copy.own = nullptr;
  // Only the count drops; the texels stay in the page until the whole page is destroyed.
  if (copy.page >= 0) --pages_[static_cast<std::size_t>(copy.page)].copies;
  copy.page = -1;
}

void SdlDrawListRenderer::ReleaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (listsDrawn_ - it->second.lastUsed < kUnusedListsBeforeRelease) {
      ++it;
      continue;
    }
    ReleaseCopy(it->second);
    // Erasing returns the next entry, so the loop steps forward itself only when it keeps one.
    it = textures_.erase(it);
  }
  // A page whose copies are all gone is let go; its slot is used again.
  for (Page& page : pages_) {
    // The slot is reset rather than erased, as erasing would shift the indexes held by copies in
    // later pages.
    if (page.texture && page.copies <= 0) {
      SDL_DestroyTexture(page.texture);
      page = Page{};
    }
  }
}

}  // namespace engine
