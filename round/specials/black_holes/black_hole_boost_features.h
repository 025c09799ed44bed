#pragma once
// The three black holes: the plain one (one hole on the tapped gem), the binary one (a
// second hole half a second after the first on a random gem of no boosted group) and the
// supernova (the hole, then a burst and a flat bonus). None hands back gems.
#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "round/specials/black_holes/black_hole_dissolve_controller.h"
#include "round/specials/boosts/board_routines.h"
#include "round/specials/boosts/boost_feature.h"

class BlackHoleBoostFeature : public BoostFeature<BlackHoleBoost> {
 public:
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;

 private:
  BoardRoutines _routines;
  BlackHoleBoostDissolveController* blackHoleBoostDissolveController = nullptr;
  GAME_INJECT(BoostFeature<BlackHoleBoost>, blackHoleBoostDissolveController)
};

class BinaryBlackHoleBoostFeature : public BoostFeature<BinaryBlackHoleBoost> {
 public:
  static constexpr float SecondHoleDelay = 0.5f;

  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  engine::Coroutine Execute(std::shared_ptr<Entity> item, std::shared_ptr<GemGroup> group);

 private:
  BoardRoutines _routines;
  BlackHoleBoostDissolveController* blackHoleBoostDissolveController = nullptr;
  GAME_INJECT(BoostFeature<BinaryBlackHoleBoost>, blackHoleBoostDissolveController)
};

class SuperNovaBlackHoleBoostFeature : public BoostFeature<SuperNovaBlackHoleBoost> {
 public:
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;

 private:
  BoardRoutines _routines;
  SuperNovaBlackHoleBoostDissolveController* superNovaBlackHoleBoostDissolveController = nullptr;
  GAME_INJECT(BoostFeature<SuperNovaBlackHoleBoost>, superNovaBlackHoleBoostDissolveController)
};

GAME_TYPE_NAME(BlackHoleBoostFeature, "BlackHoleBoostFeature")
GAME_TYPE_NAME(BinaryBlackHoleBoostFeature, "BinaryBlackHoleBoostFeature")
GAME_TYPE_NAME(SuperNovaBlackHoleBoostFeature, "SuperNovaBlackHoleBoostFeature")
