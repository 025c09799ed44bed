#pragma once
// Makes a canvas scaler follow the height on square or wider screens and the width on
// screens taller than 9:16, once, when it starts; in between it keeps its laid-out match.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"

class AspectAdjustScaler : public engine::Copyable<AspectAdjustScaler> {
 public:
  engine::Ref<engine::CanvasScaler> scaler;

  void Start() override;
  static float MatchFor(float ratio, float laidOut);

 private:
  float _ratio = 0.f;
  float _matchWidthOrHeight = 0.f;
};
