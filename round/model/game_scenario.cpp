/*
 * Builds round descriptions along three paths. Scenario requests pick a table row, which decides
 * what is fixed and which of the caller's values pass through; funnel and special-mission requests
 * derive their settings from unlocked features and running events; the basic and tutorial rounds
 * use the model's short constructor. The table and the feature-driven paths meet in one helper
 * that supplies the arguments they have in common. The remaining methods are queries on a scenario
 * or mode number. Nothing is kept between calls, and each factory call makes a new model.
 */
#include "round/model/game_scenario.h"

#include "engine/runtime/exceptions.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"

namespace {

using Colors = IngameUsedGemColors;
using Diamonds = IngameDiamondTypes;

// One row of the scenario table; the boost list and the three flags marked "given" come
// from the caller.
struct ScenarioRow {
  // Rows are filled by position, so the field order here must match the braces in the scenario
  // switch; swapped neighbouring bools would still compile.
  GameMode mode;
  Colors colors;
  bool givenBoosts;
  Diamonds diamonds;
  bool fireMode;
  // One switch gates two caller flags, the lucky gem and the more-lucky event.
  bool givenLuckyFlags;
  bool givenLastHurray;
};

// Pins what its callers share: a weekly round that is neither a tutorial nor a lucky game, with
// both team scores at zero. The list pointer is moved on, so the model holds the caller's list
// object and not a copy.
std::shared_ptr<GameConfigurationModel> Full(GameMode mode, Colors colors, BoostList boosts, Diamonds diamonds,
                                             bool fireMode, bool luckyGem, bool moreLucky, bool lastHurray) {
  return std::make_shared<GameConfigurationModel>(TournamentMode::Weekly, mode, colors, std::move(boosts), diamonds,
                                                  fireMode, luckyGem, moreLucky, lastHurray, false, false, 0, 0);
}

}  // namespace

std::shared_ptr<GameConfigurationModel> GameScenario::CreateGameConfigurationForScenario(
    ScenarioType scenario, BoostList boosts, bool luckyGemAvailable, bool moreLuckyEventActive,
    bool enableLastHurray) {
  // Four colours, all but green: 2 + 8 + 16 + 32 = 58.
  const auto mid = Colors::YellowBluePurpleRed;
  ScenarioRow row{};
  // A case either fills the whole row and breaks to the shared code at the end, or returns its own
  // model and never reads the row.
  switch (scenario) {
    case ScenarioType::Minimal:
      return std::make_shared<GameConfigurationModel>(GameMode::Normal, BoostType::BuildEmptyBoosts(), Diamonds::None,
                                                      false, false);
    case ScenarioType::Tutorial:
      return CreateTutorialGameConfiguration();
    case ScenarioType::Normal:
      // The only row that lets the caller's boosts and lucky flags through.
      row = {GameMode::Normal, Colors::All, true, Diamonds::AllNormal, true, true, true};
      break;
    case ScenarioType::DiamondsAsGold:
      row = {GameMode::DiamondsAsGold, mid, false, Diamonds::GoldDiamond, false, false, true};
      break;
    case ScenarioType::GoldDrop:
      row = {GameMode::GoldDrop, mid, false, Diamonds::None, true, false, true};
      break;
    case ScenarioType::GemsAsCoins:
      row = {GameMode::GemsAsCoins, mid, false, Diamonds::AllNormal, true, false, true};
      break;
    case ScenarioType::CollectAllColors:
      row = {GameMode::CollectAllColors, mid, false, Diamonds::AllNormal, false, false, true};
      break;
    case ScenarioType::PushPanic:
      row = {GameMode::PushPanic, Colors::YellowBlueRed, false, Diamonds::None, true, false, true};
      break;
    case ScenarioType::BiggestGroup:
      row = {GameMode::BiggestGroup, mid, false, Diamonds::None, true, false, true};
      break;
    case ScenarioType::CollectGoldDust:
      row = {GameMode::CollectGoldDust, mid, false, Diamonds::AllNormal, true, false, true};
      break;
    case ScenarioType::Grinding:
      row = {GameMode::Grinding, Colors::All, false, Diamonds::None, true, false, true};
      break;
    case ScenarioType::DevCustom:
      // Returns directly because a row can only choose between the given list and an empty one,
      // while this scenario starts with the base boosts. The given list is ignored and may be
      // null; the three flags pass unchanged.
      return Full(GameMode::Normal, Colors::All, BoostType::BuildBaseBoosts(), Diamonds::AllNormal, true,
                  luckyGemAvailable, moreLuckyEventActive, enableLastHurray);
    // Also catches numbers outside the enum: 42 ends up here.
    default:
      return CreateBasicGameConfiguration();
  }
  // The given list is moved from only when the row asks for it; otherwise it is left alone and the
  // model gets an empty list.
  BoostList list = row.givenBoosts ? std::move(boosts) : BoostType::BuildEmptyBoosts();
  // A null given list would make a description without boosts list; take none instead.
  if (!list) list = BoostType::BuildEmptyBoosts();
  // A row can switch a caller's flag off but never on. With all three flags true, Normal keeps
  // them, while GoldDrop keeps only the last hurray.
  return Full(row.mode, row.colors, std::move(list), row.diamonds, row.fireMode,
              row.givenLuckyFlags && luckyGemAvailable, row.givenLuckyFlags && moreLuckyEventActive,
              row.givenLastHurray && enableLastHurray);
}

std::shared_ptr<GameConfigurationModel> GameScenario::CreateBasicGameConfiguration() {
  return std::make_shared<GameConfigurationModel>(GameMode::Normal, BoostType::BuildEmptyBoosts(), Diamonds::None,
                                                  false, false);
}

std::shared_ptr<GameConfigurationModel> GameScenario::CreateTutorialGameConfiguration() {
  // Differs from the basic description only in the last argument, which turns the tutorial on.
  return std::make_shared<GameConfigurationModel>(GameMode::Normal, BoostType::BuildEmptyBoosts(), Diamonds::None,
                                                  false, true);
}

std::shared_ptr<GameConfigurationModel> GameScenario::CreateBoostsLockedFunnelGameConfiguration(
    const GameFeatures& gameFeatures) {
  // Passing no events model limits the diamonds to what features unlock, so the set is at most 2 |
  // 4 = 6 even while a laser event runs.
  return Full(GameMode::Normal, Colors::All, BoostType::BuildEmptyBoosts(),
              CreateDiamondTypesAvailableFromMetagame(gameFeatures, nullptr),
              gameFeatures.IsUnlocked(GameFeature::Firemode), false, false,
              gameFeatures.IsUnlocked(GameFeature::LastHurrah));
}

std::shared_ptr<GameConfigurationModel> GameScenario::CreateSpecialMissionGameConfiguration(
    const GameFeatures& gameFeatures, const IRegularEventsModel* regularEvents, GameMode specialGameMode) {
  const int mode = static_cast<int>(specialGameMode);
  // Must come before the switch, whose default would otherwise treat Normal or an unknown number
  // like GoldDrop. The bounds are DiamondsAsGold and Grinding, so a mode added after Grinding
  // needs a wider range as well.
  if (mode < 1 || mode > 8)
    throw engine::ArgumentOutOfRangeException("specialGameMode",
                                              "The specified GameMode is not a special mission type!");
  const bool fireMode = gameFeatures.IsUnlocked(GameFeature::Firemode);
  // Wrapped in a lambda so that features and events are asked for diamonds only in the modes that
  // use them. It captures by reference and must not outlive this call.
  const auto metagame = [&] { return CreateDiamondTypesAvailableFromMetagame(gameFeatures, regularEvents); };
  Colors colors = Colors::YellowBluePurpleRed;
  Diamonds diamonds = Diamonds::None;
  bool withFire = fireMode;
  switch (specialGameMode) {
    case GameMode::DiamondsAsGold:
      diamonds = Diamonds::GoldDiamond;
      break;
    case GameMode::GemsAsCoins:
    case GameMode::CollectGoldDust:
      diamonds = metagame();
      break;
    case GameMode::CollectAllColors:
      diamonds = metagame();
      // Fire mode stays off here even when the feature is unlocked.
      withFire = false;
      break;
    case GameMode::PushPanic:
      colors = Colors::YellowBlueRed;
      break;
    case GameMode::Grinding:
      colors = Colors::All;
      break;
    default:  // GoldDrop, BiggestGroup
      break;
  }
  // The last hurray is on whatever the features say, unlike in the funnel description, which asks
  // for the feature.
  return Full(specialGameMode, colors, BoostType::BuildEmptyBoosts(), diamonds, withFire, false, false, true);
}

IngameDiamondTypes GameScenario::CreateDiamondTypesAvailableFromMetagame(const GameFeatures& gameFeatures,
                                                                         const IRegularEventsModel* regularEvents) {
  // Bits are only added, so the order of the checks does not matter. Both features give 2 | 4 = 6,
  // the same value as AllNormal; a running laser event makes it 14. The friends and gold kinds
  // never come from here.
  Diamonds kinds = Diamonds::None;
  if (gameFeatures.IsUnlocked(GameFeature::MagicDiamond)) kinds |= Diamonds::MagicDiamond;
  if (gameFeatures.IsUnlocked(GameFeature::PlasmaBurst)) kinds |= Diamonds::PlasmaDiamond;
  if (regularEvents) {
    if (regularEvents->IsEventActive(RegularEventType::LaserDiamond)) kinds |= Diamonds::LaserDiamond;
    if (regularEvents->IsEventActive(RegularEventType::EmpoweredFire)) kinds |= Diamonds::TripleMagicDiamond;
    if (regularEvents->IsEventActive(RegularEventType::EmpoweredPlasma)) kinds |= Diamonds::LoveBurstDiamond;
  }
  return kinds;
}

bool GameScenario::CanChangeBoostsInScenario(ScenarioType scenario) {
  const int s = static_cast<int>(scenario);
  // The comparison relies on DevCustom keeping the highest number: Tutorial, at 10, falls just
  // below it and stays closed.
  return scenario == ScenarioType::Normal || s >= static_cast<int>(ScenarioType::DevCustom) || s < 0;
}

bool GameScenario::CanChangeDiamondsInScenario(ScenarioType scenario) { return CanChangeBoostsInScenario(scenario); }

bool GameScenario::CanChangeFireModeInScenario(ScenarioType scenario) {
  // Lists the closed scenarios, so a newly added one is open until it is named here.
  return scenario != ScenarioType::Minimal && scenario != ScenarioType::Grinding &&
         scenario != ScenarioType::Tutorial;
}

bool GameScenario::CanChangeLuckyGemInScenario(ScenarioType scenario) { return CanChangeFireModeInScenario(scenario); }

bool GameScenario::CanChangeGemColorsInScenario(ScenarioType scenario) {
  // Normal is closed here although its boosts and diamonds may be changed.
  return static_cast<int>(scenario) >= static_cast<int>(ScenarioType::DevCustom);
}

bool GameScenario::IsGameModeImplemented(GameMode mode) {
  switch (mode) {
    case GameMode::GoldDrop:
    case GameMode::CollectAllColors:
    case GameMode::PushPanic:
    case GameMode::BiggestGroup:
    case GameMode::Grinding:
      // Lists the exceptions, so a mode added to the enum counts as implemented until it gets a
      // case here.
      return false;
    default:
      return true;
  }
}
