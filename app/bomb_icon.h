#pragma once
// The mystic bomb's boost icon, drawn like the other boost icons (the gem look: lit from
// above, a darker rim, a glint at the upper left): a round bomb with its cap, a fuse and a
// spark at the fuse's end.
#include "engine/render/texture.h"

engine::Texture BombIcon(int size);
