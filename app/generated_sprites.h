#pragma once
// The shared sprites of the sprite table (resources, boosts), drawn in code.
class SpriteDatabase;

// Fills every resource and boost sprite that is still empty.
void FillGeneratedSprites(SpriteDatabase& sprites);
