#pragma once
// What one round did on the board: the score and special-mission rewards, gems removed by
// colour and by group size, colour sequences, boosts and diamonds used with the gems they
// removed, fire-mode starts and whether the player ever misclicked. The tracker fills the
// counters while the round plays; the flow adds the round's description at the hand-over
// and the end-of-round command the experience, coins and bonus.
#include <memory>
#include <optional>

#include "puzzle_engine/level/entity_color.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/model/game_configuration_model.h"

class IngameStatisticsModel {
 public:
  std::shared_ptr<::GameConfigurationModel> GameConfigurationModel;
  int BaseExperience = 0;
  int GainedBonusExperience = 0;
  std::optional<int> FakeExperienceToShow;
  float ScoreLevelBonus = 0;
  int Score = 0;
  int ScoreWithLevelBonus = 0;
  int ScoreWithTBCharmAndTeamBonus = 0;
  int ObtainedCoins = 0;
  int SpecialMissionRewardCoins = 0;
  int SpecialMissionRewardGold = 0;
  int BombsDissolved = 0;
  int TimeDissolved = 0;
  int ColorsDissolved = 0;
  int BlackHolesDissolved = 0;
  int SuperCubesDissolved = 0;
  int LuckyGemsDissolved = 0;
  int BombsDissolvedGemCount = 0;
  int TimeDissolvedGemCount = 0;
  int ColorsDissolvedGemCount = 0;
  int BlackHolesDissolvedGemCount = 0;
  int SuperCubesDissolvedGemCount = 0;
  int LuckyGemsDissolvedGemCount = 0;
  int MagicDiamondsDissolved = 0;
  int PlasmaDiamondsDissolved = 0;
  int LaserDiamondsDissolved = 0;
  int LoveBurstDiamondsDissolved = 0;
  int GoldDamondsDissolved = 0;
  int MagicDiamondsDissolvedGemCount = 0;
  int PlasmaDiamondsDissolvedGemCount = 0;
  int LaserDiamondsDissolvedGemCount = 0;
  int LoveBurstDiamondsDissolvedGemCount = 0;
  int GoldDamondsDissolvedGemCount = 0;
  int FireModeActivations = 0;
  OrderedMap<EntityColor, int> GemsRemoved;  // empty until the tracker fills in the colours
  int GemsRemovedOrderedGreenRed = 0;
  int GemsRemovedOrderedGreenYellow = 0;
  int GemsRemovedOrderedRedYellow = 0;
  int GemsRemovedOrderedBlueRed = 0;
  int GemsRemovedOrderedBlueYellow = 0;
  int SmallGroupsDissolved = 0;
  int FiveGroupsDissolved = 0;
  int BigGroupsDissolved = 0;
  bool MisplayDetected = false;

  int TotalGemsRemoved() const {
    int total = 0;
    for (const auto& [color, count] : GemsRemoved) total += count;
    return total;
  }
  int TotalExperience() const { return BaseExperience + GainedBonusExperience; }
  int GetDissolvedDiamonds() const {
    return MagicDiamondsDissolved + PlasmaDiamondsDissolved + LaserDiamondsDissolved + LoveBurstDiamondsDissolved +
           GoldDamondsDissolved;
  }
  int GetDissolvedGemCountByDiamonds() const {
    return MagicDiamondsDissolvedGemCount + PlasmaDiamondsDissolvedGemCount + LaserDiamondsDissolvedGemCount +
           LoveBurstDiamondsDissolvedGemCount + GoldDamondsDissolvedGemCount;
  }
  // Kinds of boost used at least once (lucky gems not counted).
  int GetUniqueBoostsUsedCount() const {
    return (BombsDissolved > 0) + (TimeDissolved > 0) + (ColorsDissolved > 0) + (BlackHolesDissolved > 0) +
           (SuperCubesDissolved > 0);
  }
};
