#pragma once
// The announced features' pictures, drawn in code: a coloured badge per feature with its
// own emblem (a flame, a trophy, a wheel, a boost's shape...).
#include "engine/render/texture.h"
#include "shell/types/game_feature.h"

engine::Texture FeaturePicture(GameFeature feature, int size);
