#pragma once
// The shops' pictures, drawn in code: heaps of coins and of gold bars that grow with the
// package, and the two shops' decorations. Fills only the sprite database's empty slots.
#include "shell/helpers/sprite_database.h"

void FillShopSprites(SpriteDatabase& sprites);
