#pragma once
// Counts what happens on the board into the round's statistics model.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "round/handover/ingame_statistics_model.h"
#include "round/specials/boosts/boost_system.h"
#include "round/score/score_system.h"

class IngameStatisticsTrackerFeature : public IngameStatisticsTracker {
 public:
  IngameStatisticsTrackerFeature();

  // The model lives on after the round (the end-of-round command keeps it).
  const std::shared_ptr<IngameStatisticsModel>& Model() const { return _model; }

  void OnScoreChanged(int newScore) override { _model->Score = newScore; }
  void OnGoldChanged(int newGold) override { _model->SpecialMissionRewardGold = newGold; }
  void OnExtraCoinsChanged(int newCoins) override { _model->SpecialMissionRewardCoins = newCoins; }
  void OnBoostClicked(const BoostType& clickedBoostType) override;
  void OnBoostDissolvedGems(const BoostType& boostType, int gemsDissolved) override;
  // An unknown kind is reported and counts nothing (the sequence is broken either way).
  void OnDiamondDissolved(DiamondTypes type, const std::shared_ptr<Entity>& diamondEntity) override;
  void OnDiamondDissolvedGems(DiamondTypes diamondType, int gemsDissolved) override;
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              const EntitySet& additionalGems) override;
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) override;
  void OnMagicFireModeStarted() override { ++_model->FireModeActivations; }

  // The model's count of gems of a colour removed by valid groups; none for a colour
  // that is not counted.
  static std::int32_t* GemsRemovedOf(IngameStatisticsModel& model, EntityColor color);
  static std::int32_t GemsRemovedOf(const IngameStatisticsModel& model, EntityColor color);

 private:
  // The diamond counters of a kind; none for a kind that is not counted.
  struct DiamondCounters {
    int* dissolved;
    int* gems;
  };
  DiamondCounters CountersOf(DiamondTypes type) const;
  int* BoostCounter(const BoostType& type, bool gems) const;

  std::shared_ptr<IngameStatisticsModel> _model;
  int _prevColor = -1;  // the colour of the last valid group; -1 after a break

  BoostSystem* _boostSystem = nullptr;
  ScoreSystem* _scoreSystem = nullptr;
  GAME_INJECT(IngameStatisticsTracker, _boostSystem, _scoreSystem)
};

GAME_TYPE_NAME(IngameStatisticsTrackerFeature, "IngameStatisticsTrackerFeature")
