#pragma once
// The game's logo as the last hurray shows it, drawn in code: the splash's five gems rising
// behind a purple plate with a gold rim, the game's name in gold with a dark outline, and a
// few glints. The glow is a soft golden oval that shines out around it.
#include "engine/render/texture.h"

namespace LastHurrayLogoArt {

constexpr int kLogoWidth = 768;
constexpr int kLogoHeight = 432;
constexpr int kGlowWidth = 512;
constexpr int kGlowHeight = 320;

// Needs the running world's fonts.
engine::Texture Logo();
engine::Texture Glow();

}  // namespace LastHurrayLogoArt
