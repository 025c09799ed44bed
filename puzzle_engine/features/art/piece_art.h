#pragma once
// The generated pictures of the library's special pieces, each readable by shape: a radius
// bomb is a dark ball with one white pip per radius step; a climbing gem a gem of its colour
// with an up chevron, its spawner a dark tile with a hollow chevron; each seeker a disc with
// its own glyph (target rings, a crossed block, one arrow, three chevrons, a bolt, a plus,
// a ray); the swappable remover a gem of its colour with a star; and the effects a blast
// burst, a cell highlight, a spark for the fliers and a rising glow.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

struct PieceArt {
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  static constexpr float kPixelsPerUnit = 100.f;
  static constexpr int kColors = 6;  // 0 (not yet assigned) to 5

  std::vector<SpritePtr> bombs;          // [radius - 1], radius 1 to 5
  std::vector<SpritePtr> climbingGems;   // [colour]
  SpritePtr climbingGemSpawner;
  std::vector<std::pair<std::string, SpritePtr>> seekers;  // by piece type
  std::vector<SpritePtr> swappableRemovers;                // [colour]
  SpritePtr blast, indicator, spark, spawnGlow;

  static std::shared_ptr<const PieceArt> Make();
};
