#pragma once
// What the Launcher scene shows: a camera, a background gradient that covers the view, a
// board panel and a row of the five gems (each colour with its own outline) with shadows.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/texture_generators.h"

// The gem palette, red, green, blue, yellow and purple, with one outline per colour.
struct GemLook {
  engine::Color color;
  engine::GemShape shape;
};
inline constexpr GemLook kGemLooks[] = {
    {engine::Color::FromRgb(0xE53935), engine::GemShape::Square},
    {engine::Color::FromRgb(0x43A047), engine::GemShape::Hexagon},
    {engine::Color::FromRgb(0x1E88E5), engine::GemShape::Diamond},
    {engine::Color::FromRgb(0xFDD835), engine::GemShape::Round},
    {engine::Color::FromRgb(0x8E24AA), engine::GemShape::Triangle},
};

// Scales the object's sprite so that it covers the main camera's view, whatever the
// screen's shape.
class FitToCamera final : public engine::Copyable<FitToCamera> {
 public:
  void LateUpdate() override;
};

// Makes the objects in the scene being built.
void BuildLauncherArt();
