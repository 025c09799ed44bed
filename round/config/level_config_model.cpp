/*
 * Turns a round's game configuration and the screen format into the settings its board is built
 * from. The one-argument overload looks up the saved format and hands over to the two-argument
 * one, which does the work. That one fixes the layout first, then picks a balance generator and a
 * meter preset together, and last stores the preset as JSON text. The two static helpers keep no
 * state and also serve the developer set-up.
 */
#include "round/config/level_config_model.h"

#include "foundation/json/json.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/config/balance_data_generators.h"
#include "round/support/layout_helper.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {
// The comma expression registers the type during static initialisation; the constant exists only
// to run it.
[[maybe_unused]] const bool registered = (BoardTypes::Register<LevelConfigModel>(), true);
}

void LevelConfigModel::ConfigureWithGameConfiguration(std::shared_ptr<GameConfigurationModel> configuration) {
  ConfigureWithGameConfiguration(std::move(configuration), ScreenFormatDetectionHelper::IsLandscape());
}

// The configuration must not be null, since it is dereferenced at once. Every field of the model
// is set again, so a model can be configured twice.
void LevelConfigModel::ConfigureWithGameConfiguration(std::shared_ptr<GameConfigurationModel> configuration,
                                                      bool landscape) {
  MetagameConfiguration = std::move(configuration);
  // Read through the member: the parameter is empty after the move.
  const GameConfigurationModel& game = *MetagameConfiguration;
  Layout = landscape ? LayoutSize::NineByTen : LayoutSize::SevenByEight;
  const IntVector2 size = LayoutHelper::ConvertLayoutToSize(Layout);
  Width = size.x;
  Height = size.y;
  RoundTime = DefaultRoundTime;
  IsAutoSpawnBoostsEnabled = true;
  EnabledGemColors = CreateUsedGemColorsMap(game.EnabledGemColors());
  EndlessFireMode = false;
  Force1stLucky = false;
  Force2ndLucky = false;

  // The browser wins over landscape here but not in the layout above: a portrait WebGL round plays
  // on 7 by 8 with the Browser values.
  const BalanceScreen screen = ScreenFormatDetectionHelper::IsWebGL() ? BalanceScreen::Browser
                               : landscape                           ? BalanceScreen::Landscape
                                                                     : BalanceScreen::Portrait;
  const auto* boosts = game.EnabledBoosts().get();
  const bool superCube = BoostType::ContainsBaseBoost(boosts, BoostType::BaseType::SuperCube);
  const bool blackHole = BoostType::ContainsBaseBoost(boosts, BoostType::BaseType::BlackHole);
  SpawnDiamondConfigType kind = SpawnDiamondConfigType::Default;
  // The order of the tests is the rule. A grinding round that is also lucky and holds a cube stops
  // at the first branch and gets the default generator with the Grinding meter.
  if (game.Mode() == GameMode::Grinding) {
    BalanceData = std::make_shared<DefaultBalanceDataGenerator>(screen);
    kind = SpawnDiamondConfigType::Grinding;
  } else if (game.Mode() == GameMode::DiamondsAsGold) {
    BalanceData = std::make_shared<MissionDiamondsToGoldDataGenerator>();
    kind = SpawnDiamondConfigType::Gold;
  } else if (game.IsLuckyGame()) {
    BalanceData = std::make_shared<LuckyGameBalanceDataGenerator>(superCube, screen);
    kind = SpawnDiamondConfigType::Lucky;
  } else if (superCube) {
    BalanceData = std::make_shared<SortBoostBalanceDataGenerator>(screen);
    kind = SpawnDiamondConfigType::Sort;
  } else if (blackHole) {
    // A black hole changes only the balance; the meter stays at Default.
    BalanceData = std::make_shared<HoleBoostBalanceDataGenerator>(screen);
  } else {
    BalanceData = std::make_shared<DefaultBalanceDataGenerator>(screen);
  }
  SpawnConfig = CreateSpawnDiamondConfigJson(kind);
}

std::map<EntityColor, bool> LevelConfigModel::CreateUsedGemColorsMap(IngameUsedGemColors colors) {
  // Each colour is one bit: 42 is 32 + 8 + 2, so red, blue and yellow are on while green and
  // purple are present but false.
  const int bits = static_cast<int>(colors);
  return {
      {EntityColor::Red, (bits & 32) != 0},   {EntityColor::Green, (bits & 4) != 0},
      {EntityColor::Yellow, (bits & 2) != 0}, {EntityColor::Blue, (bits & 8) != 0},
      {EntityColor::Purple, (bits & 16) != 0},
  };
}

std::string LevelConfigModel::CreateSpawnDiamondConfigJson(SpawnDiamondConfigType type) {
  switch (type) {
    case SpawnDiamondConfigType::Sort:
    case SpawnDiamondConfigType::Lucky:
      return JSON::Serialize(SpawnDiamondConfig::SortOrLuckyConfig());
    case SpawnDiamondConfigType::Grinding:
      return JSON::Serialize(SpawnDiamondConfig::GrindingModeConfig());
    case SpawnDiamondConfigType::Gold:
      return JSON::Serialize(SpawnDiamondConfig::GoldModeConfig());
    default:
      return JSON::Serialize(SpawnDiamondConfig::DefaultConfig());
  }
}
