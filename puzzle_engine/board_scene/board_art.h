#pragma once
// The board's generated art: a gem per colour, each with its own outline so that colours
// read without colour vision (red square, green hexagon, blue diamond, yellow round,
// purple triangle, as the launcher shows them), their grey variants, diamonds, the board
// frame, the two cell backgrounds and the fly-up glint.
#include <array>
#include <memory>

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_generators.h"

struct BoardArt {
  static constexpr int kGemPixels = 96;
  static constexpr float kPixelsPerUnit = 100.f;  // a gem is just under one cell

  struct Look {
    engine::Color color;
    engine::GemShape shape;
  };
  // By colour number - 1 (Red, Green, Blue, Yellow, Purple).
  static constexpr std::array<Look, 5> kLooks = {{
      {engine::Color::FromRgb(0xE53935), engine::GemShape::Square},
      {engine::Color::FromRgb(0x43A047), engine::GemShape::Hexagon},
      {engine::Color::FromRgb(0x1E88E5), engine::GemShape::Diamond},
      {engine::Color::FromRgb(0xFDD835), engine::GemShape::Round},
      {engine::Color::FromRgb(0x8E24AA), engine::GemShape::Triangle},
  }};

  // Sprite index = colour number; index 0 (no colour yet) is a neutral grey gem.
  std::array<std::shared_ptr<const engine::Sprite>, 6> gems;
  std::array<std::shared_ptr<const engine::Sprite>, 6> greyGems;
  std::shared_ptr<const engine::Sprite> diamond;
  std::shared_ptr<const engine::Sprite> frame;
  std::array<std::shared_ptr<const engine::Sprite>, 2> cells;
  std::shared_ptr<const engine::Sprite> glint;

  static std::shared_ptr<const BoardArt> Make();
  static engine::Color Grey(engine::Color c);
};
