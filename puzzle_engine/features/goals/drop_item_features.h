#pragma once
// The drop-item goal as a game lists it (see games/swap_game.h): drop items and exits,
// then the radius targets.
#include "puzzle_engine/features/goals/drop_item.h"
#include "puzzle_engine/features/goals/radius_drop_item.h"

#define DROP_ITEM_FEATURES(X) X(DropItem, dropItem) X(RadiusDropItem, radiusDropItem)
