#pragma once
// A sprite on a canvas. Simple stretches the sprite over the rectangle (keeping its aspect,
// centred, with preserveAspect); Sliced keeps the border's corners unscaled and stretches
// the edges and the middle; Tiled repeats the sprite at its size; Filled shows
// fillAmount (0..1) of it: horizontally or vertically from fillOrigin, or a radial sweep
// around a corner (90°), an edge's middle (180°) or the centre (360°). Without a sprite
// the rectangle is filled with color.
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

// A sprite's border in texels (what a sliced image keeps unscaled).
struct SpriteBorder {
  float left = 0.f;
  float bottom = 0.f;
  float right = 0.f;
  float top = 0.f;
  constexpr bool empty() const { return left <= 0.f && bottom <= 0.f && right <= 0.f && top <= 0.f; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

class Image final : public Copyable<Image, Graphic>, public ILayoutElement {
 public:
  const ILayoutElement* layoutElement() const override { return this; }
  enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0,
  // TopLeft 1, TopRight 2, BottomRight 3. Radial180: Bottom 0, Left 1, Top 2, Right 3.
  // Radial360: Bottom 0, Right 1, Top 2, Left 3.
  using FillOrigin = int;

  std::shared_ptr<const Sprite> sprite;
  // Shown instead of sprite while set (a selectable's sprite swap).
  std::shared_ptr<const Sprite> overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  SpriteBorder border;  // for Sliced
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  // Pixels of the sprite per canvas unit (Sliced and Tiled, and the native size).
  float pixelsPerUnitMultiplier = 1.f;
  // Hits only where the sprite's alpha is at least this (0: the whole rectangle hits).
  float alphaHitTestMinimumThreshold = 0.f;

  // Sizes the rect transform to the sprite's pixel size.
  void SetNativeSize();

  const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

  void Draw(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color fade) override;
  bool IsRaycastLocationValid(Vector2 local, const Rect& rect) const override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void DrawSliced(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const;
  void DrawTiled(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const;
  void DrawFilled(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const;
  void DrawRadial(DrawList& list, const Affine2D& toTarget, const Rect& rect, Color tint) const;
  // The part of the rectangle the sprite covers (preserveAspect shrinks it to fit).
  Rect DrawnRect(const Rect& rect) const;
};

}  // namespace engine
