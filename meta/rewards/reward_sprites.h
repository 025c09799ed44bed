#pragma once
// The icon of each reward kind. Kinds without an own mapping fall back to the sprite
// database's boost icons.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "shell/types/reward_type.h"

class RewardSprites {
 public:
  struct RewardSpriteMapping {
    ::RewardType RewardType = ::RewardType::None;
    std::shared_ptr<const engine::Sprite> RewardImage;
  };
  std::vector<RewardSpriteMapping> RewardSpriteMappings;

  // The first mapping of the kind; else, for the eight boost kinds, a new mapping with
  // the sprite database's icon. Any other kind gets an empty sprite and an error log,
  // so that one missing icon cannot stop the popup and the queue behind it.
  RewardSpriteMapping GetRewardSpriteMapping(::RewardType type) const;
  // A mapping that is not added to the list.
  static RewardSpriteMapping GetNewRewardSpriteMapping(::RewardType type, std::shared_ptr<const engine::Sprite> sprite);

  // Every kind's icon drawn in code (the boost kinds included).
  static std::shared_ptr<RewardSprites> Generated();
};
