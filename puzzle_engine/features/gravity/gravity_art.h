#pragma once
// The generated pictures of portals and fluid receivers, readable without colour: each
// portal pair has its own colour and carries its pair number; an entrance is a ring with
// an arrow going in (down), an exit a ring with an arrow coming out (down, below the
// ring's centre). A receiver is a basin with an arrow pointing the way it faces (drawn
// facing Down; its view turns it).
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/sprite.h"

struct GravityArt {
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kPairs = 16;

  // [n]: pair n (index 0 is the portal that belongs to no pair, grey and unnumbered).
  std::vector<std::shared_ptr<const engine::Sprite>> entrances;
  std::vector<std::shared_ptr<const engine::Sprite>> exits;
  std::shared_ptr<const engine::Sprite> receiver;
  std::shared_ptr<const engine::Sprite> portalGroup;  // the editor's group picture

  static engine::Color PairColor(int pair);
  static std::shared_ptr<const GravityArt> Make();
};
