#pragma once
// The generated pictures of the obstacles, each readable by shape: a mark per hit point
// along the bottom of every blocker that has them; water a blue floor, an outlet an empty
// ring that fills; boxes opaque crates (gold: yellow bands; transparent: a clear pane over
// the item); colour boxes crates in their colour with the colour's own corner shape;
// chains a crossed plate, ice a pale pane, multi-tile tiles edge to edge so that a group
// reads as one slab; the exploding blocker a crate with a star, the growing one a vine.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"

struct ObstacleArt {
  using Sprite = std::shared_ptr<const engine::Sprite>;
  using Sprites = std::vector<Sprite>;
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kMaxHitpoints = 5;

  // [i]: the piece with i hit points left (index 0 is the last look before it goes).
  Sprites staticBlocker, strongStaticBlocker, swappableTricklingBlocker, dirt, granite, exploding, growing;
  Sprites box, goldBox, transparentBox, chain, multiTile;
  Sprite strongTricklingBlocker, gold, water, dirtWithItem, ice, iceBreak;
  Sprites outlet;    // [0] filled, [1] empty
  Sprites colorBox;  // by colour, [0] neutral

  static std::shared_ptr<const ObstacleArt> Make();
};
