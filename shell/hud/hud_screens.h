#pragma once
// Registers the scenes "MainMenuHud" and "MainMenuNavBar".
#include <memory>

#include "engine/animation/animation_clip.h"

void RegisterHudScreens();

namespace HudScreens {
// Both bars draw above the modal screens, which keep clear of them or hide them.
constexpr int SortingOrder = 200;
constexpr float HudHeight = 120.f;
constexpr float NavBarHeight = 170.f;
constexpr float NavSlotWidth = 144.f;
// A piecewise-linear curve through the points (time, value).
engine::AnimationCurve PolyLine(std::initializer_list<std::pair<float, float>> points);
}  // namespace HudScreens
