/*
 * Collects the choices for a round through chained setters and turns them into a description.
 * Create has to come first, as it injects the feature and event services that Build reads; the
 * setters may follow in any order.
 */
#include "round/model/game_configuration_builder.h"

#include "round/model/game_scenario.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"

std::unique_ptr<GameConfigurationBuilder> GameConfigurationBuilder::Create(Injection::Injector& injector) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<GameConfigurationBuilder> builder(new GameConfigurationBuilder());
  injector.Inject(*builder);
  return builder;
}

GameConfigurationBuilder& GameConfigurationBuilder::SetTournamentMode(TournamentMode tournamentMode) {
  _tournamentMode = tournamentMode;
  return *this;
}

GameConfigurationBuilder& GameConfigurationBuilder::SetUsedBoosts(BoostList usedBoosts) {
  // Moves the pointer, not the boosts: the caller's list and this one stay the same object.
  _usedBoosts = std::move(usedBoosts);
  return *this;
}

GameConfigurationBuilder& GameConfigurationBuilder::SetIsTutorial() {
  _isTutorial = true;
  return *this;
}

GameConfigurationBuilder& GameConfigurationBuilder::SetIsLuckyGame(bool isLuckyGame) {
  _isLuckyGame = isLuckyGame;
  return *this;
}

GameConfigurationBuilder& GameConfigurationBuilder::SetTeamBattleInformation(std::int32_t blueScore,
                                                                           std::int32_t redScore) {
  _tbBlueScore = blueScore;
  _tbRedScore = redScore;
  return *this;
}

// Features and events are read now, not when the setters ran. The builder is left unchanged, so a
// second call gives a second description that shares the same boost list, and trimming one trims
// both.
std::shared_ptr<GameConfigurationModel> GameConfigurationBuilder::Build() const {
  const bool fireMode = _gameFeatures->IsUnlocked(GameFeature::Firemode);
  const bool luckyGem = _gameFeatures->IsUnlocked(GameFeature::LuckyGem);
  const bool lastHurrah = _gameFeatures->IsUnlocked(GameFeature::LastHurrah);
  const IngameDiamondTypes diamonds =
      GameScenario::CreateDiamondTypesAvailableFromMetagame(*_gameFeatures, _regularEvents.get());
  const bool moreLucky = _regularEvents->IsEventActive(RegularEventType::MoreLuckyGems);
  return std::make_shared<GameConfigurationModel>(_tournamentMode, GameMode::Normal, IngameUsedGemColors::All,
                                                  _usedBoosts, diamonds, fireMode, luckyGem, moreLucky, lastHurrah,
                                                  _isTutorial, _isLuckyGame, _tbBlueScore, _tbRedScore);
}
