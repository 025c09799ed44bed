// The developer round set-up's filling of the level configuration (developer builds only).
#if GAME_DEVELOPER_TOOLS
#include "foundation/json/json.h"
#include "round/config/game_configuration_provider.h"
#include "round/config/level_config_model.h"
#include "round/support/layout_helper.h"
#include "engine/runtime/enum_table.h"

namespace {
using Boosts = GameConfigurationProvider::BoostProvider;
// The switches in the list's fixed order.
const std::pair<bool Boosts::*, BoostType (*)()> kSwitches[] = {
    {&Boosts::MysticBomb, &BoostType::MysticBomb},
    {&Boosts::TimeBonus, &BoostType::TimeBonus},
    {&Boosts::ColorSplash, &BoostType::ColorSplash},
    {&Boosts::MightySplash, &BoostType::MightySplash},
    {&Boosts::Blackhole, &BoostType::BlackHole},
    {&Boosts::BinaryBlackhole, &BoostType::BlackHoleBinary},
    {&Boosts::SuperNovaBlackhole, &BoostType::BlackHoleSuperNova},
    {&Boosts::SuperCube, &BoostType::SuperCube},
    {&Boosts::SuperCubeFlower, &BoostType::SuperCubeFlower},
};
}  // namespace

std::string GameConfigurationProvider::Id() const { return std::string(engine::EnumName(Scenario)); }

// Walks kSwitches and appends each boost whose switch is on, so the list follows the table and not
// the order in which switches were set. With SuperCube and TimeBonus on, the result is TimeBonus,
// then SuperCube; with none on it is an empty list, not null.
BoostList GameConfigurationProvider::BoostProviderToBoostList(const BoostProvider& section) {
  auto boosts = BoostType::BuildEmptyBoosts();
  for (const auto& [on, boost] : kSwitches)
    if (section.*on) boosts->push_back(boost());
  return boosts;
}

// The reverse of BoostProviderToBoostList, one lookup per row of the table. Duplicates collapse
// into one switch, and a boost without a row, such as Lucky, is dropped, so a round trip can
// shorten and reorder a list.
GameConfigurationProvider::BoostProvider GameConfigurationProvider::BoostListToBoostProvider(
    const std::vector<BoostType>& boosts) {
  BoostProvider section;
  for (const auto& [on, boost] : kSwitches) {
    // A named local, because ContainsBoost takes the address of the boost to look for.
    const BoostType wanted = boost();
    section.*on = BoostType::ContainsBoost(&boosts, &wanted);
  }
  return section;
}

ScoreBalancingSetup GameConfigurationProvider::DefaultScoreBalancing() {
  const BalanceData d = DefaultBalanceDataGenerator().Process();
  // Filled by position: gem score, then the big, medium, small, bomb and fire multipliers. The
  // order must match the fields of ScoreBalancingSetup.
  return {d.ScoreForRemovedGem,        d.ScoreBigGroupMultiplier,  d.ScoreMediumGroupMultiplier,
          d.ScoreSmallGroupMultiplier, d.BoostBombMultiplier, d.MagicFireMultiplier};
}

// Overwrites every field of the model, so nothing from an earlier set-up survives.
void LevelConfigModel::ConfigureWithGameConfigurationProvider(const GameConfigurationProvider& provider) {
  const auto& game = provider.GameSetup;
  // The closing arguments are the tutorial flag, taken from the scenario, then a fixed "not a
  // lucky game" and two zero team scores.
  MetagameConfiguration = std::make_shared<GameConfigurationModel>(
      game.TournamentMode, game.Mode, game.AvailableGemColors, provider.BoostProviderToBoostList(),
      provider.DiamondSetup.AvailableDiamonds, game.FireModeAvailable, game.LuckyGemAvailable,
      game.MoreLuckyEventActive, game.LastHurrayAvailable,
      provider.Scenario == GameScenario::ScenarioType::Tutorial, false, 0, 0);

  Layout = provider.GeneralSetup.LayoutSize;
  // Only Custom reads the grid fields. NineByTen with a 3 by 3 grid still gives 10 by 9.
  if (Layout == LayoutSize::Custom) {
    Width = provider.GeneralSetup.GridWidth;
    Height = provider.GeneralSetup.GridHeight;
  } else {
    const IntVector2 size = LayoutHelper::ConvertLayoutToSize(Layout);
    Width = size.x;
    Height = size.y;
  }
  BalanceData = std::make_shared<CustomBalanceDataGenerator>(provider.ScoreSetup.ScoreBalancing);
  // EndlessMode wins over any Time that is set.
  RoundTime = provider.DeveloperSetup.EndlessMode ? -1 : game.Time;

  const auto& diamonds = provider.DiamondSetup;
  // DevCustom is handled here because CreateSpawnDiamondConfigJson has no case for it and would
  // return the default preset.
  if (diamonds.ConfigType == SpawnDiamondConfigType::DevCustom) {
    const SpawnDiamondConfig& m = diamonds.ScoreSetup;
    SpawnConfig = JSON::Serialize(SpawnDiamondConfig::CustomConfig(
        m.DecreaseAmountPerTime, m.IncreaseAmountAfterSpawn, m.DecreaseAmountPerWrongClick, m.MaxValue,
        m.GroupSizeSmall, m.GroupSizeMedium, m.MagicDiamondMultiplierSmall, m.MagicDiamondMultiplierMedium,
        m.MagicDiamondMultiplierBig));
  } else {
    SpawnConfig = CreateSpawnDiamondConfigJson(diamonds.ConfigType);
  }
  EnabledGemColors = CreateUsedGemColorsMap(game.AvailableGemColors);
  IsAutoSpawnBoostsEnabled = provider.DeveloperSetup.IsAutoSpawningEnabled;
  EndlessFireMode = provider.DeveloperSetup.EndlessFireMode;
  Force1stLucky = provider.DeveloperSetup.Guarantee1stLucky;
  Force2ndLucky = provider.DeveloperSetup.Guarantee2ndLucky;
}
#endif
