#pragma once
// The generated pictures of the special gems, each readable by shape over its colour: a line
// gem is a gem with a white double-headed arrow along its line, a bomb gem a gem with a dark
// core and a spark, a free-move gem a gem with a white plus; the rainbow a wheel of every
// colour (no colour of its own). The effects: a blast burst per bomb-gem size and the
// particles that fly to a rainbow's targets and to the moves counter.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"

struct SpecialGemArt {
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kColors = 6;  // 0 (not yet assigned) to 5

  std::vector<SpritePtr> lineGemsH, lineGemsV, bombGems, freeMoveGems;  // [colour]
  SpritePtr rainbow;
  SpritePtr smallBlast, bigBlast, particles;

  static std::shared_ptr<const SpecialGemArt> Make();
};
