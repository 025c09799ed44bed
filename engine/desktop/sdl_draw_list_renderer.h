#pragma once
// The accelerated back-end of the draw list: draws a DrawList with an SDL renderer into
// its current target (the window, or a target texture for a capture). Each triangle
// command goes through SDL_RenderGeometryRaw with its texture, blend mode and clip
// rectangle; a clear fills its rectangle. Textures are uploaded once per (id, version), so
// only changed pixels travel again, and the copies that no frame used for a while are let
// go. After a render device reset every copy is gone and is uploaded again on first use.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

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

  // Lists drawn without using a texture copy before it is let go.
  static constexpr int kUnusedListsBeforeRelease = 600;

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    std::int64_t lastUsed = 0;
  };
  SDL_Texture* TextureFor(const DrawCommand& command);
  bool SetClip(const ClipRect& clip);
  void ReleaseUnused();

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Copy> textures_;
  std::int64_t listsDrawn_ = 0;
  std::int64_t uploads_ = 0;
  int maxTextureWidth_ = 0;
  int maxTextureHeight_ = 0;
};

}  // namespace engine
