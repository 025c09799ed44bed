#pragma once
// The generated pictures of the goal features, each readable by shape: a hidden shape is
// a gold tablet of its cells with a dark rim, sprite i for shape i; a gem grower is its
// gem in a dark ring with one notch per hit point; a growth effect a bright orb with the
// gem's outline.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"

struct GoalArt {
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kColours = 7;           // 0 to 6, as the growth effects are indexed
  static constexpr int kGrowerHitpoints = 2;   // sprites 0..2: a written grower gets 2

  // [i]: shape i of HiddenShape::possibleShapes, pivot at the bottom-left corner.
  std::vector<std::shared_ptr<const engine::Sprite>> hiddenShapes;
  // [colour][hit points].
  std::array<std::vector<std::shared_ptr<const engine::Sprite>>, kColours> growers;
  std::array<std::shared_ptr<const engine::Sprite>, kColours> growthEffects;

  static std::shared_ptr<const GoalArt> Make();
};
