#pragma once
// The generated pictures of the board's floor features, each readable by shape: a hole is
// a dark sunken square crossed out; a background field a floor tile with one mark per hit
// point left; the border tiles light bands along the sides that face the board (twelve
// kinds, a few variations each, indexed as BackgroundWithBorder's tile types).
#include <array>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"

struct FieldArt {
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kTileTypes = 12;
  static constexpr int kVariations = 2;
  static constexpr int kMaxHitpoints = 4;

  std::shared_ptr<const engine::Sprite> hole;
  // [i]: a background field with i hit points (0 shows the bare, cracked floor).
  std::vector<std::shared_ptr<const engine::Sprite>> backgroundField;
  std::array<std::vector<std::shared_ptr<const engine::Sprite>>, kTileTypes> border;

  static std::shared_ptr<const FieldArt> Make();
};
