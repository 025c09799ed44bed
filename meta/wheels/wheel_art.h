#pragma once
// The wheels drawn in code: the disc with its ten segments and rim studs, the pointer, and
// the jackpot bar's cells, in a wooden and a diamond palette.
#include <memory>

#include "engine/render/sprite.h"
#include "shell/types/wheel_type.h"

namespace WheelArt {
// Segment centres sit SegmentCentreOffset degrees past each 36-degree step, so that the
// spin's end window (18 - r, r in [-9, 24]) stays inside the segment.
inline constexpr float SegmentCentreOffset = 10.5f;
std::shared_ptr<const engine::Sprite> Disc(WheelType wheel, int size);
std::shared_ptr<const engine::Sprite> Pointer(WheelType wheel, int size);
std::shared_ptr<const engine::Sprite> Hub(WheelType wheel, int size);
}  // namespace WheelArt
