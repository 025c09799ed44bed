#pragma once
// The four layers of a board cell; the grid holds one entity per cell and layer.
#include <cstdint>

#include "engine/runtime/enum_table.h"

enum class Layer : std::int32_t { Field = 0, Item = 1, Cover = 2, Flying = 3 };

GAME_ENUM(Layer, GAME_ENUM_VALUE(Field), GAME_ENUM_VALUE(Item), GAME_ENUM_VALUE(Cover), GAME_ENUM_VALUE(Flying))
