/*
 * Finds the image for a reward kind in three steps: the object's own list, the sprite database for
 * boost kinds, and at last an empty image with an error log. Generated fills the list with drawn
 * icons, so lookups on its result end at the first step for the kinds it covers.
 */
#include "meta/rewards/reward_sprites.h"

#include <string>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/log.h"
#include "meta/rewards/reward_icons.h"
#include "shell/helpers/sprite_database.h"

namespace {

SpriteDatabase::SpritePtr FallbackIcon(RewardType type) {
  // Asked for on each call; without a database a boost kind gets an empty sprite, and no error is
  // logged here.
  SpriteDatabase* db = SpriteDatabase::Instance();
  if (!db) return nullptr;
  switch (type) {
    case RewardType::Bomb: return db->BoostBomb;
    case RewardType::Time: return db->BoostTimeBonus;
    case RewardType::Color: return db->BoostColorSplash;
    case RewardType::EnhancedColor: return db->BoostEnhancedColorSplash;
    case RewardType::Hole: return db->BoostBlackHole;
    case RewardType::EnhancedHole: return db->BoostEnhancedBlackHole;
    case RewardType::Sort: return db->BoostCube;
    case RewardType::EnhancedSort: return db->BoostEnhancedCube;
    default: return nullptr;
  }
}

// Relies on enum order: the eight kinds with a case in FallbackIcon must stay together from Bomb
// to EnhancedSort.
bool IsBoostKind(RewardType type) { return type >= RewardType::Bomb && type <= RewardType::EnhancedSort; }

}  // namespace

RewardSprites::RewardSpriteMapping RewardSprites::GetRewardSpriteMapping(::RewardType type) const {
  for (const auto& mapping : RewardSpriteMappings)
    if (mapping.RewardType == type) return mapping;
  if (IsBoostKind(type)) return GetNewRewardSpriteMapping(type, FallbackIcon(type));
  engine::Log::Error(std::string(engine::EnumName(type)));
  return GetNewRewardSpriteMapping(type, nullptr);
}

RewardSprites::RewardSpriteMapping RewardSprites::GetNewRewardSpriteMapping(
    ::RewardType type, std::shared_ptr<const engine::Sprite> sprite) {
  return RewardSpriteMapping{type, std::move(sprite)};
}

std::shared_ptr<RewardSprites> RewardSprites::Generated() {
  auto sprites = std::make_shared<RewardSprites>();
  // Goes by number from 1, so a kind added after LivesMult gets no icon until this bound moves.
  for (int i = 1; i <= static_cast<int>(RewardType::LivesMult); ++i) {
    const auto type = static_cast<RewardType>(i);
    sprites->RewardSpriteMappings.push_back({type, engine::Sprite::Create(RewardIcon(type, 96))});
  }
  return sprites;
}
