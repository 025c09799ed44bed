#pragma once
// The modal background's blur, on the CPU: a prefilter copy, then per iteration a vertical
// and a horizontal seven-tap pass whose spread grows with the iteration.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"

class BlurHelper {
 public:
  // target receives source blurred; downsample halves the spread per step.
  static void ApplyBlur(const engine::Texture& source, engine::Texture& target, int iterations, float blurSize,
                        int downsample);
  // Carries "_Parameter" (x: spread, y: its negation) as the passes set it.
  static engine::Material& blurMaterial();
};
