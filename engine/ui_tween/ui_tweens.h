#pragma once
// Tween shortcuts for UI targets: fades and colours of graphics (images, labels), canvas
// group fades, anchored moves, sizes, image fill amounts and scroll positions. Like the
// transform shortcuts they target their component: they die with it and Kill(&target)
// finds them.
#include "engine/core/vector2.h"
#include "engine/render/color.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

namespace tweens {

TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle ColorTo(Graphic& graphic, Color to, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration);
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float duration);
TweenHandle FillAmount(Image& image, float to, float duration);
TweenHandle NormalizedPos(ScrollRect& scroll, Vector2 to, float duration);
TweenHandle HorizontalNormalizedPos(ScrollRect& scroll, float to, float duration);
TweenHandle VerticalNormalizedPos(ScrollRect& scroll, float to, float duration);

}  // namespace tweens
}  // namespace engine
