#pragma once
// The team battle's records as every layer reads them: the charm level tables and the
// settings they come from, the players and the two teams.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "shell/neighbours/tournament_player.h"

enum class TeamBattleCharm : int { Round = 0, Boost = 1, Daily = 2 };

// The level table of one charm; a count is a number of charm points.
class TeamBattleCharmConfiguration {
 public:
  struct LevelEntry {
    std::int32_t Goal = 0;  // the points needed to reach the level
    float Bonus = 0;        // the level's score bonus as a fraction
  };

  TeamBattleCharmConfiguration() = default;
  explicit TeamBattleCharmConfiguration(std::vector<LevelEntry> entries) : _charmLevelEntries(std::move(entries)) {}

  std::int32_t GetMaxLevel() const { return static_cast<std::int32_t>(_charmLevelEntries.size()); }
  // Level 0: no goal reached; a count equal to a goal has reached it.
  std::int32_t GetLevel(std::int32_t count) const;
  bool IsMaxedOut(std::int32_t count) const { return GetLevel(count) >= GetMaxLevel(); }
  std::int32_t GetCurrentGoal(std::int32_t count) const;
  std::int32_t GetLastGoal(std::int32_t count) const;
  // Passes 1 beyond the top goal.
  float GetLevelProgress(std::int32_t count) const;
  float GetBonus(std::int32_t count) const;
  std::int32_t GetMaxCount() const;

 private:
  std::int32_t GoalAt(std::int32_t index) const;
  std::vector<LevelEntry> _charmLevelEntries;
};

// The settings "Settings/TeamBattleSettings": the three charm tables and the jackpot.
class TeamBattleConfiguration {
 public:
  static constexpr const char* SettingsPath = "Settings/TeamBattleSettings";
  struct RewardsEntry {
    std::int32_t Gold = 0;
    std::int32_t Coins = 0;
  };

  virtual ~TeamBattleConfiguration() = default;
  // Reads the shipped settings; a missing resource fails with a file-not-found error.
  virtual void Initialize();
  void InitializeWithJson(std::string_view json);

  std::map<TeamBattleCharm, TeamBattleCharmConfiguration> CharmConfigurations{
      {TeamBattleCharm::Round, {}}, {TeamBattleCharm::Boost, {}}, {TeamBattleCharm::Daily, {}}};
  RewardsEntry RewardsBase;       // the jackpot before any charm level
  RewardsEntry RewardsIncrement;  // added per charm level

  const TeamBattleCharmConfiguration& Charm(TeamBattleCharm charm) const { return CharmConfigurations.at(charm); }
};

class TeamBattlePlayer : public Player {
 public:
  TeamBattlePlayer() = default;
  TeamBattlePlayer(std::optional<::FacebookUserData> user, std::int32_t roundCount, std::int32_t boostCount,
                   std::int32_t dailyCount, std::int32_t highscore);

  std::map<TeamBattleCharm, std::int32_t> CharmsCount{
      {TeamBattleCharm::Round, 0}, {TeamBattleCharm::Boost, 0}, {TeamBattleCharm::Daily, 0}};
  std::int32_t Highscore = 0;  // charm and team bonus included
  // Not stored; filled again after every load and merge.
  std::shared_ptr<TeamBattleConfiguration> _configuration;

  std::int32_t GetCharmsCount(TeamBattleCharm charm) const;
  std::int32_t GetCharmLevel(TeamBattleCharm charm) const { return GetCharmLevelForCount(charm, GetCharmsCount(charm)); }
  std::int32_t GetCharmLevelForCount(TeamBattleCharm charm, std::int32_t count) const;
  std::int32_t GetMaxCharmLevel(TeamBattleCharm charm) const;
  float GetCharmBonus(TeamBattleCharm charm) const;
  std::int32_t GetCharmLevelCurrentGoal(TeamBattleCharm charm) const {
    return GetCharmLevelCurrentGoalForCount(charm, GetCharmsCount(charm));
  }
  std::int32_t GetCharmLevelCurrentGoalForCount(TeamBattleCharm charm, std::int32_t count) const;
  std::int32_t GetCharmLevelLastGoal(TeamBattleCharm charm) const {
    return GetCharmLevelLastGoalForCount(charm, GetCharmsCount(charm));
  }
  std::int32_t GetCharmLevelLastGoalForCount(TeamBattleCharm charm, std::int32_t count) const;
  float GetCharmLevelProgress(TeamBattleCharm charm) const;
  // The three charms' bonuses summed.
  float GetCharmBonus() const;
  std::int32_t GetMaxedCharmsCount() const;
  std::int32_t GetSumOfCharmLevels() const;
  // "<user id>: Daily <n> | Round <n> | Boost <n>".
  std::string ToString() const;
  static void Describe(JsonFields<TeamBattlePlayer>& f);

 private:
  const TeamBattleCharmConfiguration* Table(TeamBattleCharm charm) const;
};

class TeamBattleTeam {
 public:
  enum class Color : int { Blue = 0, Red = 1 };

  // In server order until sorted (in place).
  std::vector<std::shared_ptr<TeamBattlePlayer>> Players;

  // Highest highscore first; equal highscores keep no defined order.
  std::vector<std::shared_ptr<TeamBattlePlayer>>& GetSortedPlayers();
  // The highscores' mean in single precision, rounded up; 0 for an empty team.
  std::int32_t GetScore() const;
  // 0.05 per maxed charm of the team's players.
  float GetTeamBonus() const;
  // The 1-based position of that very player in the sorted list; 0 when not in the team.
  std::int32_t GetPlayerRank(const TeamBattlePlayer* player);
  static void Describe(JsonFields<TeamBattleTeam>& f) { f.Field("Players", &TeamBattleTeam::Players); }
};

GAME_ENUM(TeamBattleCharm, GAME_ENUM_VALUE(Round), GAME_ENUM_VALUE(Boost), GAME_ENUM_VALUE(Daily))
GAME_ENUM(TeamBattleTeam::Color, GAME_ENUM_VALUE(Blue), GAME_ENUM_VALUE(Red))
GAME_TYPE_NAME(TeamBattleConfiguration, "TeamBattleConfiguration")
