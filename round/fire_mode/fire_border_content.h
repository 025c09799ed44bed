#pragma once
// The fire border as the round's screen uses it: the four edge effects around a board,
// each with its generated flame template, and the looping ambient fire sound. Flames
// point into the board from every edge.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "engine/render/sprite.h"
#include "round/fire_mode/magic_fire_border_view.h"

struct FireBorderArt {
  // A band of flame tongues 1 x 1.28 units, pointing up (pointingRight: a sideways band
  // 1.28 x 1 units pointing right; mirrored: pointing left).
  static std::shared_ptr<engine::Sprite> Flames(bool sideways, bool mirrored);
};

// Builds the border under parent around a board of boardSize units centred on the
// parent's origin; sortingLayer is the layer the flames draw on.
engine::Ref<MagicFireBorderView> BuildMagicFireBorder(engine::GameObject& parent, engine::Vector2 boardSize,
                                                      int sortingLayer = 0);
// Lays a built border's edges around a board of boardSize units (its flames again when
// they were laid out already).
void FitMagicFireBorder(MagicFireBorderView& view, engine::Vector2 boardSize);
