#pragma once
// The mystic bomb: the tapped group and every gem touching it go off together, scored
// with the bomb multiplier; the touching gems are handed back beyond the group.
#include "engine/runtime/type_name.h"
#include "round/specials/boosts/boost_feature.h"

class MysticBombBoostFeature : public BoostFeature<MysticBombBoost> {
 public:
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  std::shared_ptr<IScoreCalculator> CreateScoreCalculator() override;

 private:
  EntitySet _affectedGems;  // reused by every tap
  std::vector<std::shared_ptr<Entity>> _removal;

  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  GAME_INJECT(BoostFeature<MysticBombBoost>, magicFiremodeSystem)
};

GAME_TYPE_NAME(MysticBombBoostFeature, "MysticBombBoostFeature")
