/*
 * Connects the player's level-up signal to the weekly tournament model. Injection has to fill the
 * members before Initialize, which subscribes through _mainPlayer; after that each signal leads to
 * OnLevelUp, which consults _gameFeatures and then _wtModel.
 */
#pragma once
// Refreshes the weekly tournament from the game server when a level-up opens it.
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/inject.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

class BackendSyncUpdates : public Injection::Injectable {
 public:
  void Initialize();
  void OnLevelUp(std::int32_t level);

 private:
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  GAME_INJECT(Injection::Injectable, _commandFactory, _mainPlayer, _gameFeatures, _wtModel)
};

GAME_TYPE_NAME(BackendSyncUpdates, "BackendSyncUpdates")
