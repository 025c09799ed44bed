/*
 * Each shortcut pairs a getter and a setter for one property of a component and hands them to On,
 * which builds the tweener in the current tween manager and returns its handle. The closures hold
 * the component by reference, so they are valid only while it lives; registering it as the target
 * object is what ties the tween to that lifetime.
 */
#include "engine/ui_tween/ui_tweens.h"

#include <functional>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine::tweens {

namespace {
// T is spelled out at each call because a lambda cannot be deduced as a std::function; Target is
// deduced from the component.
template <class T, class Target>
TweenHandle On(Target& target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
  auto& tween = TweenManager::Current().Make<Tweener<T>>(std::move(get), std::move(set), end);
  // Zero, negative and NaN durations all become 0, since none of them compares greater than 0.
  tween.duration = duration > 0 ? duration : 0.f;
  // The component's address is the id by which Kill(&target) finds every tween made here for it.
  tween.id = &target;
  tween.SetTargetObject(&target);
  return TweenHandle(tween);
}
}  // namespace

// Writes alpha alone, so the other channels stay free for other code. ColorTo writes the whole
// colour, so running both on one graphic makes them compete for alpha.
TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
  return On<float>(graphic, [&graphic] { return graphic.color.a; }, [&graphic](const float& a) { graphic.color.a = a; },
                   alpha, duration);
}

TweenHandle ColorTo(Graphic& graphic, Color to, float duration) {
  return On<Color>(graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, to,
                   duration);
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
  return On<float>(group, [&group] { return group.alpha; }, [&group](const float& a) { group.alpha = a; }, alpha,
                   duration);
}

TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float duration) {
  return On<Vector2>(rect, [&rect] { return rect.anchoredPosition; },
                     [&rect](const Vector2& v) { rect.anchoredPosition = v; }, to, duration);
}

// Touches only x, so it can run beside AnchorPosY on the same rectangle with another duration or
// ease; AnchorPos writes both axes and would compete with either.
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration) {
  return On<float>(rect, [&rect] { return rect.anchoredPosition.x; },
                   [&rect](const float& v) { rect.anchoredPosition.x = v; }, to, duration);
}

TweenHandle AnchorPosY(RectTransform& rect, float to, float duration) {
  return On<float>(rect, [&rect] { return rect.anchoredPosition.y; },
                   [&rect](const float& v) { rect.anchoredPosition.y = v; }, to, duration);
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float duration) {
  return On<Vector2>(rect, [&rect] { return rect.sizeDelta; }, [&rect](const Vector2& v) { rect.sizeDelta = v; }, to,
                     duration);
}

// The written value is clamped to 0..1, so an ease that overshoots to 1.1 stores 1. The end value
// itself is not clamped: a linear tween from 0 to 2 is full at half its duration and stays there.
TweenHandle FillAmount(Image& image, float to, float duration) {
  return On<float>(image, [&image] { return image.fillAmount; },
                   [&image](const float& v) { image.fillAmount = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }, to,
                   duration);
}

// The scroll shortcuts go through the scroll rect's own accessors, because the position is exposed
// as methods and not as a field to write.
TweenHandle NormalizedPos(ScrollRect& scroll, Vector2 to, float duration) {
  return On<Vector2>(scroll, [&scroll] { return scroll.normalizedPosition(); },
                     [&scroll](const Vector2& v) { scroll.SetNormalizedPosition(v); }, to, duration);
}

TweenHandle HorizontalNormalizedPos(ScrollRect& scroll, float to, float duration) {
  return On<float>(scroll, [&scroll] { return scroll.horizontalNormalizedPosition(); },
                   [&scroll](const float& v) { scroll.SetHorizontalNormalizedPosition(v); }, to, duration);
}

TweenHandle VerticalNormalizedPos(ScrollRect& scroll, float to, float duration) {
  return On<float>(scroll, [&scroll] { return scroll.verticalNormalizedPosition(); },
                   [&scroll](const float& v) { scroll.SetVerticalNormalizedPosition(v); }, to, duration);
}

}  // namespace engine::tweens
