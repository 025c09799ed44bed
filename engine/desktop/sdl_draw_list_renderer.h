#pragma once
// The accelerated back-end of the draw list: draws a DrawList with an SDL renderer into
// its current target (the window, or a target texture for a capture). Triangle commands go
// through SDL_RenderGeometryRaw with their texture, blend mode and clip rectangle; a clear
// fills its rectangle (or clears the device when it covers the target).
//
// Textures are uploaded once per (id, version), so only changed pixels travel again, and the
// copies that no frame used for a while are let go. Small textures (gems, icons, panels)
// share atlas pages, one kind per filter mode, each with a one-texel border that repeats its
// edge so that sampling clamps as on a texture of its own; consecutive commands on the same
// page, blend mode and clip then become one draw call. Per draw call the device's own cost
// is high (notably for Mesa's software GL), so a board of mixed gems is a few calls, not one
// per gem. A command whose texture coordinates leave 0..1 draws from a copy of its own.
// After a render device reset every copy is gone and is uploaded again on first use.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class SdlDrawListRenderer {
 public:
  explicit SdlDrawListRenderer(SDL_Renderer* renderer);
  ~SdlDrawListRenderer();
  SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
  SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

  // Draws every command in order, from (0, 0) of the current target. Pixels no command
  // reaches keep what the target held.
  void Draw(const DrawList& list);
  // Forgets every uploaded texture (the device was reset, or the renderer goes away).
  void DropTextures();

  // Textures uploaded (made or updated) since this back-end was made.
  std::int64_t uploads() const { return uploads_; }
  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t atlasPages() const { return pages_.size(); }
  // Draw calls of the latest Draw (clears not counted).
  int drawCalls() const { return drawCalls_; }

  // Lists drawn without using a texture copy before it is let go.
  static constexpr int kUnusedListsBeforeRelease = 600;
  // Textures up to this side share atlas pages of kAtlasPageSide.
  static constexpr int kAtlasMaxSide = 256;
  static constexpr int kAtlasPageSide = 1024;

 private:
  struct Copy {
    SDL_Texture* own = nullptr;  // a texture of its own (large, or drawn outside 0..1)
    std::uint64_t ownVersion = 0;
    int page = -1;  // atlas page index, -1 for none
    SDL_Rect region{};  // the texels' place in the page, border excluded
    std::uint64_t pageVersion = 0;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    std::int64_t lastUsed = 0;
    bool tooLarge = false;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    FilterMode filter = FilterMode::Bilinear;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int copies = 0;  // live copies placed in it
  };
  // Where a command samples: a texture and how its 0..1 coordinates map into it.
  struct Source {
    SDL_Texture* texture = nullptr;
    float u0 = 0.f, v0 = 0.f, du = 1.f, dv = 1.f;
  };

  bool SourceFor(const DrawCommand& command, bool inUnitRange, Source& source);
  SDL_Texture* OwnTexture(const Texture& texture, Copy& copy, std::uint64_t version);
  bool PlaceInAtlas(const Texture& texture, Copy& copy, std::uint64_t version);
  int PageWithRoom(FilterMode filter, int width, int height, SDL_Rect& place);
  bool SetClip(const ClipRect& clip);
  void Flush();
  void ReleaseUnused();
  void ReleaseCopy(Copy& copy);

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Copy> textures_;
  std::vector<Page> pages_;
  std::vector<Color32> border_;  // scratch: a texture with its border, for upload
  // The batch being gathered: expanded vertices of consecutive commands that share a source
  // texture, blend mode and clip.
  std::vector<DrawVertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Alpha;
  ClipRect batchClip_;
  std::int64_t listsDrawn_ = 0;
  std::int64_t uploads_ = 0;
  int drawCalls_ = 0;
  int maxTextureWidth_ = 0;
  int maxTextureHeight_ = 0;
};

}  // namespace engine
