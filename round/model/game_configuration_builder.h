#pragma once
// Builds the Normal-mode description of a chosen tournament round from the unlocked
// features and the running live events.
#include <cstdint>
#include <memory>

#include "foundation/injection/inject.h"
#include "foundation/injection/injector.h"
#include "round/model/game_configuration_model.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/settings/game_features.h"

class GameConfigurationBuilder : public Injection::Injectable {
 public:
  static std::unique_ptr<GameConfigurationBuilder> Create(Injection::Injector& injector);

  GameConfigurationBuilder& SetTournamentMode(TournamentMode tournamentMode);
  GameConfigurationBuilder& SetUsedBoosts(BoostList usedBoosts);
  GameConfigurationBuilder& SetIsTutorial();
  GameConfigurationBuilder& SetIsLuckyGame(bool isLuckyGame);
  GameConfigurationBuilder& SetTeamBattleInformation(std::int32_t blueScore, std::int32_t redScore);

  // The builder's boost list goes in as it is (the same list, not a copy); without one
  // the description cannot be made (argument error).
  std::shared_ptr<GameConfigurationModel> Build() const;

 private:
  GameConfigurationBuilder() = default;

  TournamentMode _tournamentMode = TournamentMode::Weekly;
  BoostList _usedBoosts;
  bool _isTutorial = false;
  bool _isLuckyGame = false;
  std::int32_t _tbBlueScore = 0;
  std::int32_t _tbRedScore = 0;

  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IRegularEventsModel> _regularEvents;
  GAME_INJECT(Injection::Injectable, _gameFeatures, _regularEvents)
};
