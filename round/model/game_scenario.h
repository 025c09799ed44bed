/*
 * Offers static factories that return shared round models, and static queries that tell which
 * settings a scenario leaves open to change. The factories take features and events as arguments
 * and keep none of them, so the same inputs describe the same round as long as features and events
 * stay the same. The queries look only at the number passed in, not at a model.
 */
#pragma once
// The fixed round descriptions (basic, tutorial, boosts-locked funnel, special missions,
// the developer scenarios) and what the player's progress allows of diamonds.
#include <memory>

#include "engine/runtime/enum_table.h"
#include "round/model/game_configuration_model.h"

// Forward declarations are enough because the signatures use these types only by reference or
// pointer.
class GameFeatures;
class IRegularEventsModel;

class GameScenario {
 public:
  // The numbers run one ahead of GameMode for the shared names, so a cast between the two picks
  // the wrong entry: GoldDrop is 3 here and 2 there.
  enum class ScenarioType : int {
    Minimal = 0,
    Normal = 1,
    DiamondsAsGold = 2,
    GoldDrop = 3,
    GemsAsCoins = 4,
    CollectAllColors = 5,
    PushPanic = 6,
    BiggestGroup = 7,
    CollectGoldDust = 8,
    Grinding = 9,
    Tutorial = 10,
    // Keep this the highest value: the queries for boosts, diamonds and gem colours compare
    // against it with >=.
    DevCustom = 11,
  };

  // An unknown scenario gives the basic description.
  static std::shared_ptr<GameConfigurationModel> CreateGameConfigurationForScenario(
      ScenarioType scenario, BoostList boosts, bool luckyGemAvailable, bool moreLuckyEventActive,
      bool enableLastHurray);
  static std::shared_ptr<GameConfigurationModel> CreateBasicGameConfiguration();
  static std::shared_ptr<GameConfigurationModel> CreateTutorialGameConfiguration();
  static std::shared_ptr<GameConfigurationModel> CreateBoostsLockedFunnelGameConfiguration(
      const GameFeatures& gameFeatures);
  // Modes 1..8 only; others are an argument-out-of-range error for "specialGameMode".
  static std::shared_ptr<GameConfigurationModel> CreateSpecialMissionGameConfiguration(
      const GameFeatures& gameFeatures, const IRegularEventsModel* regularEvents, GameMode specialGameMode);
  // Events count only when a model is given.
  static IngameDiamondTypes CreateDiamondTypesAvailableFromMetagame(const GameFeatures& gameFeatures,
                                                                    const IRegularEventsModel* regularEvents);

  // Shares its answer with the diamonds query, so a change to one changes both; the fire mode and
  // lucky gem queries are paired in the same way.
  static bool CanChangeBoostsInScenario(ScenarioType scenario);
  static bool CanChangeDiamondsInScenario(ScenarioType scenario);
  static bool CanChangeFireModeInScenario(ScenarioType scenario);
  static bool CanChangeLuckyGemInScenario(ScenarioType scenario);
  static bool CanChangeGemColorsInScenario(ScenarioType scenario);
  static bool IsGameModeImplemented(GameMode mode);
};

GAME_ENUM(GameScenario::ScenarioType, GAME_ENUM_VALUE(Minimal), GAME_ENUM_VALUE(Normal),
          GAME_ENUM_VALUE(DiamondsAsGold), GAME_ENUM_VALUE(GoldDrop), GAME_ENUM_VALUE(GemsAsCoins),
          GAME_ENUM_VALUE(CollectAllColors), GAME_ENUM_VALUE(PushPanic), GAME_ENUM_VALUE(BiggestGroup),
          GAME_ENUM_VALUE(CollectGoldDust), GAME_ENUM_VALUE(Grinding), GAME_ENUM_VALUE(Tutorial),
          GAME_ENUM_VALUE(DevCustom))
