#pragma once
// The round's level configuration, made from its description before the board is built:
// board size by screen format, round time, colours, scoring balance and diamond meter.
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/model.h"
#include "puzzle_engine/level/entity_color.h"
#include "round/config/balance_data.h"
#include "round/config/spawn_diamond_config_presets.h"
#include "round/model/game_configuration_model.h"
#include "round/support/layout_size.h"

struct GameConfigurationProvider;  // developer builds only

class LevelConfigModel : public Model {
 public:
  static constexpr int DefaultRoundTime = 60;

  std::shared_ptr<GameConfigurationModel> MetagameConfiguration;
  bool EndlessFireMode = false;
  std::shared_ptr<IBalanceDataGenerator> BalanceData;
  int Width = 0;
  int Height = 0;
  // Seconds; -1 is endless.
  int RoundTime = 0;
  bool IsAutoSpawnBoostsEnabled = false;
  std::map<EntityColor, bool> EnabledGemColors;
  LayoutSize Layout = LayoutSize::SevenByEight;
  std::string SpawnConfig;
  bool Force1stLucky = false;
  bool Force2ndLucky = false;

  // The layout follows the saved screen format; the first matching rule picks the balance.
  void ConfigureWithGameConfiguration(std::shared_ptr<GameConfigurationModel> configuration);
  // The same with the screen format given (tests and tools).
  void ConfigureWithGameConfiguration(std::shared_ptr<GameConfigurationModel> configuration, bool landscape);

#if GAME_DEVELOPER_TOOLS
  // A developer build's hand-made round: nothing on the game's road calls it.
  void ConfigureWithGameConfigurationProvider(const GameConfigurationProvider& provider);
#endif

  // All five colours are always present.
  static std::map<EntityColor, bool> CreateUsedGemColorsMap(IngameUsedGemColors colors);
  static std::string CreateSpawnDiamondConfigJson(SpawnDiamondConfigType type);
};

GAME_TYPE_NAME(LevelConfigModel, "LevelConfigModel")
