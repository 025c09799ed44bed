#pragma once
// The reward kinds' icons, drawn in code: a shape and colour per kind, a ring around the
// unlimited kinds, spokes on the wheel spins, a second heart for several lives.
#include "engine/render/texture.h"
#include "shell/types/reward_type.h"

engine::Texture RewardIcon(RewardType type, int size);
