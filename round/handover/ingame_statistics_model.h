#pragma once
// What a round counted, handed from the round to the end-of-round commands and on to the
// missions, tournaments, telemetry and the score screens. A plain record: the round's
// tracker fills the counters, the end-of-round command the experience, coin and bonus fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/model/game_configuration_model.h"

class IngameStatisticsModel {
 public:
  // Gems removed by valid groups, per colour, in the order the tracker gives the colours.
  using GemCounts = std::vector<std::pair<EntityColor, std::int32_t>>;

  std::shared_ptr<::GameConfigurationModel> GameConfigurationModel;
  std::int32_t BaseExperience = 0;
  std::int32_t GainedBonusExperience = 0;
  std::optional<std::int32_t> FakeExperienceToShow;
  float ScoreLevelBonus = 0;
  std::int32_t Score = 0;
  std::int32_t ScoreWithLevelBonus = 0;
  std::int32_t ScoreWithTBCharmAndTeamBonus = 0;
  std::int32_t ObtainedCoins = 0;
  std::int32_t SpecialMissionRewardCoins = 0;
  std::int32_t SpecialMissionRewardGold = 0;

  std::int32_t BombsDissolved = 0;
  std::int32_t TimeDissolved = 0;
  std::int32_t ColorsDissolved = 0;
  std::int32_t BlackHolesDissolved = 0;
  std::int32_t SuperCubesDissolved = 0;
  std::int32_t LuckyGemsDissolved = 0;
  std::int32_t BombsDissolvedGemCount = 0;
  std::int32_t TimeDissolvedGemCount = 0;
  std::int32_t ColorsDissolvedGemCount = 0;
  std::int32_t BlackHolesDissolvedGemCount = 0;
  std::int32_t SuperCubesDissolvedGemCount = 0;
  std::int32_t LuckyGemsDissolvedGemCount = 0;

  std::int32_t MagicDiamondsDissolved = 0;
  std::int32_t PlasmaDiamondsDissolved = 0;
  std::int32_t LaserDiamondsDissolved = 0;
  std::int32_t LoveBurstDiamondsDissolved = 0;
  std::int32_t GoldDamondsDissolved = 0;
  std::int32_t MagicDiamondsDissolvedGemCount = 0;
  std::int32_t PlasmaDiamondsDissolvedGemCount = 0;
  std::int32_t LaserDiamondsDissolvedGemCount = 0;
  std::int32_t LoveBurstDiamondsDissolvedGemCount = 0;
  std::int32_t GoldDamondsDissolvedGemCount = 0;

  std::int32_t FireModeActivations = 0;
  GemCounts GemsRemoved;
  std::int32_t GemsRemovedOrderedGreenRed = 0;
  std::int32_t GemsRemovedOrderedGreenYellow = 0;
  std::int32_t GemsRemovedOrderedRedYellow = 0;
  std::int32_t GemsRemovedOrderedBlueRed = 0;
  std::int32_t GemsRemovedOrderedBlueYellow = 0;
  std::int32_t SmallGroupsDissolved = 0;
  std::int32_t FiveGroupsDissolved = 0;
  std::int32_t BigGroupsDissolved = 0;
  bool MisplayDetected = false;

  // Sums saturate: a counter is never trusted to stay small.
  std::int32_t TotalGemsRemoved() const;
  std::int64_t TotalExperience() const { return std::int64_t{BaseExperience} + GainedBonusExperience; }
  std::int32_t GetDissolvedDiamonds() const;
  std::int32_t GetDissolvedGemCountByDiamonds() const;
  // How many of bomb, time bonus, colour splash, black hole and super cube were used.
  std::int32_t GetUniqueBoostsUsedCount() const;
};

GAME_TYPE_NAME(IngameStatisticsModel, "IngameStatisticsModel")
