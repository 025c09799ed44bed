#include "engine/desktop/sdl_draw_list_renderer.h"

#include <cmath>
#include <string>

#include "engine/runtime/log.h"

namespace engine {
namespace {

// The pixels whose centres lie in [x0, x1) x [y0, y1).
SDL_Rect PixelRect(const ClipRect& clip) {
  const int x0 = static_cast<int>(std::ceil(clip.x0 - 0.5f));
  const int y0 = static_cast<int>(std::ceil(clip.y0 - 0.5f));
  const int x1 = static_cast<int>(std::ceil(clip.x1 - 0.5f));
  const int y1 = static_cast<int>(std::ceil(clip.y1 - 0.5f));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_BlendMode SdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
}

SdlDrawListRenderer::~SdlDrawListRenderer() { DropTextures(); }

void SdlDrawListRenderer::DropTextures() {
  for (auto& [id, copy] : textures_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  textures_.clear();
}

SDL_Texture* SdlDrawListRenderer::TextureFor(const DrawCommand& command) {
  const Texture* source = command.texture;
  if (!source || source->empty()) return nullptr;
  Copy& copy = textures_[command.textureId];
  copy.lastUsed = listsDrawn_;
  if (copy.texture && copy.version == command.textureVersion && copy.width == source->width() &&
      copy.height == source->height() && copy.filter == source->filterMode)
    return copy.texture;
  if (copy.texture && (copy.width != source->width() || copy.height != source->height())) {
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
  }
  if (!copy.texture) {
    if ((maxTextureWidth_ > 0 && source->width() > maxTextureWidth_) ||
        (maxTextureHeight_ > 0 && source->height() > maxTextureHeight_)) {
      if (copy.version != command.textureVersion)
        Log::Warning("A " + std::to_string(source->width()) + " x " + std::to_string(source->height()) +
                     " texture is larger than the renderer takes; drawn blank");
      copy.version = command.textureVersion;
      return nullptr;
    }
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source->width(),
                                     source->height());
    if (!copy.texture) return nullptr;
    copy.width = source->width();
    copy.height = source->height();
  }
  SDL_UpdateTexture(copy.texture, nullptr, source->pixels().data(), source->pitch());
  SDL_SetTextureScaleMode(copy.texture,
                          source->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  copy.version = command.textureVersion;
  copy.filter = source->filterMode;
  ++uploads_;
  return copy.texture;
}

bool SdlDrawListRenderer::SetClip(const ClipRect& clip) {
  if (clip.empty()) return false;
  const SDL_Rect rect = PixelRect(clip);
  if (rect.w <= 0 || rect.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &rect);
  return true;
}

void SdlDrawListRenderer::Draw(const DrawList& list) {
  ++listsDrawn_;
  const std::span<const DrawVertex> vertices = list.vertices();
  const std::span<const std::uint32_t> indices = list.indices();
  for (const DrawCommand& command : list.commands()) {
    if (!SetClip(command.clip)) continue;
    if (command.kind == DrawCommandKind::Clear) {
      const SDL_Rect rect = PixelRect(command.clip);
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
    SDL_Texture* texture = TextureFor(command);
    if (command.texture && !texture && !command.texture->empty()) continue;  // could not be uploaded
    if (texture) SDL_SetTextureBlendMode(texture, SdlBlend(command.blend));
    // Without a texture SDL takes the blend mode of plain drawing.
    SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(command.blend));
    const DrawVertex* first = vertices.data();
    const auto* bytes = reinterpret_cast<const char*>(first);
    SDL_RenderGeometryRaw(renderer_, texture, reinterpret_cast<const float*>(bytes + offsetof(DrawVertex, x)),
                          sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(bytes + offsetof(DrawVertex, color)),
                          sizeof(DrawVertex), reinterpret_cast<const float*>(bytes + offsetof(DrawVertex, u)),
                          sizeof(DrawVertex), static_cast<int>(vertices.size()), indices.data() + command.firstIndex,
                          static_cast<int>(command.indexCount), sizeof(std::uint32_t));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (listsDrawn_ % 60 == 0) ReleaseUnused();
}

void SdlDrawListRenderer::ReleaseUnused() {
  std::erase_if(textures_, [this](const auto& entry) {
    const Copy& copy = entry.second;
    if (listsDrawn_ - copy.lastUsed < kUnusedListsBeforeRelease) return false;
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    return true;
  });
}

}  // namespace engine
