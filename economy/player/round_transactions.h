#pragma once
// A round's end applied to the player, and the server's answers that set the player.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/player/main_player_model_transaction.h"
#include "economy/player/economy_tracking_calls.h"
#include "round/handover/ingame_statistics_model.h"
#include "round/model/boost_type.h"
#include "round/model/game_mode.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/types/tournament_mode.h"

class JSONNode;

// A round's start: one unit of every boost brought in (unless that stock is unlimited),
// then one life when the flag says so (unless lives are unlimited). The caller has tested
// that the player has a life or unlimited lives.
class StartOfRoundTransaction : public MainPlayerModelTransaction {
 public:
  StartOfRoundTransaction(std::vector<BoostType> boosts, bool subtractLives)
      : boosts_(std::move(boosts)), subtractLives_(subtractLives) {}
  void Execute(MainPlayer& player) override;

 private:
  std::vector<BoostType> boosts_;
  bool subtractLives_;
};

// The end of a normal round: coins, experience, the round count, the level-ups with the
// gold of every level reached (one level change and one level-up signal however many
// levels), the resource-increase events, and the scores of the round's tournament mode.
class EndOfRoundTransaction : public MainPlayerModelTransaction {
 public:
  explicit EndOfRoundTransaction(IngameStatisticsModel& statistics) : statistics_(statistics) {}
  void Execute(MainPlayer& player) override;

 private:
  void Track(const char* category, ResourceType resource, std::int32_t quantity);
  void ApplyScores(MainPlayer& player);

  IngameStatisticsModel& statistics_;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  std::shared_ptr<GlobalTournamentModel> _globalTournamentModel;
  std::shared_ptr<TeamBattleModel> _teamBattleModel;
  GAME_INJECT(MainPlayerModelTransaction, _trackingCalls, _globalTournamentModel, _teamBattleModel)
};

// The rewards of a special-mission round.
class SpecialMissionEndOfRoundTransaction : public MainPlayerModelTransaction {
 public:
  struct RoundResult {
    std::int32_t SpecialMissionRewardCoins = 0;
    std::int32_t SpecialMissionRewardGold = 0;
    GameMode Mode = GameMode::Normal;
  };
  explicit SpecialMissionEndOfRoundTransaction(RoundResult result) : result_(result) {}
  void Execute(MainPlayer& player) override;
  // "gold_diamond", "gold_drop", "coin_rush", "gold_dust", else "unknown".
  static const char* Category(GameMode mode);

 private:
  RoundResult result_;
  std::shared_ptr<EconomyTrackingCalls> _trackingCalls;
  GAME_INJECT(MainPlayerModelTransaction, _trackingCalls)
};

// Sets every field of the server's game state that has a value.
class UpdateFromGameStateTransaction : public MainPlayerModelTransaction {
 public:
  struct GameState {
    std::optional<std::int64_t> Experience;
    std::optional<std::int32_t> Level;
    std::optional<std::int32_t> Lives;
    std::optional<std::int32_t> Gold;
    std::optional<std::int32_t> Coins;
    std::optional<std::int32_t> AllTimeHighscore;
    std::optional<std::int32_t> WeekHighscore;
    std::optional<std::int32_t> Bombs;
    std::optional<std::int32_t> Time;
    std::optional<std::int32_t> ColorSplash;
    std::optional<std::int32_t> BlackHoles;
    std::optional<std::int32_t> SuperCubes;
  };
  UpdateFromGameStateTransaction(GameState state, std::string reason)
      : state_(std::move(state)), reason_(std::move(reason)) {}
  void Execute(MainPlayer& player) override;

 private:
  GameState state_;
  std::string reason_;
};

class UpdateLivesTransaction : public MainPlayerModelTransaction {
 public:
  explicit UpdateLivesTransaction(std::int32_t amount) : _amount(amount) {}
  void Execute(MainPlayer& player) override;

 private:
  std::int32_t _amount;
};

// The game set-up's player record over the model: the server's values are taken (lower
// ones are logged as downgrades); round count, paying facts, double experience, wheels and
// boost selection stay. A malformed record fails before anything changes.
class MergeFromBackendTransaction : public MainPlayerModelTransaction {
 public:
  MergeFromBackendTransaction(std::int64_t receivedUnixSeconds, JSONNode* playerData, JSONNode* boostData,
                              JSONNode* unlimitedResources)
      : received_(receivedUnixSeconds), playerData_(playerData), boostData_(boostData),
        unlimitedResources_(unlimitedResources) {}
  void Execute(MainPlayer& player) override;

 private:
  std::int64_t received_;
  JSONNode* playerData_;
  JSONNode* boostData_;
  JSONNode* unlimitedResources_;
};
