#pragma once
// Fits a screen's rectangle to extreme aspect ratios once, when it starts: taller than
// 9:16 shrinks it to a centred (or bottom-aligned) 9:16 band, square or wider to a
// centred square band; in between the anchors stay as laid out.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/ui/rect_transform.h"

class AspectAdjustRect : public engine::Copyable<AspectAdjustRect> {
 public:
  static constexpr float DeadZone = 0.f;

  bool AlignBottom = false;
  bool DoNotAdjust = false;
  engine::Ref<engine::RectTransform> target;  // its own rectangle when unset

  void Start() override;
  // The anchors for a ratio (width / height) and a screen size, from the laid-out ones.
  static void Adjust(engine::RectTransform& rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                     float ratio, float width, float height, bool alignBottom);

 private:
  engine::Vector2 _anchorMin;
  engine::Vector2 _anchorMax;
  float _ratio = 0.f;
};
