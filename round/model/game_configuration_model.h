#pragma once
// What round is played: mode, tournament, colours, boosts, diamonds and switches. Read-only
// after construction except for the boost list, which is shared and trimmed in place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "round/model/boost_type.h"
#include "round/model/game_mode.h"
#include "round/model/ingame_diamond_types.h"
#include "round/model/ingame_used_gem_colors.h"
#include "shell/types/tournament_mode.h"

using BoostList = std::shared_ptr<std::vector<BoostType>>;

class GameConfigurationModel {
 public:
  // A null boost list is an argument error: a description always carries a list.
  GameConfigurationModel(TournamentMode tournamentMode, GameMode gameMode, IngameUsedGemColors gemColorColors,
                         BoostList enabledBoosts, IngameDiamondTypes enabledDiamondTypes, bool fireModeAvailable,
                         bool luckyGemAvailable, bool moreLuckyEventActive, bool enableLastHurrayOutro,
                         bool isTutorialEnabled, bool isLuckyGame, std::int32_t teamBattleBlueTeamScore,
                         std::int32_t teamBattleRedTeamScore);
  // Weekly, all colours, fire mode, lucky gem, more-lucky and lucky game off, no team scores.
  GameConfigurationModel(GameMode gameMode, BoostList enabledBoosts, IngameDiamondTypes enabledDiamondTypes,
                         bool enableLastHurrayOutro, bool isTutorialEnabled);

  static constexpr std::size_t MaxBoosts = 3;
  // Keeps the last three boosts chosen.
  void EnsureConsistency();

  const std::string& Id() const { return id_; }
  TournamentMode GetTournamentMode() const { return tournamentMode_; }
  GameMode Mode() const { return mode_; }
  bool FireModeAvailable() const { return fireModeAvailable_; }
  bool LuckyGemAvailable() const { return luckyGemAvailable_; }
  bool MoreLuckyEventActive() const { return moreLuckyEventActive_; }
  IngameUsedGemColors EnabledGemColors() const { return enabledGemColors_; }
  const BoostList& EnabledBoosts() const { return enabledBoosts_; }
  IngameDiamondTypes EnabledDiamondTypes() const { return enabledDiamondTypes_; }
  std::int32_t TeamBattleRedTeamScore() const { return teamBattleRedTeamScore_; }
  std::int32_t TeamBattleBlueTeamScore() const { return teamBattleBlueTeamScore_; }
  bool EnableLastHurrayOutro() const { return enableLastHurrayOutro_; }
  bool IsLuckyGame() const { return isLuckyGame_; }
  bool IsTutorialEnabled() const { return isTutorialEnabled_; }

 private:
  std::string id_;
  TournamentMode tournamentMode_;
  GameMode mode_;
  bool fireModeAvailable_;
  bool luckyGemAvailable_;
  bool moreLuckyEventActive_;
  IngameUsedGemColors enabledGemColors_;
  BoostList enabledBoosts_;
  IngameDiamondTypes enabledDiamondTypes_;
  std::int32_t teamBattleRedTeamScore_;
  std::int32_t teamBattleBlueTeamScore_;
  bool enableLastHurrayOutro_;
  bool isLuckyGame_;
  bool isTutorialEnabled_;
};

GAME_TYPE_NAME(GameConfigurationModel, "GameConfigurationModel")
