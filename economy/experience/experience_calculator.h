#pragma once
// Experience for levels and rounds: the level thresholds, the level of a total, the
// experience a round earns (per-level overrides from "Settings/OverridenExperienceCalculation",
// the first games' table, gems removed, the event and double-experience multipliers) and the
// balancing bonus of high levels. Single-precision steps are kept where the numbers depend on them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/injection/inject.h"
#include "shell/economy_contracts/experience_calculator.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"

class ExperienceCalculator : public IExperienceCalculator, public Injection::Injectable {
 public:
  static constexpr const char* SettingsPath = "Settings/OverridenExperienceCalculation";

  // Loads the override table; a missing resource and malformed text fail.
  void Initialize() override;
  void InitializeFromText(std::string_view json);

  static std::int64_t CalculateXpNeededForLevel(std::int32_t level);
  // Linear from level 2, capped at MaxLevel.
  static std::int32_t GetLevelForXp(std::int64_t experience);
  float CalculateLevelProgressPercentage(std::int64_t experience) const override;
  static float LevelProgress(std::int64_t experience);

  std::int32_t CalculateXp(std::int32_t gemsRemoved) const;
  std::int32_t CalculateBonusXp() const;
  std::optional<std::int32_t> GetFakeExperienceToShow(std::int32_t gemsRemoved) const;
  std::int32_t CalculateXpWithoutOverride(std::int32_t gemsRemoved) const;
  const std::vector<std::int32_t>* GetOverridenExperienceCalculationEntry(std::int32_t level) const;
  std::int32_t GetOverridenExperienceAmount(const std::vector<std::int32_t>& list) const;

  static std::int32_t GetXpMultiplier(const IRegularEventsModel& events, IMainPlayer& player);
  static std::int32_t CalculateXpWithXpByGemAmount(std::int32_t gems);
  static std::int32_t GetXpForInitialGames(std::int32_t gamesCount);
  static std::int32_t GetExtraBalancingXp(std::int32_t level);
  static float SumXToN(float x, std::int32_t n);

  const std::map<std::int32_t, std::vector<std::int32_t>>& OverrideTable() const { return overrides_; }

 private:
  std::map<std::int32_t, std::vector<std::int32_t>> overrides_;

  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  GAME_INJECT(Injection::Injectable, _mainPlayer, _regularEventsModel)
};

GAME_TYPE_NAME(ExperienceCalculator, "ExperienceCalculator")
