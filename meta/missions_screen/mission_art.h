#pragma once
// The missions' pictures, drawn in code: an icon per mission sprite name, a picture per
// difficulty and the points markers. Fills only the sprite database's empty slots.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "shell/helpers/sprite_database.h"
#include "shell/neighbours/mission_models.h"

void FillMissionSprites(SpriteDatabase& sprites);

namespace MissionArt {
// The database's sprite of that name (MissionsInfoHelper's names), drawn when there is no
// database or its slot is empty; null for a name that is no mission sprite.
std::shared_ptr<const engine::Sprite> MissionSprite(const std::string& name);
// The reward picture of a difficulty: one, two or three stars on a coloured disc.
std::shared_ptr<const engine::Sprite> DifficultySprite(MissionDifficulty difficulty);
// A points marker: a lit gem when on, a dim socket when off.
std::shared_ptr<const engine::Sprite> MarkerSprite(bool on);
}  // namespace MissionArt
