#pragma once
// Value kinds of the particle settings: a number or colour drawn between two bounds for
// each new particle, and a colour gradient over a particle's life.
#include <algorithm>
#include <vector>

#include "engine/platform/random.h"
#include "engine/render/color.h"

namespace engine {

struct MinMaxFloat {
  float min = 0.f;
  float max = 0.f;
  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  // Draws only when the bounds differ, so constant settings leave the generator alone.
  float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct MinMaxColor {
  Color min = Color::white();
  Color max = Color::white();
  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}  // NOLINT
  constexpr MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
  Color Draw(Random& random) const {
    if (min == max) return min;
    const float t = random.value();
    return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
            min.a + (max.a - min.a) * t};
  }
};

// Colour keys over 0..1 (kept in time order); between keys the colour is blended, beyond
// them it holds. No keys is white.
class ColorGradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  ColorGradient() = default;
  ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {  // NOLINT
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
  static ColorGradient FromTo(Color from, Color to) { return ColorGradient({{0.f, from}, {1.f, to}}); }

  Color Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
      if (t <= keys_[i].time) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        const float span = b.time - a.time;
        const float f = span > 0.f ? (t - a.time) / span : 1.f;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
      }
    }
    return keys_.back().color;
  }
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
