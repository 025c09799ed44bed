/*
 * Holds the finished description of a round and keeps its boost list within the limit. The short
 * constructor delegates to the full one, so the null check there covers both. The list is shared
 * with whoever passed it in, so they see the trimming as well.
 */
#include "round/model/game_configuration_model.h"

#include "engine/runtime/exceptions.h"

GameConfigurationModel::GameConfigurationModel(TournamentMode tournamentMode, GameMode gameMode,
                                               IngameUsedGemColors gemColorColors, BoostList enabledBoosts,
                                               IngameDiamondTypes enabledDiamondTypes, bool fireModeAvailable,
                                               bool luckyGemAvailable, bool moreLuckyEventActive,
                                               bool enableLastHurrayOutro, bool isTutorialEnabled, bool isLuckyGame,
                                               std::int32_t teamBattleBlueTeamScore,
                                               std::int32_t teamBattleRedTeamScore)
    : id_(engine::EnumName(gameMode)),
      tournamentMode_(tournamentMode),
      mode_(gameMode),
      fireModeAvailable_(fireModeAvailable),
      luckyGemAvailable_(luckyGemAvailable),
      moreLuckyEventActive_(moreLuckyEventActive),
      enabledGemColors_(gemColorColors),
      enabledBoosts_(std::move(enabledBoosts)),
      enabledDiamondTypes_(enabledDiamondTypes),
      teamBattleRedTeamScore_(teamBattleRedTeamScore),
      teamBattleBlueTeamScore_(teamBattleBlueTeamScore),
      enableLastHurrayOutro_(enableLastHurrayOutro),
      isLuckyGame_(isLuckyGame),
      isTutorialEnabled_(isTutorialEnabled) {
  // Tests the member, because the parameter has been moved from by now and would be null for a
  // valid list too.
  if (!enabledBoosts_) throw engine::ArgumentNullException("enabledBoosts");
}

GameConfigurationModel::GameConfigurationModel(GameMode gameMode, BoostList enabledBoosts,
                                               IngameDiamondTypes enabledDiamondTypes, bool enableLastHurrayOutro,
                                               bool isTutorialEnabled)
    : GameConfigurationModel(TournamentMode::Weekly, gameMode, IngameUsedGemColors::All, std::move(enabledBoosts),
                             enabledDiamondTypes, false, false, false, enableLastHurrayOutro, isTutorialEnabled,
                             false, 0, 0) {}

void GameConfigurationModel::EnsureConsistency() {
  auto& boosts = *enabledBoosts_;
  // The size test comes first, since with fewer than three boosts end() - MaxBoosts would point
  // before the beginning. With bomb, time, colour and hole the range to erase is one long: the
  // bomb goes and the others keep their order. A second call changes nothing.
  if (boosts.size() > MaxBoosts) boosts.erase(boosts.begin(), boosts.end() - MaxBoosts);
}
