#pragma once
// A texture on a canvas (a blurred snapshot, a downloaded picture), stretched over the
// rectangle; uvRect picks the part of the texture (0..1, v down from the top row).
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage final : public Copyable<RawImage, Graphic> {
 public:
  std::shared_ptr<const Texture> texture;
  UvRect uvRect = UvRect::Full();

  void Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) override {
    list.AddRect(texture.get(), toTarget, rect, uvRect, color * fade);
  }
};

}  // namespace engine
