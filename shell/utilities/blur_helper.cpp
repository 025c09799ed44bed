/*
 * Blurs a texture in memory by running a vertical and then a horizontal pass per iteration between
 * two scratch textures. ApplyBlur derives the spread, Pass does the sampling, and the shared
 * material records the spread last used.
 */
#include "shell/utilities/blur_helper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The weights add up to 1, so an evenly coloured area keeps its colour.
constexpr std::array<float, 7> kWeights{0.0205f, 0.0855f, 0.232f, 0.324f, 0.232f, 0.0855f, 0.0205f};

// One seven-tap pass along x (dx = 1) or y (dy = 1), taps spread by `spread` texels.
void Pass(const engine::Texture& from, engine::Texture& to, float spread, int dx, int dy) {
  // The two textures must differ, because each pixel still needs unblurred neighbours after others
  // are written.
  to.Resize(from.width(), from.height());
  const int w = from.width(), h = from.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int i = 0; i < 7; ++i) {
        // Halves round away from zero: a spread of 1.5 puts the outermost taps at -5 and 5.
        int offset = static_cast<int>(std::lround(static_cast<float>(i - 3) * spread));
        // Taps beyond the border repeat the edge pixel, so edges do not darken.
        int sx = std::clamp(x + offset * dx, 0, w - 1), sy = std::clamp(y + offset * dy, 0, h - 1);
        const engine::Color32& c = from.At(sx, sy);
        r += kWeights[i] * c.r;
        g += kWeights[i] * c.g;
        b += kWeights[i] * c.b;
        a += kWeights[i] * c.a;
      }
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      to.At(x, y) = engine::Color32{byte(r), byte(g), byte(b), byte(a)};
    }
  to.MarkChanged();
}

}  // namespace

engine::Material& BlurHelper::blurMaterial() {
  static engine::Material material("Zintu/Blur/FastBlur");
  return material;
}

void BlurHelper::ApplyBlur(const engine::Texture& source, engine::Texture& target, int iterations, float blurSize,
                           int downsample) {
  float s = blurSize / static_cast<float>(1 << std::max(downsample, 0));
  blurMaterial().SetFloat("_Parameter", s);
  // Working on a copy lets source and target be the same texture.
  engine::Texture t = source;  // pass 0: the prefilter copy
  engine::Texture u;
  for (int i = 0; i < iterations; ++i) {
    // With s = 2 and three iterations the spreads are 2, 3 and 4.
    float spread = s + static_cast<float>(i);
    blurMaterial().SetFloat("_Parameter", spread);
    Pass(t, u, spread, 0, 1);  // pass 1: vertical
    Pass(u, t, spread, 1, 0);  // pass 2: horizontal
  }
  // Into the target's own pixels, so it keeps its identity for the draw back-ends.
  target.Resize(t.width(), t.height());
  std::copy(t.pixels().begin(), t.pixels().end(), target.pixels().begin());
  target.MarkChanged();
}
