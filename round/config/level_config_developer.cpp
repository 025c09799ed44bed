// The developer round set-up's filling of the level configuration (developer builds only).
#if GAME_DEVELOPER_TOOLS
#include "foundation/json/json.h"
#include "round/config/game_configuration_provider.h"
#include "round/config/level_config_model.h"
#include "round/support/layout_helper.h"

BoostList GameConfigurationProvider::BoostProviderToBoostList() const {
  auto boosts = BoostType::BuildEmptyBoosts();
  const std::pair<bool, BoostType> switches[] = {
      {BoostSetup.MysticBomb, BoostType::MysticBomb()},
      {BoostSetup.TimeBonus, BoostType::TimeBonus()},
      {BoostSetup.ColorSplash, BoostType::ColorSplash()},
      {BoostSetup.MightySplash, BoostType::MightySplash()},
      {BoostSetup.BlackHole, BoostType::BlackHole()},
      {BoostSetup.BlackHoleBinary, BoostType::BlackHoleBinary()},
      {BoostSetup.BlackHoleSuperNova, BoostType::BlackHoleSuperNova()},
      {BoostSetup.SuperCube, BoostType::SuperCube()},
      {BoostSetup.SuperCubeFlower, BoostType::SuperCubeFlower()},
      {BoostSetup.Lucky, BoostType::Lucky()},
  };
  for (const auto& [on, boost] : switches)
    if (on) boosts->push_back(boost);
  return boosts;
}

void LevelConfigModel::ConfigureWithGameConfigurationProvider(const GameConfigurationProvider& provider) {
  const auto& game = provider.GameSetup;
  MetagameConfiguration = std::make_shared<GameConfigurationModel>(
      game.TournamentMode, game.Mode, game.AvailableGemColors, provider.BoostProviderToBoostList(),
      provider.DiamondSetup.AvailableDiamonds, game.FireModeAvailable, game.LuckyGemAvailable,
      game.MoreLuckyEventActive, game.LastHurrayAvailable,
      provider.Scenario == GameScenario::ScenarioType::Tutorial, false, 0, 0);

  Layout = provider.GeneralSetup.LayoutSize;
  if (Layout == LayoutSize::Custom) {
    Width = provider.GeneralSetup.GridWidth;
    Height = provider.GeneralSetup.GridHeight;
  } else {
    const IntVector2 size = LayoutHelper::ConvertLayoutToSize(Layout);
    Width = size.x;
    Height = size.y;
  }
  BalanceData = std::make_shared<CustomBalanceDataGenerator>(provider.ScoreBalancing);
  RoundTime = provider.DeveloperSetup.EndlessMode ? -1 : game.Time;

  const auto& diamonds = provider.DiamondSetup;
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
