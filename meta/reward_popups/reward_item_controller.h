#pragma once
// One item of a reward popup: the kind's icon and its amount ("x" and the number) or
// duration (hours or minutes).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/runtime/type_name.h"
#include "meta/rewards/reward_sprites.h"

class RewardItemController final : public engine::Copyable<RewardItemController> {
 public:
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::Label> _itemAmountText;
  std::shared_ptr<RewardSprites> _rewardSprites;

  // The amount text (empty for 0) and the icon; several lives take the multi-lives icon.
  void Configure(RewardType type, std::int32_t value);
  // Counts: "x" and the number in the language's format. Timed kinds: whole hours and
  // "hour_shorthand", else whole minutes and "min"; single-precision floors.
  static std::string GetRewardDescriptionText(RewardType type, std::int32_t value);
  static bool IsTimed(RewardType type);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_itemImage", _itemImage);
    visit("_itemAmountText", _itemAmountText);
  }
};

GAME_TYPE_NAME(RewardItemController, "RewardItemController")
